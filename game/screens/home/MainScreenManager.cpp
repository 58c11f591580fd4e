#include "game/screens/home/MainScreenManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/GameManager.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/MainScreenController.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/util/InternetConnectionChecker.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/HomeArt.h"

#include <exception>

namespace Manager {
namespace {

using Engine::GameObject;

template <typename F>
void Call(const F& f) {
    if (f) f();
}

}  // namespace

// --- the play button ---

void PlayButton::Awake() {
    Engine::Button* b = button.Get();
    if (!b) return;
    b->onClick.AddListener(Engine::Action::Named(this, "OnClickPlayButton", [] {
        if (GameManager* game = GameManager::instance().Get(); game && !game->IsLevelOpen())
            game->OpenGamePlayAndStartGamePlayButton();
    }));
}

void PlayButton::SetPlayButton() {
    GameDataController* data = GameDataController::instance().Get();
    const int next = (data ? data->HighestPuzzleIndex : 0) + 1;
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    hard_ = holder && holder->IsPuzzleHard(false);
    LocalizationManager* texts = LocalizationManager::instance().Get();
    std::string word = texts ? texts->GetLocalizedValue("level") : std::string();
    if (word.empty() || word == "level") word = "Level";
    if (Engine::Text* text = levelText.Get()) text->SetText(word + " " + std::to_string(next));
    if (Engine::Image* image = background.Get()) image->color = hard_ ? Home::Palette::HardButton : Home::Palette::PrimaryButton;
}

void PlayButton::EnableButton(bool enabled) {
    if (Engine::Button* b = button.Get()) b->SetInteractable(enabled);
}

void PlayButton::Show() {
    EnableButton(true);
    gameObject()->SetActive(true);
}

// --- the home screen ---

MainScreenManager::Services& MainScreenManager::Hooks() {
    static Services services;
    return services;
}

MainScreenManager::StartRoute MainScreenManager::DecideStart(bool languageSet, int completedLevels) {
    if (!languageSet) return StartRoute::LanguageSelection;
    return completedLevels < 1 ? StartRoute::FirstLevel : StartRoute::HomeScreen;
}

bool MainScreenManager::QueueWheelAtStart(bool remoteAllows, bool connected, bool canSpin) {
    return remoteAllows && connected && canSpin;
}

void MainScreenManager::Awake() {
    SingletonBehaviour::Awake();
    if (!canvasGroup) {
        Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
        if (!group) group = gameObject()->AddComponent<Engine::CanvasGroup>();
        canvasGroup = group;
    }
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        canvas_ = group->gameObject()->GetComponent<Engine::Canvas>();
        if (Engine::Canvas* c = canvas_.Get()) canvasSortingOrder_ = c->sortingOrder;
        // Hidden until the start decides.
        if (playButton) group->alpha = 0;
    }
    if (Engine::Image* title = gameTitle.Get())
        (void)Engine::TweenFade(title, LanguageDetectController::IsLocaleReady() ? 1.f : 0.f, 0.1f);
}

void MainScreenManager::Start() {
    // Only the full home screen runs the start; a bare manager (tests) only fades.
    if (playButton) Engine::Tasks::Forget(StartFlow());
}

Engine::Task<void> MainScreenManager::StartFlow() {
    Engine::Ref<MainScreenManager> self(this);
    const bool languageSet = LanguageDetectController::IsLanguageSet();
    Engine::Log::InfoF(kLangSetLog, languageSet ? "True" : "False");
    try {
        if (languageSet) {
            co_await ShowScreenAtApplicationStart();
            co_return;
        }
        LayoutScreenManager* layouts = LayoutScreenManager::instance().Get();
        if (!layouts) throw std::runtime_error("no layout screen manager");
        Engine::Action onClose = Engine::Action::Named(this, "ShowScreenAtApplicationStart", [self] {
            if (MainScreenManager* home = self.Get()) Engine::Tasks::Forget(home->ShowScreenAtApplicationStart());
        });
        const bool opened = co_await layouts->OpenScreen(MenuType::SelectLanguageScreen, onClose);
        // Without the language screen the player still gets into the game.
        if (!opened && self) co_await self->ShowScreenAtApplicationStart();
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kStartErrorLog, e.what());
        if (UIManager* ui = UIManager::instance().Get()) ui->UnBlockInput();
    }
}

