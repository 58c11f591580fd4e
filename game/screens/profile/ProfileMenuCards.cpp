/*
 * Drives the profile menu's four cards: whether each is open, what it shows and where a tap leads.
 * CreateCard builds a card and fills its references while it is switched off; Awake then hooks up
 * the button and finds the three counting steps. Init sets the numbers, lock and texts, and Show
 * plays the count, so Init has to come first. The trip and artwork cards open a tab through a
 * timed coroutine and hold input with tapHold_ until it ends, while the tournament and leaderboard
 * cards hand over to another screen at once.
 */
#include "game/screens/profile/ProfileMenuCards.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackSteps.h"
#include "engine/system/CultureInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/DecorationRandom.h"
#include "game/core/navigation/UIManager.h"
#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "game/screens/profile/ProfileArt.h"
#include "game/screens/profile/ProfileScreenManager.h"
#include "game/screens/profile/TabButtonController.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <fmt/format.h>

#include <type_traits>

namespace ProfileMenu {
namespace {

constexpr float kCountSeconds = 0.8f;

// The day and palette numbers have no source of their own yet: a whole number from 2 to 11.
int Unsettled() { return Media::DecorationRandom::Range(2, 12); }

// Without game data the count is 0, so every card with a threshold above 0 is locked.
int CompletedLevels() {
    auto data = GameDataController::instance();
    return data ? data->HighestPuzzleIndex : 0;
}

Manager::BackAction BackToMainAction() {
    return Manager::BackAction::Bind(ProfileScreenManager::instance().Get(), &ProfileScreenManager::BackToMainProfileScreen,
                                     "BackToMainProfileScreen");
}

}  // namespace

std::string TitleCase(const std::string& text, const std::string& cultureName) {
    const Engine::CultureInfo& culture = Engine::CultureInfo::Get(cultureName);
    std::u16string lower = culture.ToLower(Engine::Strings::ToUtf16(text));
    std::u16string out;
    bool start = true;
    for (char16_t c : lower) {
        if (start && c != u' ') out += culture.ToUpper(std::u16string(1, c));
        else out += c;
        start = c == u' ';
    }
    return Engine::Strings::ToUtf8(out);
}

void ProfileMenuCard::Awake() {
    // CreateCard leaves this reference empty, so the button is found here on the card's own
    // object.
    if (!button) button = Engine::Ref<Engine::Button>(gameObject()->GetComponent<Engine::Button>());
    if (Engine::Button* b = button.Get()) b->onClick.AddListener(Engine::Action::Named(this, "OnClick", [this] { OnClick(); }));
    if (!showFeedback) showFeedback = Engine::Ref<Engine::FeedbackPlayer>(gameObject()->GetComponentInChildren<Engine::FeedbackPlayer>(true));
    if (Engine::FeedbackPlayer* player = showFeedback.Get()) {
        player->Initialization();
        auto labels = StepLabels();
        // The steps are looked up by label, so StepLabels has to agree with the labels CreateCard
        // gives them, in the same order as numberTexts. Init passes over a step that is null.
        for (size_t i = 0; i < 3; ++i) countSteps[i] = player->FindStep<Engine::CountToStep>(labels[i]);
    }
}

void ProfileMenuCard::OnDisable() {
    // Disabling the object stops its coroutines, so an OpenTab cut short would never reach its own
    // UnBlockInput. Releasing the hold here keeps the game from staying deaf to taps.
    if (auto ui = Manager::UIManager::instance()) ui->UnBlockInput(tapHold_);
}

// A negative threshold means the card has no lock. With a threshold of 10, 9 completed levels
// leave it locked and 10 open it.
bool ProfileMenuCard::IsUnlocked() const { return Threshold() < 0 || CompletedLevels() >= Threshold(); }

// The first two numbers are drawn anew at each call, so they change with every Init; the third is
// the size of the artwork state.
std::array<int, 3> ProfileMenuCard::ComputeTargets() const { return {Unsettled(), Unsettled(), static_cast<int>(::ArtworkStateManager::GetArtworkState().size())}; }

void ProfileMenuCard::Init() {
    targets_ = ComputeTargets();
    const bool unlocked = IsUnlocked();
    for (size_t i = 0; i < 3; ++i) {
        // The texts start at 0 and the real numbers go only into the steps, so they appear when
        // Show plays the count.
        if (Engine::Text* number = numberTexts[i].Get()) number->SetText("0");
        if (Engine::CountToStep* step = countSteps[i]) {
            step->countFrom = 0;
            step->countTo = targets_[i];
        }
    }
    // A card without a lock is done here: its lock, hint and description stay hidden, as
    // CreateCard left them.
    if (Threshold() < 0) return;
    if (Engine::Text* hint = lockText.Get()) {
        hint->gameObject()->SetActive(!unlocked);
        // The threshold counts completed levels, while the hint names the level to reach: with a
        // threshold of 10 the player reads 11. The formatter keeps its own copy of the number, so
        // it does not depend on this call's locals.
        const int opensAt = Threshold() + 1;
        if (!unlocked) LocalizedText::Bind(hint, LockedHintKey(), [opensAt](const std::string& f) { return fmt::format(fmt::runtime(f), opensAt); });
    }
    const char* description = DescriptionKey();
    if (Engine::Text* line = descriptionText.Get()) {
        // Exactly one of three views is on: locked shows the lock and hint, unlocked with a
        // description key shows that line, and unlocked without one shows the numbers. A change to
        // one of these conditions needs the others changed to match.
        line->gameObject()->SetActive(unlocked && description);
        if (description) LocalizedText::Bind(line, description);
    }
    if (Engine::GameObject* numbers = statisticContainer.Get()) numbers->SetActive(unlocked && !description);
    if (Engine::Image* lock = lockImage.Get()) lock->gameObject()->SetActive(!unlocked);
}

void ProfileMenuCard::Show() {
    // Locked cards and cards with a description have their numbers hidden, so there is no count to
    // play.
    if (!IsUnlocked() || DescriptionKey()) return;
    if (Engine::FeedbackPlayer* player = showFeedback.Get()) {
        player->Initialization();
        player->PlayFeedbacks();
    }
}

// --- trip ---

void LevelMenuTripButtonController::Awake() {
    ProfileMenuCard::Awake();
    // The tab starts out marked as not active, so that OpenTab's later Activate works on a closed
    // tab.
    if (TabButtonController* tab = tripButtonController.Get()) tab->Active = false;
}

std::array<int, 3> LevelMenuTripButtonController::ComputeTargets() const {
    auto data = GameDataController::instance();
    // Without game data the card counts to zeros and does not fail.
    if (!data) return {0, 0, 0};
    return {data->GetCityIndex(), data->getBGSectionIndex(), data->HighestPuzzleIndex};
}

// All three redo the whole card, not just the number they are named after, so one call is enough
// to refresh everything.
void LevelMenuTripButtonController::InitCityScore() { Init(); }
void LevelMenuTripButtonController::InitVisitScore() { Init(); }
void LevelMenuTripButtonController::InitPuzzleScore() { Init(); }

void LevelMenuTripButtonController::Show() {
    // Plays the count without the lock and description checks of the base version.
    if (Engine::FeedbackPlayer* player = showFeedback.Get()) {
        player->Initialization();
        player->PlayFeedbacks();
    }
}

void LevelMenuTripButtonController::OnClick() {
    auto ui = Manager::UIManager::instance();
    ProfileScreenManager* profile = ProfileScreenManager::instance().Get();
    // Checked before input is blocked: returning after BlockInput would leave the hold in place
    // with no coroutine to release it.
    if (!ui || !profile) return;
    ui->BlockInput(tapHold_);
    profile->SetCloseButton(false);
    // Lets the back button return to the main profile, as the close button has just been hidden.
    ui->AddToBackButtonStack(BackToMainAction(), Manager::MenuType::ProfileLevelMenuTrip);
    FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_profile_trip);
    StartCoroutine(OpenTab());
}

