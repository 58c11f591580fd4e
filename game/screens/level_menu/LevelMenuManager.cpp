/*
 * Runs the level menu as a screen: it opens and closes it with fades, fills the city list, hands
 * over to the travel book and back, and shows the floating play button while the current city is
 * out of view. An opening fills the list if isSet is false, at once or when the adapter reports
 * that it is ready. The fades run after waits, so open_ is set first and checked again later to
 * see whether the player has changed course. tabInset_ separates the menu as a tab of the profile
 * from the menu as its own screen, which affects its drawing order, its header and the currency
 * bar.
 */
#include "game/screens/level_menu/LevelMenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"
#include "game/progression/level_menu/LevelMenuInfoHolder.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/screens/level_menu/LevelMenuAdapter.h"
#include "game/screens/level_menu/LevelMenuArt.h"
#include "game/screens/travel_book/TravelBookMenuManager.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

using LevelMenu::ListMenuCityItemModel;

namespace {

constexpr float kFabFadeSeconds = 0.3f;
constexpr float kBookFadeSeconds = 0.3f;

int AllPuzzleCount() {
    auto meta = PuzzleMetaData::instance();
    return meta ? meta->AllPuzzleCount : PuzzleMetaData::kDefaultAllPuzzleCount;
}

// Removing the entry uses a newly built action, not the one that was added, so both have to come
// from here with the same target and name.
Manager::BackAction CloseFromHomeAction(LevelMenuManager* menu) {
    return Manager::BackAction::Bind(menu, &LevelMenuManager::CloseFromHome, "CloseFromHome");
}

// OpenBook calls this only after it has found the book, so the target is there to bind.
Manager::BackAction HideBookAction() {
    auto book = TravelBook::TravelBookMenuManager::instance();
    return Manager::BackAction::Bind(book.Get(), &TravelBook::TravelBookMenuManager::PlayHideFeedback, "PlayHideFeedback");
}

}  // namespace

// One set of callbacks shared by the whole program, handed out by reference so that others can
// fill it in. Any of them may be empty, so test each before calling it.
LevelMenuManager::Hooks& LevelMenuManager::Services() {
    static Hooks hooks;
    return hooks;
}

// Once the last level is done the next level's city can lie past the end: with a last city of 4, a
// next city of 5 gives 4. The inner max keeps the upper bound at 0 or more, since std::clamp
// requires that it not be below the lower one.
int LevelMenuManager::CurrentCityForMenu(int nextLevelCity, int lastCity) { return std::clamp(nextLevelCity, 0, std::max(0, lastCity)); }

// Needs canvasGroup and playFabButtonCanvasGroup to be set already, which is why
// AddLevelMenuManager assigns them while the object is inactive.
void LevelMenuManager::Awake() {
    SingletonBehaviour<LevelMenuManager>::Awake();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        canvas = Engine::Ref<Engine::Canvas>(group->gameObject()->GetComponent<Engine::Canvas>());
        // Remembered because OpenRoutine raises the order, and CloseRoutine puts this one back
        // after the fade.
        if (Engine::Canvas* c = canvas.Get()) canvasSortingOrder = c->sortingOrder;
    }
    if (Engine::CanvasGroup* fab = playFabButtonCanvasGroup.Get()) {
        PlayFABButton = Engine::Ref<Engine::Button>(fab->gameObject()->GetComponent<Engine::Button>());
        if (Engine::Button* button = PlayFABButton.Get()) {
            button->onClick.AddListener(Engine::Action::Bind(this, &LevelMenuManager::OnClickPlayFABButton));
        }
    }
}

void LevelMenuManager::Start() { StartCoroutine(HideAtStart()); }

Engine::Routine LevelMenuManager::HideAtStart() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
    // The menu may have been opened before Start ran, and must then stay active.
    if (!open_) SetScreenActive(false);
    co_await Engine::NextFrame{};
}

// Switches the canvas object and not the manager's own, so the manager can still run its
// coroutines while the screen is hidden.
void LevelMenuManager::SetScreenActive(bool active) {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->gameObject()->SetActive(active);
}

void LevelMenuManager::OpenScreen() {
    // Set before OpenRoutine starts, as the routine gives up when it finds this false.
    open_ = true;
    SetScreenActive(true);
    // The menu has its own header with the back button: the currency bar slides away over it.
    Manager::CallNeighbourIfPresent(Manager::Neighbours().hideShopButtons);
    // While isSet holds, opening again shows the list as it was left, without building the models
    // anew.
    if (!isSet) {
        InitMenu();
        isSet = true;
    }
    StartCoroutine(OpenRoutine());
}

