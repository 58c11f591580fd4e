/*
 * Runs two popups of the gameplay screen, the settings panel behind the gear and the game-over
 * card, and builds the objects of both. Each popup puts a close action on the UIManager's back
 * stack when it opens and takes it off when it closes, so buttons and back presses lead to the
 * same close method. The settings panel keeps no sound or music state of its own: it asks
 * SettingsScreenManager to toggle and then redraws from its fields. The game-over card leaves its
 * movement to SlidingCard and asks for the home screen once it is put away. The two Add functions
 * create the canvases and fill in the managers' references.
 */
#include "game/screens/settings/GameplaySettingsScreenManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/GameManager.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/screens/MainCanvasScreen.h"
#include "game/screens/SlidingCard.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/settings/SettingsScreenManager.h"

namespace ScreenManager {
namespace {

using Engine::GameObject;

// Opening and closing both build their action here, so the one that is removed names the same
// object, method and label as the one that was added. Changing only one side would break that
// pairing.
Manager::BackAction CloseAction(GameplaySettingsScreenManager* panel) {
    return Manager::BackAction::Bind(panel, &GameplaySettingsScreenManager::OnClose, "OnClose");
}

Manager::BackAction GameOverCloseAction(GameOverScreenManager* screen) {
    return Manager::BackAction::Bind(screen, &GameOverScreenManager::CloseScreen, "CloseScreen");
}

// A button that is not set is skipped, so a manager can be used with only part of its controls
// wired. The owner and name are attached to the listener along with the call.
void Bind(const Engine::Ref<Engine::Button>& button, Engine::Behaviour* owner, const char* name, std::function<void()> call) {
    if (Engine::Button* b = button.Get()) b->onClick.AddListener(Engine::Action::Named(owner, name, std::move(call)));
}

// The close buttons go through the back stack instead of calling OnClose directly. A tap on them
// thus does what a back press does and runs the action OnOpen has put there.
void RunTopBackAction() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->OnBackPressed();
}

// One toggle's look from the settings screen's pictures.
void Refresh(Engine::Image* background, Engine::Image* icon, bool on, const std::string& iconOn, const std::string& iconOff) {
    SettingsScreenManager* settings = SettingsScreenManager::instance().Get();
    // The background's pictures belong to the settings screen, so it stays as it is when that
    // screen is absent. The icon's pictures arrive as arguments and need no such test.
    if (background && settings) background->sprite = on ? settings->ButtonBGOn : settings->ButtonBGOff;
    if (!icon) return;
    icon->sprite = on ? iconOn : iconOff;
    // Quick taps can start a new fade before the last has ended; the old one is dropped so that
    // the two do not pull the icon towards different opacities.
    Engine::TweenManager::Kill(icon);
    (void)Engine::TweenFade(icon, on ? 1.f : GameplaySettingsScreenManager::kOffOpacity, GameplaySettingsScreenManager::kToggleFadeSeconds);
}

}  // namespace

// --- gameplay settings ---

void GameplaySettingsScreenManager::Awake() {
    SingletonBehaviour::Awake();
    Bind(soundButton, this, "OnClickSoundButton", [this] { OnClickSoundButton(); });
    Bind(musicButton, this, "OnClickMusicButton", [this] { OnClickMusicButton(); });
    Bind(settingsButton, this, "OnOpen", [this] { OnOpen(); });
    Bind(closeButton, this, "OnClickBackButton", &RunTopBackAction);
    Bind(closeButtonWholePanel, this, "OnClickBackButton", &RunTopBackAction);
    Bind(homeButton, this, "OnHomeButtonClicked", [this] { OnHomeButtonClicked(); });
    // Only the panel's group is hidden here. The gear lies outside it and is controlled by Update.
    if (Engine::CanvasGroup* group = panelGroup.Get()) {
        group->alpha = 0;
        group->gameObject()->SetActive(false);
    }
}

// The gear shows only on the gameplay screen.
void GameplaySettingsScreenManager::Update() {
    Engine::Button* gear = settingsButton.Get();
    if (!gear) return;
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    // Without a UIManager this is false, so the gear is hidden rather than left in its last state.
    const bool inLevel = ui && ui->ActiveMenu() == Manager::MenuType::Gameplay;
    // Runs every frame, so the object is switched only when its state differs from the wanted one.
    if (gear->gameObject()->ActiveSelf() != inLevel) gear->gameObject()->SetActive(inLevel);
}