Engine::Routine LevelMenuTripButtonController::OpenTab() {
    // Input stays held for about 1.1 seconds in all: 0.1 before the content opens, 0.5 until the
    // tab is activated and 0.5 more before taps count again. The managers and the tab are fetched
    // after each wait because they may be gone by then.
    co_await Engine::WaitForSeconds{0.1f};
    if (ProfileScreenManager* profile = ProfileScreenManager::instance().Get()) profile->OnOpenTabContent();
    co_await Engine::WaitForSeconds{0.5f};
    if (TabButtonController* tab = tripButtonController.Get()) tab->Activate();
    co_await Engine::WaitForSeconds{0.5f};
    if (auto ui = Manager::UIManager::instance()) ui->UnBlockInput(tapHold_);
}

// --- artwork ---

int LevelMenuArtworkButtonController::Threshold() const { return Lexora::FirebaseRemoteConfigController::daily_puzzle_show_level().Value(); }

void LevelMenuArtworkButtonController::Init() {
    // The base sets up the card first; then the matching tab in the bar is locked or unlocked by
    // the same test, so the bar does not offer what the card refuses.
    ProfileMenuCard::Init();
    ProfileScreenManager* profile = ProfileScreenManager::instance().Get();
    if (TabButtonManager* bar = profile ? profile->tabButtonManager.Get() : nullptr) {
        if (IsUnlocked()) bar->UnlockDailyTabButton();
        else bar->LockDailyTabButton();
    }
    if (TabButtonController* tab = artworkButtonController.Get()) tab->Active = false;
}