Engine::Task<void> MainScreenManager::ShowScreenAtApplicationStart() {
    Engine::Ref<MainScreenManager> self(this);
    // An error here must never leave the player without input.
    try {
        GameDataController* data = GameDataController::instance().Get();
        const int completed = data ? data->HighestPuzzleIndex : 0;
        if (DecideStart(true, completed) == StartRoute::FirstLevel) {
            if (GameObject* background = backgroundObject.Get()) background->SetActive(false);
            SetCanvasOrder(canvasSortingOrder_);
            SetActive(false);
            shown_ = false;
            startDone_ = true;
            if (GameManager* game = GameManager::instance().Get()) game->OpenGamePlayAndStartGame();
            co_return;
        }
        InitMenu();
        if (Engine::CanvasGroup* group = canvasGroup.Get()) {
            group->alpha = 1;
            group->interactable = true;
            group->blocksRaycasts = true;
        }
        SetCanvasOrder(GameConstants::TopOrder);
        SetActive(true);
        shown_ = true;

        Util::InternetConnectionChecker* checker = Util::InternetConnectionChecker::instance().Get();
        const bool connected = checker && checker->InternetConnection;
        const bool canSpin = Hooks().canSpin && Hooks().canSpin();
        if (QueueWheelAtStart(Lexora::FirebaseRemoteConfigController::spin_wheel_open_on_game_start().Value(), connected, canSpin))
            Call(Hooks().enqueueSpinWheel);

        co_await Engine::Tasks::Delay(kPopupWaitMs, Engine::DelayType::Realtime);
        if (!self) co_return;
        MainScreenController* queue = MainScreenController::instance().Get();
        if (!queue || queue->IsPopupQueueEmpty()) {
            ShowOtherButtons();
            if (UIManager* ui = UIManager::instance().Get()) ui->UnBlockInput();
            startDone_ = true;
            co_return;
        }
        startDone_ = true;
        co_await queue->ShowPopUpsAsync();
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kStartErrorLog, e.what());
        if (UIManager* ui = UIManager::instance().Get()) ui->UnBlockInput();
    }
}

void MainScreenManager::SetCanvasOrder(int order) {
    if (Engine::Canvas* c = canvas_.Get()) c->sortingOrder = order;
}

void MainScreenManager::SetActive(bool active) {
    if (Engine::CanvasGroup* group = canvasGroup.Get(); group && group->gameObject() != gameObject())
        group->gameObject()->SetActive(active);
}

void MainScreenManager::InitMenu() {
    if (!playButton) return;
    GameDataController* data = GameDataController::instance().Get();
    if (Engine::Text* text = scoreText.Get()) text->SetText(std::to_string(data ? data->Score : 0));
    if (PlayButton* play = playButton.Get()) play->SetPlayButton();
    if (ScreenManager::ButtonsScreenManager* buttons = ScreenManager::ButtonsScreenManager::instance().Get()) buttons->ShowShopButtons();
}

void MainScreenManager::ShowOtherButtons() {
    if (PlayButton* play = playButton.Get()) play->Show();
}

Engine::Tween MainScreenManager::Fade(float alpha, bool interactableAtEnd) {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return {};
    // A new fade replaces one still running.
    Engine::TweenManager::Kill(group);
    group->interactable = false;
    Engine::Ref<Engine::CanvasGroup> ref = canvasGroup;
    Engine::Ref<MainScreenManager> self(this);
    return Engine::TweenFade(group, alpha, GameConstants::AnimTime_250_ms).OnComplete([ref, self, interactableAtEnd] {
        Engine::CanvasGroup* g = ref.Get();
        if (!g) return;
        g->interactable = interactableAtEnd;
        g->blocksRaycasts = interactableAtEnd;
        MainScreenManager* home = self.Get();
        if (!home) return;
        if (interactableAtEnd) home->ShowOtherButtons();
        else home->SetActive(false);
    });
}

void MainScreenManager::HideScreen() {
    ++hideCount_;
    shown_ = false;
    (void)Fade(0, false);
}

void MainScreenManager::ShowScreen() {
    Engine::Log::Info(kShowingScreenLog);
    ++showCount_;
    shown_ = true;
    InitMenu();
    SetActive(true);
    if (GameObject* background = backgroundObject.Get()) background->SetActive(true);
    (void)Fade(1, true);
}