// The group is invisible while it waits, then fades in as it grows from 98% to full size. After
// each wait the group is fetched again and open_ is tested, since the screen may have been closed
// or destroyed in the meantime.
Engine::Routine LevelMenuManager::OpenRoutine() {
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_100_ms};
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group || !open_) co_return;
    group->transform()->localScale = {0.98f, 0.98f, 1};
    // Over the home screen it is a screen of its own; as the profile's tab it lies under the
    // profile's header.
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = tabInset_ > 0 ? GameConstants::TopOrder - 1 : GameConstants::TopOrder + 1;
    co_await Engine::WaitForEndOfFrame{};
    group = canvasGroup.Get();
    if (!group || !open_) co_return;
    (void)Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
    (void)Engine::TweenScale(group->transform(), 1.0f, GameConstants::AnimTime_250_ms);
}

// Tests open_ before clearing it, so closing a menu that is already closed doesn't call for the
// currency bar again.
void LevelMenuManager::CloseScreen() {
    // As the profile's tab the profile keeps the currency bar away.
    if (open_ && tabInset_ <= 0) Manager::CallNeighbourIfPresent(Manager::Neighbours().showShopButtons);
    open_ = false;


    StartCoroutine(CloseRoutine());
}

Engine::Routine LevelMenuManager::CloseRoutine() {
    co_await Engine::NextFrame{};
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) co_return;
    // An opening fade may still be running and would pull alpha the other way.
    Engine::TweenManager::Kill(group);
    Engine::Ref<LevelMenuManager> self(this);
    (void)Engine::TweenFade(group, 0, GameConstants::AnimTime_200_ms).OnComplete([self] {
        LevelMenuManager* menu = self.Get();
        // If the menu was opened again during the fade, it must keep its raised order and stay
        // active.
        if (!menu || menu->open_) return;
        // Lowered only once the menu is invisible, so it doesn't drop behind other screens while
        // still fading.
        if (Engine::Canvas* c = menu->canvas.Get()) c->sortingOrder = menu->canvasSortingOrder;
        menu->SetScreenActive(false);
    });
}

// Fills the list now if the adapter is ready, otherwise when it reports that it is. Without an
// adapter only the log line is written.
void LevelMenuManager::InitMenu() {
    LevelMenu::LevelMenuAdapter* adapter = levelMenuAdapter.Get();
    bool initialised = adapter && adapter->IsInitialized();
    Engine::Log::Info(fmt::format(fmt::runtime(kInitMenuLog), initialised, Engine::Time::realtimeSinceStartup()));
    if (initialised) {
        UpdateItems();
    } else if (adapter) {
        Engine::Ref<LevelMenuManager> self(this);
        // The token is kept in a member so that UpdateItems can end the subscription after its
        // first use.
        initializedToken_ = adapter->Initialized().Subscribe([self] {
            if (auto* menu = self.Get()) menu->UpdateItems();
        });
    }
}

// Builds one model per city from the game data, the texts and the art, then opens the current city
// and scrolls to it. Without the adapter or the game data nothing is changed beyond dropping the
// subscription. The models' State isn't set here; the controller decides it at the first binding.
void LevelMenuManager::UpdateItems() {
    Engine::Log::Info(fmt::format(fmt::runtime(kUpdateItemsLog), Engine::Time::realtimeSinceStartup()));
    initializedToken_.Reset();
    LevelMenu::LevelMenuAdapter* adapter = levelMenuAdapter.Get();
    auto data = GameDataController::instance();
    if (!adapter || !data) return;
    // The lookup takes a 0-based puzzle index, so 120 puzzles ask for the city of index 119. The
    // max keeps a count of 0 from asking for -1.
    int last = data->GetCityIndex(std::max(0, AllPuzzleCount() - 1));
    int cur = CurrentCityForMenu(data->GetCityIndex(), last);
    int curSection = data->GetLastCitySectionIndex();
    try {
        listMenuCityItemModels.clear();
        auto texts = Manager::LocalizationManager::instance();
        auto art = LevelMenuInfoHolder::instance();
        for (int c = 0; c <= last; ++c) {
            ListMenuCityItemModel model;
            model.CurrentCityIndex = c;
            model.CurrentCity = c == cur;
            // Caught for each city, so a missing name costs that one title and not the whole list.
            try {
                model.CityName = texts ? texts->GetCityName(c) : std::string();
            } catch (const std::exception& e) {
                Engine::Log::Error(fmt::format("The name of city {} is missing: {}", c, e.what()));
            }
            // The section in progress has meaning only in the current city; the others get -1,
            // which lies before the first section.
            model.CurrentSectionIndex = c == cur ? curSection : -1;
            SectionLevelInfo range = data->GetCityLevelRange(c);
            model.StartLevelIndex = range.SectionLevelStart;
            model.EndLevelIndex = range.SectionLevelEnd;
            if (art) {
                // A city without pictures gets an empty list, and the controller then clears its
                // section slots.
                model.SectionSprites = art->GetSectionSprites(c).value_or(std::vector<std::string>{});
                model.SectionCoverSprite = art->GetCityCover(c);
            }
            listMenuCityItemModels.push_back(std::move(model));
        }
        adapter->ResetItems(listMenuCityItemModels);
    } catch (const std::exception& e) {
        Engine::Log::Info(e.what());
    }
    // The adapter compares this index with the visible items each frame to decide on the floating
    // play button.
    adapter->currentCityIndex = cur;
    // The current city has no expand button, so its opening is started here. It has to follow
    // ResetItems, because the adapter looks the index up in its data.
    adapter->OnExpandCollapseButtonClickedForCurrent(cur);
    adapter->ScrollTo(cur, 0.5f, 0.5f);
}

