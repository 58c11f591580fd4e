#include "game/composition/GameScenes.h"

#include "engine/ui/SpritePreload.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/text/Text.h"
#include "game/board/BoardScene.h"
#include "game/board/overlays/GameplayNotices.h"
#include "game/composition/StartupWarmUp.h"
#include "game/composition/Wiring.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/config/FirebaseRemoteConfigManager.h"
#include "game/core/data/EconomyController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/IPCheck.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/media/RemoteBackgroundDownloadManager.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/MainScreenController.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/core/startup/SplashController.h"
#include "game/core/time/NtpDateTime.h"
#include "game/screens/home/MainMenuThemeController.h"
#include "game/core/util/InternetConnectionChecker.h"
#include "game/core/util/PlayingTimeHelper.h"
#include "game/events/daily_event/DailyEventController.h"
#include "game/screens/events/EventButtonView.h"
#include "game/screens/events/EventPopUpsContent.h"
#include "game/events/daily_tasks/DailyTaskController.h"
#include "game/screens/daily_tasks/DailyTaskScreen.h"
#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/competition/CrownSpriteHolder.h"
#include "game/competition/TournamentController.h"
#include "game/competition/TournamentPrizeController.h"
#include "game/competition/nest_quest/NestQuestController.h"
#include "game/events/avatar_event/AvatarEventController.h"
#include "game/screens/nest_quest/EventSideButtons.h"
#include "game/online/backend_services/TarvoApi.h"
#include "game/online/connection/NakamaManager.h"
#include "game/competition/leaderboard/LeaderboardDataController.h"
#include "game/screens/leaderboard/LeaderboardScreenController.h"
#include "game/puzzle/dictionary/DictionaryManager.h"
#include "game/rewards/ads/RemoveAdsScreenManager.h"
#include "game/rewards/flights/RewardFlights.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "game/screens/onetime/OneTimeGiftScreens.h"
#include "game/rewards/video/RewardedVideoScreenManager.h"
#include "game/screens/wheel/SpinWheelScreen.h"
#include "game/puzzle/dictionary/DictionaryScreenManager.h"
#include "game/progression/achievements/AchievementEventHandler.h"
#include "game/progression/backgrounds/RemoteImageDownloadController.h"
#include "game/screens/daily_puzzle/DailyPuzzleScreenManager.h"
#include "game/progression/level_menu/LevelMenuInfoHolder.h"
#include "game/screens/level_menu/LevelMenuManager.h"
#include "game/screens/daily_puzzle/ProfileArtworkPanelController.h"
#include "game/screens/profile/NamePopUpScreenManager.h"
#include "game/screens/profile/ProfileScreenManager.h"
#include "game/screens/travel_book/TravelBookMenuManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/puzzle/model/PuzzleProviderManager.h"
#include "game/screens/tournament/TournamentButton.h"
#include "game/screens/tournament/TournamentScreenContent.h"
#include "game/screens/feedback/FeedbackScreenManager.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/shop/IapRunner.h"
#include "game/shop/ShopScreenManager.h"
#include "game/screens/language/SelectLanguageScreen.h"
#include "game/screens/level_end/GameplayPopupManager.h"
#include "game/screens/level_end/BeatPercentUserMotivationController.h"
#include "game/screens/level_end/InterstitialAdScreenManager.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/screens/level_end/SectionTransitionScreenManager.h"
#include "game/screens/settings/CheckInternetConnectionScreenManager.h"
#include "game/screens/settings/InfoPopUpScreenManager.h"
#include "game/screens/settings/GameplaySettingsScreenManager.h"
#include "game/screens/settings/SettingsScreenManager.h"
#include "game/screens/tutorial/TutorialScreenManager.h"

#include "game/screens/level_end/RatePopUp.h"
#include "game/screens/tutorial/SequenceFiveScreenController.h"
#include "game/screens/overlays/HardLevelRewardedScreenManager.h"
#include "game/telemetry/analytics/FirebaseManager.h"
#include "game/telemetry/notifications/NotificationManager.h"
#if LEXORA_DEVELOPER
#include "game/telemetry/devtools/DeveloperOptions.h"
#include "game/online/offer_wall/AlmediaDebugOptions.h"
#include "game/screens/events/LiveEventDebugOptions.h"
#endif
#include "game/telemetry/analytics/LevelTimerUtil.h"
#include "game/ads/core/MyAdManager.h"
#include "game/telemetry/analytics/FacebookController.h"
#include "game/telemetry/attribution/AdjustRunner.h"
#include "game/telemetry/consent/CustomGdpr.h"
#include "game/telemetry/consent/TarvoGdprManager.h"
#include "platform/content/AddressableContent.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>