Engine::Task<void> MainScreenManager::ShowScreenAsync() {
    Engine::Log::Info(kShowingScreenLog);
    ++showCount_;
    shown_ = true;
    InitMenu();
    SetActive(true);
    if (GameObject* background = backgroundObject.Get()) background->SetActive(true);
    Engine::Tween fade = Fade(1, true);
    co_await Engine::AwaitCompletion(fade);
}

void MainScreenManager::OpenScreen() {
    if (UIManager* ui = UIManager::instance().Get()) ui->ClearAllNavigationStacks();
    InitMenu();
    StartCoroutine(OpenRoutine());
}

Engine::Routine MainScreenManager::OpenRoutine() {
    co_await Engine::NextFrame{};
    SetCanvasOrder(GameConstants::TopOrder - 1);
    SetActive(true);
    shown_ = true;
    if (GameObject* background = backgroundObject.Get()) background->SetActive(true);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::TweenManager::Kill(group);
        group->interactable = true;
        group->blocksRaycasts = true;
        (void)Engine::TweenFade(group, 1, GameConstants::AnimTime_500_ms);
    }
    ShowOtherButtons();
    co_await Engine::WaitForSeconds{1};
}

void MainScreenManager::CloseScreen() { StartCoroutine(CloseRoutine()); }

Engine::Routine MainScreenManager::CloseRoutine() {
    co_await Engine::NextFrame{};
    shown_ = false;
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) co_return;
    Engine::TweenManager::Kill(group);
    group->interactable = false;
    group->blocksRaycasts = false;
    Engine::Ref<MainScreenManager> self(this);
    (void)Engine::TweenFade(group, 0, GameConstants::AnimTime_250_ms).OnComplete([self] {
        MainScreenManager* home = self.Get();
        if (!home) return;
        if (GameObject* background = home->backgroundObject.Get()) background->SetActive(false);
        home->SetCanvasOrder(home->canvasSortingOrder_);
        home->SetActive(false);
    });
}

// --- content ---

void AddMainScreenManager(GameObject* object) {
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>("HomeCanvas");
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = 1;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;

    GameObject* background = Home::Stretched("Background", root, {0, 0}, {0, 0});
    background->AddComponent<Engine::Image>()->color = Home::Palette::Backdrop;
    Engine::Image* sky = Home::AddSkyBackground(background);

    GameObject* title = Home::Anchored("GameTitle", root, {0.5f, 1}, {0.5f, 1}, {900, 220}, {0, -330});
    auto* titleImage = title->AddComponent<Engine::Image>();
    titleImage->color = {1, 1, 1, 0};
    Engine::Text* titleText = Home::AddLabel(Home::Stretched("Label", title, {0, 0}, {0, 0}), "LEXORA", 150, Home::Palette::Title);
    (void)titleText;

    GameObject* scoreFrame = Home::Anchored("ScoreContainer", root, {0.5f, 1}, {0.5f, 1}, {360, 100}, {0, -520});
    auto* scoreImage = scoreFrame->AddComponent<Engine::Image>();
    scoreImage->sprite = Home::Art::Pill;
    scoreImage->color = Home::Palette::SecondaryButton;
    Engine::Text* score = Home::AddLabel(Home::Stretched("Score", scoreFrame, {0, 0}, {0, 0}), "0", 56, Home::Palette::TextOnDark);

    // The play button is the last child: it draws over the rest of the screen.
    GameObject* play = Home::Anchored("PlayButton", root, {0.5f, 0}, {0.5f, 0}, {620, 190}, {0, 420});
    play->SetActive(false);
    auto* playImage = play->AddComponent<Engine::Image>();
    playImage->sprite = Home::Art::Pill;
    playImage->color = Home::Palette::PrimaryButton;
    auto* playButton = play->AddComponent<Engine::Button>();
    Engine::Text* level = Home::AddLabel(Home::Stretched("Label", play, {0, 0}, {0, 0}), "Level 1", 80, Home::Palette::TextOnDark);
    auto* playComponent = play->AddComponent<PlayButton>();
    playComponent->button = playButton;
    playComponent->background = playImage;
    playComponent->levelText = level;

    bool active = object->ActiveSelf();
    object->SetActive(false);
    auto* manager = object->AddComponent<MainScreenManager>();
    manager->canvasGroup = group;
    manager->backgroundObject = background;
    manager->backgroundImage = sky;
    manager->scoreText = score;
    manager->gameTitle = titleImage;
    manager->playButton = playComponent;
    object->SetActive(active);
}

}  // namespace Manager