// The menu only fades out under the book: open_ stays true and the canvas stays active, so
// FadeInLevelMenu can bring it back. The tapped picture is remembered for that return.
void LevelMenuManager::OpenBook(int cityIndex, int sectionIndex, Engine::Image* sectionImage) {
    sectionImageOpenedBook = Engine::Ref<Engine::Image>(sectionImage);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::TweenManager::Kill(group);
        (void)Engine::TweenFade(group, 0, kBookFadeSeconds).SetEase(Engine::Ease::InOutSine);
    }
    auto book = TravelBook::TravelBookMenuManager::instance();
    if (!book) return;
    book->PlayShowFeedback(cityIndex, sectionIndex);
    // Added only once the book is being shown, so the next back press closes the book before the
    // menu.
    if (auto ui = Manager::UIManager::instance()) ui->AddToBackButtonStack(HideBookAction(), Manager::MenuType::ProfileLevelMenu);
}

void LevelMenuManager::FadeInLevelMenu() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Engine::TweenManager::Kill(group);
    (void)Engine::TweenFade(group, 1, kBookFadeSeconds).SetEase(Engine::Ease::Linear);
    // If the picture is gone, or no book was opened from one, the menu just fades in.
    Engine::Image* image = sectionImageOpenedBook.Get();
    if (!image) return;
    // Bounce the picture the book was opened from, so the eye finds its place again.
    Engine::Transform* picture = image->transform();
    // Two levels up from a section picture is its city's card, past the expanded panel. This
    // relies on the nesting made in CreateLevelMenuCityView.
    Engine::Transform* card = picture->Parent() ? picture->Parent()->Parent() : nullptr;
    constexpr float kHalf = 0.15f;
    // Two Yoyo loops go out and back, so the scale ends where it began after 2 * 0.15 = 0.3
    // seconds, together with the fade.
    if (card) (void)Engine::TweenScale(card, 1.2f, kHalf).SetLoops(2, Engine::LoopType::Yoyo);
    (void)Engine::TweenScale(picture, 1.2f, kHalf).SetLoops(2, Engine::LoopType::Yoyo);
    (void)Engine::TweenLocalRotate(picture, 10, kHalf).SetLoops(2, Engine::LoopType::Yoyo);
}

// Hides the screen without closing it: open_, the drawing order and the currency bar stay as they
// are, and ShowScreen undoes it.
void LevelMenuManager::HideScreen() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Engine::Ref<LevelMenuManager> self(this);
    (void)Engine::TweenFade(group, 0, GameConstants::AnimTime_250_ms).OnComplete([self] {
        if (auto* menu = self.Get()) menu->SetScreenActive(false);
    });
}

void LevelMenuManager::ShowScreen() {
    SetScreenActive(true);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) (void)Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
}

// The adapter calls this every frame, so fabShown_ makes sure a tween starts only when the wanted
// state changes and isn't restarted each time.
void LevelMenuManager::UpdatePlayFABButton(bool currentCityVisible) {
    Engine::CanvasGroup* fab = playFabButtonCanvasGroup.Get();
    if (!fab || !open_) return;
    // Shown or on its way in; a button fading out counts as hidden.
    if (currentCityVisible && fabShown_) HidePlayFABButton();
    if (!currentCityVisible && !fabShown_) ShowPlayFABButton();
}