void GameplaySettingsScreenManager::OnOpen() {
    // The UIManager must exist by now, since its reference is used without a test. The same holds
    // for closing and for the home button.
    Manager::UIManager::instance()->AddToBackButtonStack(CloseAction(this), Manager::MenuType::GameplaySettingsScreen);
    Manager::CallNeighbourIfPresent(Manager::Neighbours().disableShopButtons);
    Manager::SetBoardInputBlocked(boardHold_, true);
    // Puts the three buttons back to full size, so a scale left over from earlier use does not
    // carry into this opening.
    for (const auto* b : {&soundButton, &musicButton, &homeButton})
        if (Engine::Button* button = b->Get()) button->transform()->localScale = {1, 1, 1};
    // Done before the panel appears: sound or music may have been changed elsewhere since the last
    // opening, and the toggles must show the current values.
    InitButtons();
    Show(true);
}

// Undoes OnOpen step by step: the back entry, the shop buttons, the board hold and the panel. A
// step added to one method needs its counterpart in the other.
void GameplaySettingsScreenManager::OnClose() {
    Manager::UIManager::instance()->RemoveFromBackButtonStack(CloseAction(this), false);
    Manager::CallNeighbourIfPresent(Manager::Neighbours().enableShopButtons);
    Manager::SetBoardInputBlocked(boardHold_, false);
    Show(false);
}

void GameplaySettingsScreenManager::OnHomeButtonClicked() {
    Manager::UIManager::instance()->RemoveFromBackButtonStack(CloseAction(this), false);
    Manager::CallNeighbourIfPresent(Manager::Neighbours().enableShopButtons);
    Show(false);
    // Leaving the level takes care of the plate and the grid.
    Manager::GameManager* game = Manager::GameManager::instance().Get();
    // Without a GameManager the panel has still closed, but no level is left.
    if (!game) return;
    PuzzleMetaData* puzzle = PuzzleMetaData::instance().Get();
    // A daily puzzle has its own way out. Any other type, and also missing puzzle data, takes the
    // ordinary one.
    if (puzzle && puzzle->CurrentPuzzleType == PuzzleType::DailyPuzzle) game->OnBackButtonClickedFromDailyPuzzleGamePlay();
    else game->OnBackButtonClicked();
}

void GameplaySettingsScreenManager::OnClickSoundButton() {
    // The settings screen owns the flag, so it does the switching and the button is then redrawn
    // from the new value. If that screen is absent, neither call changes anything.
    if (SettingsScreenManager* settings = SettingsScreenManager::instance().Get()) settings->ToggleSound();
    RefreshSound();
}

void GameplaySettingsScreenManager::OnClickMusicButton() {
    if (SettingsScreenManager* settings = SettingsScreenManager::instance().Get()) settings->ToggleMusic();
    RefreshMusic();
}

void GameplaySettingsScreenManager::InitButtons() {
    RefreshSound();
    RefreshMusic();
}

void GameplaySettingsScreenManager::RefreshSound() {
    SettingsScreenManager* settings = SettingsScreenManager::instance().Get();
    if (!settings) return;
    Refresh(soundButtonBgImage.Get(), soundButtonIconImage.Get(), settings->Sound, settings->SoundOn, settings->SoundOff);
}

void GameplaySettingsScreenManager::RefreshMusic() {
    SettingsScreenManager* settings = SettingsScreenManager::instance().Get();
    if (!settings) return;
    Refresh(musicButtonBgImage.Get(), musicButtonIconImage.Get(), settings->Music, settings->MusicOn, settings->MusicOff);
}

// The panel's own open and close: a fade with the panel growing in or shrinking away.
void GameplaySettingsScreenManager::Show(bool shown) {
    // Set before any early return and before the tweens start, because the closing callback reads
    // it to learn whether the panel has been opened again.
    open_ = shown;
    Engine::CanvasGroup* group = panelGroup.Get();
    if (!group) return;
    Engine::TweenManager::Kill(group);
    if (shown) {
        group->gameObject()->SetActive(true);
        group->blocksRaycasts = true;
        if (Engine::RectTransform* p = panel.Get()) {
            // Each opening starts from 0.8 of full size, whatever scale the panel had, and OutBack
            // carries it slightly past 1 before it settles. Closing animates only the alpha and
            // leaves the scale alone.
            p->localScale = {0.8f, 0.8f, 1};
            Engine::TweenManager::Kill(p);
            Engine::TweenScale(p, 1.f, kPanelSeconds).SetEase(Engine::Ease::OutBack);
        }
        (void)Engine::TweenFade(group, 1, kPanelSeconds);
        return;
    }
    // Taps are refused from the first moment of the fade, so a button on a vanishing panel cannot
    // be pressed.
    group->blocksRaycasts = false;
    Engine::Ref<GameplaySettingsScreenManager> self(this);
    Engine::TweenFade(group, 0, kPanelSeconds).OnComplete([self] {
        GameplaySettingsScreenManager* m = self.Get();
        // If the panel was opened again in the meantime, switching the group off here would hide
        // it while open_ is true.
        if (m && !m->open_)
            if (Engine::CanvasGroup* g = m->panelGroup.Get()) g->gameObject()->SetActive(false);
    });
}