std::array<int, 3> LevelMenuArtworkButtonController::ComputeTargets() const { return ProfileMenuCard::ComputeTargets(); }
// Each of these reruns Init and so draws new day and palette numbers; calling all three in a row
// changes them three times.
void LevelMenuArtworkButtonController::InitDayScore() { Init(); }
void LevelMenuArtworkButtonController::InitPaletteScore() { Init(); }
void LevelMenuArtworkButtonController::InitArtworkScore() { Init(); }

void LevelMenuArtworkButtonController::OnClick() {
    // The numbered log lines follow one tap, up to 4 in this method and from 5 to 8 in OpenTab, so
    // the last number logged tells how far it got. The first is written even when the card is
    // locked.
    Engine::Log::Info(kClickLog);
    if (!IsUnlocked()) return;
    auto ui = Manager::UIManager::instance();
    ProfileScreenManager* profile = ProfileScreenManager::instance().Get();
    if (!ui || !profile) return;
    ui->BlockInput(tapHold_);
    Engine::Log::Info(std::string(kClickLog) + " 2");
    profile->SetCloseButton(false);
    Engine::Log::Info(std::string(kClickLog) + " 3");
    ui->AddToBackButtonStack(BackToMainAction(), Manager::MenuType::ProfileLevelMenuArt);
    Engine::Log::Info(std::string(kClickLog) + " 4");
    StartCoroutine(OpenTab());
    FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_profile_artwork);
}

Engine::Routine LevelMenuArtworkButtonController::OpenTab() {
    ProfileScreenManager* profile = ProfileScreenManager::instance().Get();
    // Done before the first wait, so the bar is laid out again before the content opens.
    if (TabButtonManager* bar = profile ? profile->tabButtonManager.Get() : nullptr) bar->ResetLayout();
    co_await Engine::WaitForSeconds{0.1f};
    Engine::Log::Info(std::string(kClickLog) + " 5");
    if (ProfileScreenManager* p = ProfileScreenManager::instance().Get()) p->OnOpenTabContent();
    Engine::Log::Info(std::string(kClickLog) + " 6");
    co_await Engine::WaitForSeconds{0.5f};
    if (TabButtonController* tab = artworkButtonController.Get()) tab->Activate();
    Engine::Log::Info(std::string(kClickLog) + " 7");
    co_await Engine::WaitForSeconds{0.5f};
    Engine::Log::Info(std::string(kClickLog) + " 8");
    if (auto ui = Manager::UIManager::instance()) ui->UnBlockInput(tapHold_);
}