namespace Game {
namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

template <typename T>
void Add(GameObject* object) {
    object->AddComponent<T>();
}

// Managers whose builders make their own object: it goes under the entry's object.
void AddSoundManager(GameObject* object) { CreateSoundManager(object); }
void AddRemoteBackgroundDownloadManager(GameObject* object) { CreateRemoteBackgroundDownloadManager(object); }

// The consent gate with the game's own consent panel (hidden until it is asked for).
void AddConsentGate(GameObject* object) {
    auto* gate = object->AddComponent<TarvoStudio::TarvoLibs::GDPR::TarvoGdprManager>();
    gate->customGdpr = Engine::Ref<TarvoStudio::TarvoLibs::GDPR::CustomGdpr>(
        TarvoStudio::TarvoLibs::GDPR::CreateCustomGdprPanel(nullptr));
}

void AddIapRunner(GameObject* object) {
    object->AddComponent<IapRunner>()->iapCatalogItems = IAPCatalogItems::Default();
}
void AddAdjustRunner(GameObject* object) { object->AddComponent<Tarvo::Attribution::Adjust::Bootstrap::AdjustRunner>(); }

void AddDictionaryScreen(GameObject* object) { ScreenManager::CreateDictionaryScreen(object); }

// Made at the start of the scene's second frame (or third), in its written place.
constexpr int kNextFrame = 1;
constexpr int kFrameAfter = 2;

// The creation order of the main scene. Rules for adding a manager:
//  - after every manager its creation (Awake) reads: the counters (GameDataController) come
//    before the economy prices (EconomyController); language detection
//    (LanguageDetectController) and the texts (LocalizationManager) before the puzzle and
//    dictionary managers; the remote-configuration controller before the features that read
//    parameters when created;
//  - a manager that only reads others from its first frame (Start) or later may stand
//    anywhere, as every manager of the scene exists by then, but for the late ones (kNextFrame,
//    kFrameAfter: the screens a player only reaches from another, hidden until opened, home's
//    side buttons that slide in, and the store's start), which are made at the start of the
//    second or third frame, after the first has drawn home, each in its written place. A late
//    manager is one that nothing made before it reads before it is tapped or a level ends (each
//    reader looks it up when it needs it and copes with its absence), and that hears no event
//    of the frames before it.
const std::vector<ManagerEntry> kFoundationManagers = {
    // Remote parameters first: several managers read them when they are created.
    {"FirebaseRemoteConfigController", &Add<Lexora::FirebaseRemoteConfigController>},
    // The persisted counters: read by the economy, the puzzle supply and most features.
    {"GameDataController", &Add<GameDataController>},
    // Reads GameDataController at its first frame.
    {"PlayingTimeHelper", &Add<PlayingTimeHelper>},
    // Prices read the counters when created.
    {"EconomyController", &Add<Lexora::Economy::EconomyController>},
    // The saved language, then the texts of that language; both before anything that shows
    // text or picks a language's puzzles and words.
    {"LanguageDetectController", &Add<LanguageDetectController>},
    {"LocalizationManager", &Add<Manager::LocalizationManager>},
    // The puzzle supply follows the language; the current puzzle reads the counters.
    {"PuzzleProviderManager", &Lexora::AddPuzzleProviderManager},
    {"PuzzleMetaData", &AddPuzzleMetaData},
    // The word list of the language, for judging extra words.
    {"DictionaryManager", &Lexora::AddDictionaryManager},
    {"SoundManager", &AddSoundManager},
    // Background downloads read the counters and the current puzzle.
    {"RemoteBackgroundDownloadManager", &AddRemoteBackgroundDownloadManager},
    {"IPCheck", &Add<IPCheck>},
    {"NtpDateTime", &Add<NtpDateTime>},
    // The game-server connection.
    {"NakamaManager", &Add<TarvoStudio::Auth::NakamaManager>},
    // The tournament hangs its status check and prize load on the connection.
    {"TournamentController", &Add<Tournament::TournamentController>},
    {"TournamentPrizeController", &Add<Tournament::TournamentPrizeController>},
    {"CrownSpriteHolder", &Add<Tournament::CrownSpriteHolder>},
    {"NestQuestController", &Add<NestQuestController>},
    // The back stack makes MainCanvas, under which the popups and layouts are built.
    {"UIManager", &Manager::AddUIManager},
    {"InfoPopUpScreenManager", &ScreenManager::AddInfoPopUpScreenManager},
    {"PopupScreenManager", &Add<PopupScreenManager>},
    {"LayoutScreenManager", &Add<LayoutScreenManager>},
    {"MainScreenManager", &Manager::AddMainScreenManager},
    // Takes the home screen's settings button and restores the music and sound settings. Its
    // panel shows only once that button is tapped; until it is made the sound setting is read
    // from the preferences.
    {"SettingsScreenManager", &ScreenManager::AddSettingsScreenManager, kNextFrame},
    {"LevelEndScreenManager", &ScreenManager::AddLevelEndScreenManager},
    // Over the level end: the break before an interstitial and the beat-percent badge.
    {"InterstitialAdScreenManager", &ScreenManager::AddInterstitialAdScreenManager, kNextFrame},
    {"BeatPercentUserMotivationController", &AddBeatPercentUserMotivationController, kNextFrame},
    {"SectionTransitionScreenManager", &ScreenManager::AddSectionTransitionScreenManager, kNextFrame},
    {"ButtonsScreenManager", &ScreenManager::AddButtonsScreenManager},
    // Level feedback: the screen over the level end and the review panel on it.
    {"FeedbackScreenManager", &TarvoStudio::FeedbackSystem::AddFeedbackScreenManager, kNextFrame},
    // The side column of event buttons, over the home screen and the level end. Made in the
    // third frame: the buttons start hidden and slide in once their controllers show them, and
    // home is still fading in from transparent when they come.
    {"EventButtons", &LiveEvents::AddEventButtons, kFrameAfter},
    {"MainScreenController", &Add<MainScreenController>},
    {"LevelEndScreenController", &Add<LevelEndScreenController>},
    {"GameplayPopupManager", &Add<GameplayPopupManager>},
    {"DictionaryScreenManager", &AddDictionaryScreen, kNextFrame},
    {"CheckInternetConnectionScreenManager", &ScreenManager::AddCheckInternetConnectionScreenManager},
    // The one-step tutorial overlay, above every screen; its texts come from the texts above.
    {"TutorialScreenManager", &ScreenManager::AddTutorialScreenManager},

    // The gear and settings panel over a level, the game-over screen, the five-level streak.
    {"GameplaySettingsScreenManager", &ScreenManager::AddGameplaySettingsScreenManager, kNextFrame},
    {"GameOverScreenManager", &ScreenManager::AddGameOverScreenManager, kNextFrame},
    {"SequenceFiveScreenController", &AddSequenceFiveScreenController, kNextFrame},
    {"HardLevelRewardedScreenManager", &ScreenManager::AddHardLevelRewardedScreenManager, kNextFrame},
    // The notices over a level (feature unlocks, the tournament's end).
    {"GameplayNotices", &AddGameplayNotices, kNextFrame},
    // Consent first: the ad facade hands its start to the gate when it starts; the attribution
    // module holds its first session until the gate releases it.
    {"TarvoGdprManager", &AddConsentGate},
    {"AdjustRunner", &AddAdjustRunner},
    // The back end's sign-in waits for the attribution module's device id.
    {"TarvoApiRunner", &Add<Tarvo::Api::Bootstrap::TarvoApiRunner>},
    {"FacebookController", &Add<FacebookController>},
    {"MyAdManager", &Add<MyAdManager>},
    // Times each level on the gameplay screen; follows the active screen from its first frame.
    {"LevelTimerUtil", &Add<LevelTimerUtil>},
    // Probes the network; reaches the game server and the force-internet popup.
    {"InternetConnectionChecker", &Add<Util::InternetConnectionChecker>},
    // The live events decide at their first frame, from the counters, the remote parameters
    // and the network clock.
    {"WeeklyEventController", &Add<WeeklyEvent::WeeklyEventController>},
    {"DailyEventController", &Add<DailyEvent::DailyEventController>},
    {"DailyTaskController", &DailyTask::AddDailyTaskController},
    {"DailyTaskButton", &Game::AddDailyTaskButton},
    {"AvatarEventController", &Add<AvatarEvent::AvatarEventController>},
    // The race's and the avatar event's side buttons follow their controllers (late, as the
    // event buttons are).
    {"EventSideButtons", &NestQuest::AddEventSideButtons, kFrameAfter},
    // The tournament's button at the level end (home's own is part of the home screen).
    {"TournamentLevelEndButton", &Tournament::AddTournamentLevelEndButton},
    // The gift screens hide at their first frame until a feature opens them.
    {"GenericGiftBoxScreenManager", &Add<GenericGiftBoxScreenManager>, kNextFrame},
    {"GenericRoundGiftBoxScreenManager", &Add<GenericRoundGiftBoxScreenManager>, kNextFrame},
    {"WelcomeGiftScreenManager", &Add<WelcomeGiftScreenManager>, kNextFrame},
    {"ParachuteGiftScreenManager", &Add<ParachuteGiftScreenManager>, kNextFrame},
    {"SequenceInfoScreenManager", &Add<SequenceInfoScreenManager>, kNextFrame},
    {"RewardedVideoScreenManager", &Add<ScreenManager::RewardedVideoScreenManager>, kNextFrame},
    // The remove-ads popup and the start-ads notice around the first interstitial.
    {"RemoveAdsScreenManager", &Add<ScreenManager::RemoveAdsScreenManager>, kNextFrame},
    // The shop and its success panel, hidden until opened; then the store's start with the
    // product catalogue (orders left pending are granted when the products arrive).
    {"ShopScreenManager", &Add<ShopScreenManager>, kNextFrame},
    // The piggy bank hears the store's start, so it comes before it.
    {"PiggyBankController", &Game::AddPiggyBank},
    // The offers decide at their first frame and hear the store's start (in the same frame,
    // after them); their side buttons slide in as the event buttons do, and only the shop reads
    // them.
    {"TimedOffers", &Game::AddTimedOffers, kNextFrame},
    {"VIPSubscriptionController", &Game::AddVip},
    // The offers' tiles and the VIP entry in the shop, made with it.
    {"ShopTiles", &Game::AddShopTiles, kNextFrame},
    {"IapRunner", &AddIapRunner, kNextFrame},
    // The reward icons' flights to the currency bar.
    {"RewardFlights", &Add<RewardFlights>},
    // The art of cities and sections (the level colour comes from it at every level start).
    {"LevelMenuInfoHolder", &AddLevelMenuInfoHolder},
    // The leaderboards' score post decides at its start whether each connection posts.
    {"LeaderboardDataController", &Add<Leaderboard::LeaderboardDataController>},
    // Fetches the coming cities' section backgrounds once the counters are loaded.
    {"RemoteImageDownloadController", &AddRemoteImageDownloadController},
    // Counts progress for the achievements from its first frame; signs in when created.
    {"AchievementEventHandler", &Add<AchievementEventHandler>},
    // Waits for its level gate, then keeps the reminders scheduled.
    {"NotificationManager", &Add<NotificationManager>},
};

// The screens a player only reaches from home, after the board's managers: made in the scene's
// third frame, so that the second has time for the level end's and the shop's.
const std::vector<ManagerEntry> kHiddenScreens = {
    // The level menu and the travel book over it.
    {"LevelMenuManager", &AddLevelMenuManager, kFrameAfter},
    {"TravelBookMenuManager", &AddTravelBookMenuManager, kFrameAfter},
    // The daily puzzle's month pages.
    {"DailyPuzzleScreenManager", &AddDailyPuzzleScreenManager, kFrameAfter},
    // The profile screen, its artwork detail and the name popup.
    {"ProfileScreenManager", &AddProfileScreenManager, kFrameAfter},
    {"ProfileArtworkPanelController", &DailyPuzzle::AddProfileArtworkPanelController, kFrameAfter},
    {"NamePopUpScreenManager", &AddNamePopUpScreenManager, kFrameAfter},
    // The leaderboard screen, which builds its board map at each connection.
    {"LeaderboardScreenController", &Leaderboard::AddLeaderboardScreenController, kFrameAfter},
};

// The board's managers come after the foundation: they read the puzzle, the texts and the back
// stack.
std::vector<ManagerEntry> MainSceneList() {
    std::vector<ManagerEntry> list = kFoundationManagers;
    for (const Board::BoardEntry& entry : Board::BoardManagers()) list.push_back({entry.objectName, entry.add, 0});
    list.insert(list.end(), kHiddenScreens.begin(), kHiddenScreens.end());
    return list;
}

void MakeManager(const ManagerEntry& entry) { entry.add(GameObject::Create(entry.objectName)); }

// A manager made some frames late (its place in the list of late ones is its written place
// among them): its turn (the id the next object had when its place in the list came up) and
// the ids of what it made.
struct LaterEntry {
    const ManagerEntry* entry;
    uint64_t turn;
    uint64_t firstMade = 0;
    uint64_t endMade = 0;
};

// The late entry that made the object with this id, or null. `made` is in the order the entries
// were made, so their id ranges ascend.
const LaterEntry* MadeBy(const std::vector<const LaterEntry*>& made, uint64_t id) {
    auto by = std::upper_bound(made.begin(), made.end(), id,
                               [](uint64_t id, const LaterEntry* entry) { return id < entry->firstMade; });
    if (by == made.begin()) return nullptr;
    const LaterEntry* entry = *std::prev(by);
    return id < entry->endMade ? entry : nullptr;
}

// Moves what late managers have just made (every object since `begin`) to their written places.
// Each such object whose parent (or scene) is older goes before the first of its siblings that
// would have been made after it had its manager been made in its turn: one made after that turn
// by anything but a late manager written before it (or by itself). Ids grow with every object,
// so they tell the order.
void PutInWrittenOrder(const std::vector<LaterEntry>& later, const std::vector<const LaterEntry*>& made, uint64_t begin) {
    std::vector<GameObject*> moved;
    auto visit = [&moved, begin](auto& self, GameObject* object) -> void {
        if (object->InstanceId() >= begin) {
            moved.push_back(object);
            return;
        }
        for (const auto& child : object->Children()) self(self, child.get());
    };
    Engine::World& world = Engine::World::Current();
    for (const Engine::Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
        for (const auto& root : scene->Roots()) visit(visit, root.get());
    }
    std::sort(moved.begin(), moved.end(), [](GameObject* a, GameObject* b) { return a->InstanceId() < b->InstanceId(); });
    for (GameObject* object : moved) {
        const LaterEntry* entry = MadeBy(made, object->InstanceId());
        if (!entry) continue;
        auto after = [&](const GameObject* sibling) {
            const uint64_t id = sibling->InstanceId();
            if (id < entry->turn) return false;
            const LaterEntry* by = MadeBy(made, id);
            return !by || by - later.data() > entry - later.data();
        };
        GameObject* parent = object->Parent();
        const auto& siblings = parent ? parent->Children() : object->GetScene()->Roots();
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == object) break;
            if (after(siblings[i].get())) {
                object->SetSiblingIndex(static_cast<int>(i));
                break;
            }
        }
    }
}