void LevelMenuManager::ShowPlayFABButton() {
    Engine::CanvasGroup* fab = playFabButtonCanvasGroup.Get();
    if (!fab) return;
    // The fade runs on the group and the scale on its transform, so both have to be stopped.
    // Stopping them before the object is activated also keeps an unfinished hide from switching it
    // off again.
    Engine::TweenManager::Kill(fab);
    Engine::TweenManager::Kill(fab->transform());
    // Set even when the return below leaves the button hidden, so a player who has finished every
    // puzzle doesn't cause a new attempt each frame.
    fabShown_ = true;
    auto data = GameDataController::instance();
    if (data && data->HighestPuzzleIndex == AllPuzzleCount()) return;
    // Starts from nothing so that OutBack can grow it slightly past full size and let it settle.
    fab->transform()->localScale = {0, 0, 1};
    fab->gameObject()->SetActive(true);
    (void)Engine::TweenFade(fab, 1, kFabFadeSeconds).SetEase(Engine::Ease::Linear);
    (void)Engine::TweenScale(fab->transform(), 1.0f, kFabFadeSeconds).SetEase(Engine::Ease::OutBack);
}

void LevelMenuManager::HidePlayFABButton() {
    Engine::CanvasGroup* fab = playFabButtonCanvasGroup.Get();
    if (!fab) return;
    Engine::TweenManager::Kill(fab);
    Engine::TweenManager::Kill(fab->transform());
    fabShown_ = false;
    Engine::Ref<Engine::CanvasGroup> ref(fab);
    (void)Engine::TweenFade(fab, 0, kFabFadeSeconds).SetEase(Engine::Ease::Linear).OnComplete([ref] {
        // An invisible button could still take taps meant for the list below it, so it is switched
        // off once faded.
        if (auto* group = ref.Get()) group->gameObject()->SetActive(false);
    });
}

// Serves both the floating button and the play button inside the current city's item. The back
// entry goes first, then the menu closes, then the screens around it, and the next level starts
// last.
void LevelMenuManager::OnClickPlayFABButton() {
    if (auto ui = Manager::UIManager::instance()) ui->RemoveFromBackButtonStack(CloseFromHomeAction(this), false);
    // The profile closes at once without showing home; here the menu is the screen to close.
    fromHome_ = false;
    CloseScreen();
    ResetScreen();
    Hooks& hooks = Services();
    // The profile is open around the menu only when the menu is its tab.
    if (tabInset_ > 0 && hooks.closeProfile) hooks.closeProfile();
    if (hooks.closeHome) hooks.closeHome();
    if (hooks.startNextLevel) hooks.startNextLevel();
    FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_profile_play_puzzle);
}

// An inset above 0 makes the menu a tab: its own top bar is hidden and the list starts below the
// profile's header. With 0 or less the list starts under the 200 high top bar.
void LevelMenuManager::SetTabMode(float topInsetPixels) {
    tabInset_ = std::max(0.0f, topInsetPixels);
    if (Engine::GameObject* bar = topBar.Get()) bar->SetActive(tabInset_ <= 0);
    Engine::RectTransform* list = cityList.Get();
    Engine::Canvas* c = canvas.Get();
    if (!list) return;
    // The inset comes in pixels but offsets are in canvas units: 300 pixels at a scale of 1.5
    // become 200 units. A missing canvas or a scale of 0 falls back to 1 and avoids dividing by
    // zero.
    const float scale = c && c->ScaleFactor() > 0 ? c->ScaleFactor() : 1.0f;
    list->SetOffsetMax({0, tabInset_ > 0 ? -tabInset_ / scale : -200.0f});
}

void LevelMenuManager::OpenFromHome() {
    // A second call would put another entry on the back stack.
    if (open_) return;
    // Has to come before OpenScreen, whose routine picks the drawing order from tabInset_.
    SetTabMode(0);
    fromHome_ = true;
    if (Services().hideHome) Services().hideHome();
    if (auto ui = Manager::UIManager::instance()) ui->AddToBackButtonStack(CloseFromHomeAction(this), Manager::MenuType::ProfileLevelMenuTrip);
    OpenScreen();
    FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_profile_trip);
}