// --- tournament and leaderboard ---

int LevelMenuTournamentButtonController::Threshold() const {
    return Lexora::FirebaseRemoteConfigController::tournament_event_start_level().Value();
}

void LevelMenuTournamentButtonController::OnClick() {
    if (!IsUnlocked()) return;
    // The profile screen does the opening; this card takes no input hold and adds no back action
    // of its own.
    if (ProfileScreenManager* profile = ProfileScreenManager::instance().Get()) profile->OpenTournamentFromCard();
}

int LevelMenuLeaderboardButtonController::Threshold() const {
    return Lexora::FirebaseRemoteConfigController::leaderboard_feature_start_level().Value();
}

void LevelMenuLeaderboardButtonController::Init() {
    if (Engine::Text* title = titleText.Get()) {
        // Replaces the plain title binding made by CreateCard with one that passes the text
        // through TitleCase. The culture is read inside the formatter, so it is the one in force
        // when the text is made; without a localization manager its name is empty.
        LocalizedText::Bind(title, kTitleKey, [](const std::string& text) {
            auto texts = Manager::LocalizationManager::instance();
            return TitleCase(text, texts ? texts->GetCultureInfo().Name() : std::string());
        });
    }
    ProfileMenuCard::Init();
}

void LevelMenuLeaderboardButtonController::OnClick() {
    if (!IsUnlocked()) return;
    auto& open = ProfileScreenManager::Services().openLeaderboardScreen;
    // Blocked only when a screen opened over it: that screen unblocks it as it closes.
    if (open && open()) {
        if (ProfileScreenManager* profile = ProfileScreenManager::instance().Get()) profile->BlockProfileScreen();
    }
}

// --- content ---