RectTransform* Rect(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

GameObject* MakeUi(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                   Vector2 position) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    RectTransform* rect = Rect(object);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

}  // namespace

const std::vector<ManagerEntry>& MainSceneManagers() {
    static const std::vector<ManagerEntry> list = MainSceneList();
    return list;
}

void BuildManagers(const std::vector<ManagerEntry>& managers, void (*make)(const ManagerEntry&)) {
    auto later = std::make_shared<std::vector<LaterEntry>>();
    for (const ManagerEntry& entry : managers) {
        if (entry.framesLater > 0) later->push_back({&entry, Engine::Object::NextInstanceId()});
        else make(entry);
    }
    if (later->empty()) return;
    // At the start of each of the next frames, before their behaviours start, unless the scene
    // has been left by then.
    Engine::World& world = Engine::World::Current();
    const uint64_t scene = world.SceneSwitches();
    struct Progress {
        Engine::World::HookId hook = 0;
        int frame = 0;
        size_t left = 0;
        std::vector<const LaterEntry*> made;
    };
    auto progress = std::make_shared<Progress>();
    progress->left = later->size();
    progress->hook = world.AddFrameHook(Engine::FramePhase::BeginFrame, [&world, scene, progress, make, later] {
        if (world.SceneSwitches() != scene || world.SceneLoadPending()) {
            world.RemoveFrameHook(progress->hook);
            return;
        }
        ++progress->frame;
        const uint64_t begin = Engine::Object::NextInstanceId();
        const size_t madeBefore = progress->made.size();
        for (LaterEntry& entry : *later) {
            if (entry.entry->framesLater != progress->frame) continue;
            entry.firstMade = Engine::Object::NextInstanceId();
            make(*entry.entry);
            entry.endMade = Engine::Object::NextInstanceId();
            progress->made.push_back(&entry);
            --progress->left;
        }
        if (progress->made.size() > madeBefore) PutInWrittenOrder(*later, progress->made, begin);
        if (progress->left == 0) world.RemoveFrameHook(progress->hook);
    });
}