// --- game over ---

void GameOverScreenManager::Awake() {
    SingletonBehaviour::Awake();
    // The OK button calls CloseScreen itself, and the back stack reaches the same method through
    // GameOverCloseAction.
    Bind(okButton, this, "CloseScreen", [this] { CloseScreen(); });
    card_.NoteCanvas(canvasGroup.Get());
}

void GameOverScreenManager::Start() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->gameObject()->SetActive(false);
    }
}

void GameOverScreenManager::OpenScreen(float delay) {
    // The back entry is added at once, while the card slides in only after `delay` seconds.
    Manager::UIManager::instance()->AddToBackButtonStack(GameOverCloseAction(this), Manager::MenuType::GameOverScreen);
    StartCoroutine(OpenRoutine(delay));
}

Engine::Routine GameOverScreenManager::OpenRoutine(float delay) {
    co_await Engine::WaitForSeconds{delay};
    card_.SlideIn(canvasGroup.Get(), innerPanel.Get(), GameConstants::PopUpOrder);
}

void GameOverScreenManager::CloseScreen() {
    // The entry is taken off here for both ways of closing, so a tap on OK does not leave a stale
    // action on the stack.
    Manager::UIManager::instance()->RemoveFromBackButtonStack(GameOverCloseAction(this), false);
    PlaySwipe();
    StartCoroutine(CloseRoutine());
}

Engine::Routine GameOverScreenManager::CloseRoutine() {
    // The slide starts one frame after the call, while the swipe sound has already been requested.
    co_await Engine::NextFrame{};
    Engine::Ref<GameOverScreenManager> self(this);
    // The distance is one screen height, the same height at which the panel is created. The
    // callback holds a reference to the screen: if that is gone, it neither puts the card away nor
    // asks for the home screen.
    card_.SlideOut(canvasGroup.Get(), innerPanel.Get(), static_cast<float>(Engine::Screen::Height()), [self] {
        GameOverScreenManager* screen = self.Get();
        if (!screen) return;
        screen->card_.PutAway(screen->canvasGroup.Get());
        Manager::CallNeighbourIfPresent(Manager::Neighbours().showHomeScreen);
    });
}

// --- content ---

namespace {

// Carries the three components of a toggle from MakeToggle to the wiring code. The pointers are
// borrowed; the components belong to their game objects.
struct ToggleParts {
    Engine::Button* button;
    Engine::Image* background;
    Engine::Image* icon;
};

ToggleParts MakeToggle(const char* name, GameObject* parent, Engine::Vector2 position) {
    GameObject* object = Home::Anchored(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {170, 170}, position);
    auto* background = object->AddComponent<Engine::Image>();
    background->sprite = Home::Art::SettingsOn;
    auto* button = object->AddComponent<Engine::Button>();
    // An inset of 28 on every side of the 170-unit button leaves an icon of 114 by 114. Its
    // picture is not set here; it comes from Refresh when the panel opens.
    GameObject* iconObject = Home::Stretched("Icon", object, {28, 28}, {-28, -28});
    auto* icon = iconObject->AddComponent<Engine::Image>();
    // The icon lies on top of the button's background, and as a raycast target it would be the one
    // hit by taps in the middle.
    icon->raycastTarget = false;
    return {button, background, icon};
}

// Makes a separate root canvas, so each popup has a sorting order of its own.
GameObject* MakeCanvas(const char* name, int order) {
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>(name);
    root->AddComponent<Engine::Canvas>()->sortingOrder = order;
    Home::AddPhoneScaler(root);
    return root;
}

}  // namespace