template <typename T>
T* CreateCard(Engine::GameObject* parent, const char* name, Engine::Vector2 position, const char* titleKey, const char* icon) {
    using namespace ProfileArt;
    Engine::RectTransform* rect = MakeBox(name, parent, {0.5f, 0.5f}, position, {480, 400});
    Engine::GameObject* root = rect->gameObject();
    AddImage(rect, Art::Panel, Palette::Card);
    Engine::Image* iconImage = AddImage(MakeBox("Icon", root, {0, 1}, {90, -80}, {110, 110}), icon, Palette::Action);
    // Pictures and texts on the card let taps through, so that a tap anywhere reaches the panel
    // and its button.
    iconImage->raycastTarget = false;
    Engine::Text* title = AddLabel(MakeRect("Title", root, {0, 1}, {1, 1}, {160, -140}, {-20, -20}), 46, Palette::BlueText,
                                   Engine::TextAlignment::MiddleLeft);
    title->raycastTarget = false;
    title->autoSize = true;
    title->fontSizeMin = 26;
    title->fontSizeMax = 46;
    LocalizedText::Bind(title, titleKey);

    // Three numbers with their captions.
    Engine::RectTransform* stats = MakeRect("Statistics", root, {0, 0}, {1, 0}, {20, 30}, {-20, 250});
    auto* player = root->AddComponent<Engine::FeedbackPlayer>();
    std::array<Engine::Ref<Engine::Text>, 3> numbers;
    // These labels serve twice: as the step labels that Awake searches for and as the ends of the
    // caption keys, such as "profile_stat_city". Renaming one means changing StepLabels and the
    // translations too. Cards other than the trip card share the second set, even where a
    // description takes the place of the numbers.
    const std::array<const char*, 3> labels = std::is_same_v<T, LevelMenuTripButtonController>
                                                  ? std::array<const char*, 3>{"city", "visit", "puzzle"}
                                                  : std::array<const char*, 3>{"day", "palette", "artwork"};
    for (int i = 0; i < 3; ++i) {
        // Each column takes a third of the width by its anchors: the middle one, with i = 1, runs
        // from 1/3 to 2/3.
        Engine::RectTransform* column = MakeRect("Stat", stats->gameObject(), {i / 3.0f, 0}, {(i + 1) / 3.0f, 1});
        Engine::Text* number = AddLabel(MakeRect("Number", column->gameObject(), {0, 0.4f}, {1, 1}), 72, Palette::Secondary);
        number->raycastTarget = false;
        number->SetText("0");
        Engine::Text* caption = AddLabel(MakeRect("Caption", column->gameObject(), {0, 0}, {1, 0.4f}), 32, Palette::Hint);
        caption->raycastTarget = false;
        caption->autoSize = true;
        caption->fontSizeMin = 18;
        caption->fontSizeMax = 32;
        LocalizedText::Bind(caption, std::string("profile_stat_") + labels[static_cast<size_t>(i)]);
        numbers[static_cast<size_t>(i)] = number;
        auto* step = player->AddStep<Engine::CountToStep>(labels[static_cast<size_t>(i)], 0.1f * static_cast<float>(i));
        step->target = number;
        step->duration = kCountSeconds;
    }
    // The lock: its picture and the level that opens the card.
    Engine::Image* lock = AddImage(MakeBox("Lock", root, {0.5f, 0}, {0, 190}, {110, 110}), Art::Lock, Palette::LockShade);
    lock->raycastTarget = false;
    Engine::Text* hint = AddLabel(MakeRect("LockText", root, {0, 0}, {1, 0}, {30, 20}, {-30, 125}), 34, Palette::BlueText);
    hint->raycastTarget = false;
    hint->autoSize = true;
    hint->fontSizeMin = 20;
    hint->fontSizeMax = 34;
    lock->gameObject()->SetActive(false);
    hint->gameObject()->SetActive(false);
    // The tournament and leaderboard cards tell what they lead to in place of numbers.
    Engine::Text* description = nullptr;
    if constexpr (std::is_same_v<T, LevelMenuTournamentButtonController> || std::is_same_v<T, LevelMenuLeaderboardButtonController>) {
        description = AddLabel(MakeRect("Description", root, {0, 0}, {1, 0}, {30, 30}, {-30, 250}), 36, Palette::BlueText);
        description->raycastTarget = false;
        description->autoSize = true;
        description->fontSizeMin = 20;
        description->fontSizeMax = 36;
        description->gameObject()->SetActive(false);
    }

    bool active = root->ActiveSelf();
    // Switched off so that Awake waits until the fields below are filled. On an active object it
    // would run inside AddComponent, before showFeedback is set. The button is added ahead of the
    // card because Awake looks for it.
    root->SetActive(false);
    root->AddComponent<Engine::Button>();
    T* card = root->AddComponent<T>();
    card->numberTexts = numbers;
    card->showFeedback = player;
    card->statisticContainer = Engine::Ref<Engine::GameObject>(stats->gameObject());
    card->lockImage = lock;
    card->lockText = hint;
    card->descriptionText = description;
    // Only the leaderboard card has this field, so the test must be made at compile time for the
    // other types to build.
    if constexpr (std::is_same_v<T, LevelMenuLeaderboardButtonController>) card->titleText = title;
    root->SetActive(active);
    return card;
}

// The template's body is in this source file, so other files can link only to the card types
// instantiated here. A new type of card needs its own line.
template LevelMenuTripButtonController* CreateCard<LevelMenuTripButtonController>(Engine::GameObject*, const char*, Engine::Vector2, const char*, const char*);
template LevelMenuArtworkButtonController* CreateCard<LevelMenuArtworkButtonController>(Engine::GameObject*, const char*, Engine::Vector2, const char*, const char*);
template LevelMenuTournamentButtonController* CreateCard<LevelMenuTournamentButtonController>(Engine::GameObject*, const char*, Engine::Vector2, const char*, const char*);
template LevelMenuLeaderboardButtonController* CreateCard<LevelMenuLeaderboardButtonController>(Engine::GameObject*, const char*, Engine::Vector2, const char*, const char*);

}  // namespace ProfileMenu