void BuildMainSceneWith(void (*make)(const ManagerEntry&)) {
    FinishWarmUp();
    BuildManagers(MainSceneManagers(), make);
}

void BuildStartupScene(Engine::Scene&) {
    StartWarmUp();
    // The sky is the largest picture of the first screen after the splash (home, or the
    // language choice): read while the splash shows, so that screen's first frame only draws.
    Engine::SpritePreload::Request(Manager::MainMenuThemeController::TodaysSky());
    // Its first sounds too: decoding them in the main scene's first frames slowed its build.
    LoadMainSceneSounds();
    // The analytics manager and its remote-configuration companion live for the whole run.
    GameObject* analytics = GameObject::Create(FirebaseManager::kObjectName);
    analytics->AddComponent<FirebaseManager>();
    analytics->AddComponent<Lexora::FirebaseRemoteConfigManager>();

    GameObject* canvasObject = GameObject::CreateWith<RectTransform>(kStartupCanvasName);
    canvasObject->AddComponent<Engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;

    GameObject* background = MakeUi("Background", canvasObject, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    background->AddComponent<Engine::Image>()->color = {0.16f, 0.27f, 0.45f, 1};

    GameObject* label = MakeUi(kWaitingTextName, canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 120}, {0, 60});
    auto* text = label->AddComponent<Engine::Text>();
    text->fontSize = 64;
    text->alignment = Engine::TextAlignment::MiddleCenter;
    text->color = Engine::Color::White();

    GameObject* sliderObject = MakeUi(kSliderName, canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {720, 36}, {0, -60});
    sliderObject->AddComponent<Engine::Image>()->color = {0.08f, 0.12f, 0.22f, 1};  // the track
    auto* slider = sliderObject->AddComponent<Engine::Slider>();
    slider->SetInteractable(false);
    GameObject* fill = MakeUi("Fill", sliderObject, {0, 0}, {0, 1}, {0, 0}, {0, 0});
    fill->AddComponent<Engine::Image>()->color = {0.98f, 0.76f, 0.22f, 1};
    slider->SetFillRect(Rect(fill));

    // The controller wakes with its references set.
    GameObject* controllerObject = GameObject::Create(kSplashControllerName, nullptr, false);
    auto* controller = controllerObject->AddComponent<SplashController>();
    controller->waitingText = Engine::Ref<Engine::Text>(text);
    controller->slider = Engine::Ref<Engine::Slider>(slider);
    controllerObject->SetActive(true);

    // Made once the first scene is there; it survives the scene change.
    Tarvo::Utilities::ThreadDispatcher::Init();
    // The downloaded-content catalogue is read on a worker while the splash shows.
    Platform::Content::AddressableContent::Instance();
#if LEXORA_DEVELOPER
    // The developer options are made and registered once the first scene is there (the offer
    // wall's page first).
    Lexora::Almedia::AlmediaDebugOptions::OnStartup();
    DeveloperOptions::OnStartup();
    LiveEvents::LiveEventDebugOptions::OnStartup();
#endif
}

void BuildMainScene(Engine::Scene&) { BuildMainSceneWith(&MakeManager); }

void RegisterScenes() {
    WireModules();
    ScreenManager::SelectLanguageScreen::RegisterContent();
    ScreenManager::RatePopUp::RegisterContent();
    ScreenManager::SpinWheelScreen::RegisterContent();
    DailyTask::DailyTaskScreen::RegisterContent();
    Tournament::RegisterTournamentScreenContent();
    LiveEvents::RegisterEventPopUps();
    GameConstants::RegisterSortingLayers();
    Engine::SceneManager::Register(kStartupSceneIndex, "Startup", &BuildStartupScene);
    Engine::SceneManager::Register(kMainSceneIndex, "Main", &BuildMainScene);
}

}  // namespace Game