void AddGameplaySettingsScreenManager(GameObject* object) {
    // One step below PopUpOrder, the order the game-over card is given when it slides in, so that
    // card lies above the gear and the settings panel.
    GameObject* root = MakeCanvas("GameplaySettingsCanvas", GameConstants::PopUpOrder - 1);
    // Top right: the currency bar holds the top left corner during a level.
    GameObject* gear = Home::Anchored("SettingsButton", root, {1, 1}, {1, 1}, {120, 120}, {-90, -110});
    auto* gearImage = gear->AddComponent<Engine::Image>();
    gearImage->sprite = Home::Art::Round;
    gearImage->color = Home::Palette::SecondaryButton;
    auto* gearButton = gear->AddComponent<Engine::Button>();
    Home::Stretched("Icon", gear, {22, 22}, {-22, -18})->AddComponent<Engine::Image>()->sprite = Home::Art::Gear;
    // Stays off until Update first finds the gameplay menu active, so the gear does not flash up
    // on other screens.
    gear->SetActive(false);

    GameObject* cover = Home::Stretched("Panel", root, {0, 0}, {0, 0});
    auto* group = cover->AddComponent<Engine::CanvasGroup>();
    cover->AddComponent<Engine::Image>()->color = Home::Palette::Dim;
    // The whole dimmed cover is a button, which makes a tap beside the card close the panel.
    auto* wholePanel = cover->AddComponent<Engine::Button>();
    GameObject* panel = Home::Anchored("InnerPanel", cover, {0.5f, 0.5f}, {0.5f, 0.5f}, {760, 640}, {0, 80});
    auto* card = panel->AddComponent<Engine::Image>();
    card->sprite = Home::Art::Panel;
    card->color = Home::Palette::Panel;
    panel->AddComponent<Engine::Button>();  // a tap on the card itself is no tap around it
    GameObject* title = Home::Anchored("Title", panel, {0.5f, 1}, {0.5f, 1}, {600, 110}, {0, -80});
    Home::AddLabel(title, "", 58, Home::Palette::TextOnLight);
    title->AddComponent<LocalizedText>()->key = "settings_title";
    // Both toggles are 170 wide and centred 130 to either side of the middle, so they span -215 to
    // -45 and 45 to 215. That leaves a gap of 90 between them, well inside the 760-unit card.
    const ToggleParts sound = MakeToggle("SoundButton", panel, {-130, 20});
    const ToggleParts music = MakeToggle("MusicButton", panel, {130, 20});
    Engine::Button* homeButton = Home::AddPillButton("HomeButton", panel, {0.5f, 0}, {480, 130}, {0, 110},
                                                     Home::Palette::PrimaryButton, "gameplay_settings_home", 52);
    Engine::Button* closeButton = Home::AddCloseButton(panel);

    // The lambda captures this function's locals by reference, so it is valid only until the
    // function returns. The manager sits on `object`, apart from the canvas, and its Update can
    // run while the gear and the panel are inactive.
    AddWired<GameplaySettingsScreenManager>(object, [&](GameplaySettingsScreenManager& manager) {
        manager.panelGroup = group;
        manager.panel = Home::RectOf(panel);
        manager.soundButton = sound.button;
        manager.soundButtonBgImage = sound.background;
        manager.soundButtonIconImage = sound.icon;
        manager.musicButton = music.button;
        manager.musicButtonBgImage = music.background;
        manager.musicButtonIconImage = music.icon;
        manager.homeButton = homeButton;
        manager.settingsButton = gearButton;
        manager.closeButton = closeButton;
        manager.closeButtonWholePanel = wholePanel;
    });
}

void AddGameOverScreenManager(GameObject* object) {
    GameObject* root = MakeCanvas("GameOverCanvas", 4);
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    Home::Stretched("Backdrop", root, {0, 0}, {0, 0})->AddComponent<Engine::Image>()->color = Home::Palette::Dim;
    GameObject* panel = Home::Anchored("InnerPanel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 620},
                                       {0, static_cast<float>(Engine::Screen::Height())});
    auto* card = panel->AddComponent<Engine::Image>();
    card->sprite = Home::Art::Panel;
    card->color = Home::Palette::Panel;
    GameObject* info = Home::Anchored("Info", panel, {0.5f, 1}, {0.5f, 1}, {700, 260}, {0, -190});
    Home::AddLabel(info, "", 50, Home::Palette::TextOnLight);
    info->AddComponent<LocalizedText>()->key = "game_over_info";
    GameObject* ok = Home::Anchored("OkButton", panel, {0.5f, 0}, {0.5f, 0}, {420, 130}, {0, 110});
    auto* okImage = ok->AddComponent<Engine::Image>();
    okImage->sprite = Home::Art::Pill;
    okImage->color = Home::Palette::PrimaryButton;
    auto* okButton = ok->AddComponent<Engine::Button>();
    // This label is fixed text, whereas the message above it is given a localization key.
    Home::AddLabel(Home::Stretched("Label", ok, {0, 0}, {0, 0}), "OK", 56, Home::Palette::TextOnDark);

    AddWired<GameOverScreenManager>(object, [&](GameOverScreenManager& manager) {
        manager.canvasGroup = group;
        manager.innerPanel = Home::RectOf(panel);
        manager.okButton = okButton;
    });
}

}  // namespace ScreenManager