// Both the back stack and the on-screen back button lead here. The on-screen button doesn't take
// the entry off the stack, so it is removed explicitly.
void LevelMenuManager::CloseFromHome() {
    if (auto ui = Manager::UIManager::instance()) ui->RemoveFromBackButtonStack(CloseFromHomeAction(this), false);
    CloseScreen();
    ResetScreen();
    // Home returns only if the menu was opened from it, and the flag is then cleared so that a
    // second call doesn't show it again.
    if (fromHome_ && Services().showHome) Services().showHome();
    fromHome_ = false;
}

// --- content ---

void AddLevelMenuManager(Engine::GameObject* object) {
    namespace P = LevelMenuArt::Palette;
    namespace A = LevelMenuArt::Art;
    using LevelMenuArt::MakeRect;
    Engine::CanvasGroup* group = LevelMenuArt::MakeScreenCanvas("LevelMenuCanvas", 3);
    Engine::GameObject* root = group->gameObject();

    MakeRect("Backdrop", root, {0, 0}, {1, 1})->gameObject()->AddComponent<Engine::Image>()->color = P::Backdrop;

    // The top bar: the back button and the title.
    Engine::RectTransform* bar = MakeRect("TopBar", root, {0, 1}, {1, 1}, {0, -200}, {0, 0});
    bar->gameObject()->AddComponent<Engine::Image>()->color = P::Secondary;
    auto* title = MakeRect("Title", bar->gameObject(), {0, 0}, {1, 1}, {180, 0}, {-180, 0})->gameObject()->AddComponent<Engine::Text>();
    LocalizedText::Bind(title, LevelMenuManager::kTitleKey);
    title->fontSize = 76;
    title->color = P::Title;
    title->alignment = Engine::TextAlignment::MiddleCenter;
    Engine::RectTransform* back = MakeRect("BackButton", bar->gameObject(), {0, 0.5f}, {0, 0.5f}, {40, -60}, {160, 60});
    auto* backImage = back->gameObject()->AddComponent<Engine::Image>();
    backImage->sprite = A::Round;
    backImage->color = P::Action;
    auto* backButton = back->gameObject()->AddComponent<Engine::Button>();
    MakeRect("Arrow", back->gameObject(), {0, 0}, {1, 1}, {28, 28}, {-32, -28})->gameObject()->AddComponent<Engine::Image>()->sprite = A::Arrow;

    // The list fills the rest of the screen.
    Engine::RectTransform* listRect = MakeRect("CityList", root, {0, 0}, {1, 1}, {0, 0}, {0, -200});
    auto* adapter = listRect->gameObject()->AddComponent<LevelMenu::LevelMenuAdapter>();

    // The floating play button over the list's bottom.
    Engine::RectTransform* fab = MakeRect("PlayFAB", root, {0.5f, 0}, {0.5f, 0}, {-300, 90}, {300, 250});
    auto* fabGroup = fab->gameObject()->AddComponent<Engine::CanvasGroup>();
    auto* fabImage = fab->gameObject()->AddComponent<Engine::Image>();
    fabImage->sprite = A::Pill;
    fabImage->color = P::Action;
    fab->gameObject()->AddComponent<Engine::Button>();
    auto* fabLabel = MakeRect("Label", fab->gameObject(), {0, 0}, {1, 1}, {80, 0}, {-20, 0})->gameObject()->AddComponent<Engine::Text>();
    LocalizedText::Bind(fabLabel, LevelMenuManager::kPlayKey);

    fabLabel->fontSize = 64;
    fabLabel->color = P::LightText;
    fabLabel->alignment = Engine::TextAlignment::MiddleCenter;
    MakeRect("Icon", fab->gameObject(), {0, 0.5f}, {0, 0.5f}, {40, -40}, {120, 40})->gameObject()->AddComponent<Engine::Image>()->sprite = A::Play;
    fab->gameObject()->SetActive(false);

    bool active = object->ActiveSelf();
    // Awake reads the references assigned below, so the object is kept inactive while the
    // component is added and filled in. Its earlier active state is then restored, and an object
    // that was inactive stays so.
    object->SetActive(false);
    auto* menu = object->AddComponent<LevelMenuManager>();
    menu->canvasGroup = group;
    menu->levelMenuAdapter = adapter;
    menu->playFabButtonCanvasGroup = fabGroup;
    menu->topBar = Engine::Ref<Engine::GameObject>(bar->gameObject());
    menu->cityList = listRect;
    object->SetActive(active);
    Engine::Ref<LevelMenuManager> ref(menu);
    backButton->onClick.AddListener([ref] {
        if (auto* m = ref.Get()) m->CloseFromHome();
    });
}
