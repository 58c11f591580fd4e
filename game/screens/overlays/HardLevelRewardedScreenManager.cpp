/*
 * Runs the hard-level offer as a chain of coroutines: the card slides in, a rewarded ad is played,
 * the gift is shown and collected, and the card slides out. DecideAndOpenScreen gathers the
 * conditions and leads to OpenScreen; a rewarded ad starts RewardRoutine, which itself ends in
 * CloseScreen. The grid and the plate are held through one shared boardHold_, taken when the card
 * slides in and given back when it has slid out. The installed services are optional and are
 * tested before they are called. The builder at the end makes the canvas and hands its parts to
 * the manager.
 */
#include "game/screens/overlays/HardLevelRewardedScreenManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/ads/core/MyAdManager.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/plate/PlateSystem.h"
#include "game/core/data/GameConstants.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/rewards/items/GiftItemController.h"
#include "game/screens/MainCanvasScreen.h"
#include "game/screens/SlidingCard.h"
#include "game/screens/home/HomeArt.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

namespace ScreenManager {
namespace {

Engine::WorldLocal<HardLevelRewardedScreenManager::Services> s_services;

// OpenScreen registers this action and CloseScreen removes it; building it in one place keeps the
// two naming the same screen and method.
Manager::BackAction CloseAction(HardLevelRewardedScreenManager* screen) {
    return Manager::BackAction::Bind(screen, &HardLevelRewardedScreenManager::CloseScreen, "CloseScreen");
}

// Read again at each call, so a changed screen height is picked up. With a height of 1920 the card
// waits at y = 1920.
float ParkedY() { return static_cast<float>(Engine::Screen::Height()); }

}  // namespace

HardLevelRewardedScreenManager::Services& HardLevelRewardedScreenManager::Hooks() { return *s_services; }

bool HardLevelRewardedScreenManager::ShouldOpen(bool hardLevel, bool rewardedAdReady, bool boosterUsable) {
    return hardLevel && rewardedAdReady && boosterUsable;
}

void HardLevelRewardedScreenManager::Awake() {
    SingletonBehaviour::Awake();
    card_.NoteCanvas(canvasGroup.Get());
}

// Leaves the offer invisible until it is opened. The canvas built below is a separate object from
// the manager's, so switching it off leaves the manager's own object on for its coroutines.
void HardLevelRewardedScreenManager::Start() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        if (Engine::RectTransform* panel = innerPanel.Get()) panel->SetAnchoredPosition({0, ParkedY()});
        group->gameObject()->SetActive(false);
    }
    StartCoroutine(WireButtons());
}

// The listeners go on one frame after Start, so a click before that does nothing. A missing button
// is skipped.
Engine::Routine HardLevelRewardedScreenManager::WireButtons() {
    co_await Engine::NextFrame{};
    if (Engine::Button* watch = watchButton.Get())
        watch->onClick.AddListener(Engine::Action::Named(this, "OnClickWatchButton", [this] { OnClickWatchButton(); }));
    if (Engine::Button* close = closeButton.Get())
        close->onClick.AddListener(Engine::Action::Named(this, "CloseScreen", [this] { CloseScreen(); }));
}

// A missing part counts as a no: without a puzzle the level is not hard, and without the installed
// function the booster is not usable. All three values are worked out before ShouldOpen is called,
// so the ad is asked about on an easy level too.
void HardLevelRewardedScreenManager::DecideAndOpenScreen() {
    PuzzleMetaData* puzzle = PuzzleMetaData::instance().Get();
    const auto& usable = Hooks().isBoosterUsableForHardLevelPopUp;
    if (ShouldOpen(puzzle && puzzle->IsPuzzleHard(false), MyAdManager::IsRewardedAdReady(), usable && usable())) OpenScreen();
}

// IsOpen answers true from here on, before the card is on screen; the board is held only later, in
// OpenRoutine.
void HardLevelRewardedScreenManager::OpenScreen() {
    Manager::UIManager::instance()->AddToBackButtonStack(CloseAction(this), Manager::MenuType::HardLevelRewardedScreen);
    if (Hooks().hideDictionaryButton) Hooks().hideDictionaryButton();
    open_ = true;
    StartCoroutine(OpenRoutine());
}

Engine::Routine HardLevelRewardedScreenManager::OpenRoutine() {
    // A granted reward leaves the button disabled, so each opening has to enable it again.
    if (Engine::Button* watch = watchButton.Get()) watch->SetInteractable(true);
    GridSystem* grid = GridSystem::instance().Get();
    // Without a grid the offer falls back to 2 parachutes. The gift is set up with this same
    // number.
    offered_ = grid ? grid->GetMultipleRandomBoosterCount() : 2;
    if (ParachuteGiftController* gift = parachuteGiftController.Get()) {
        gift->ResetGift();
        gift->Init(offered_);
    }
    co_await Engine::WaitForSeconds{0.01f};
    // If the card does not slide in, the routine ends before the board is held, so no hold is left
    // behind.
    if (!card_.SlideIn(canvasGroup.Get(), innerPanel.Get(), GameConstants::PopUpOrder)) co_return;
    if (grid) grid->DisableClick(boardHold_);
    if (PlateSystem* plate = PlateSystem::instance().Get()) plate->BlockPlate(boardHold_);
}

void HardLevelRewardedScreenManager::OnClickWatchButton() {
    // The ad's answer may come after the screen was destroyed, so the callback keeps a Ref and
    // gives up when it is empty.
    Engine::Ref<HardLevelRewardedScreenManager> self(this);
    MyAdManager::ShowRewardedAd([self](bool rewarded) {
        HardLevelRewardedScreenManager* screen = self.Get();
        if (!screen) return;
        // After a reward the button stays disabled, so another click while the gift plays does
        // nothing.
        if (Engine::Button* watch = screen->watchButton.Get()) watch->SetInteractable(false);
        if (rewarded) {
            screen->StartCoroutine(screen->RewardRoutine());
            FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_ad_rewarded_hard_level_start);
            return;
        }
        // No reward: the player may try again.
        Engine::Log::InfoF(kNotRewardedLog, "False");
        if (Engine::Button* watch = screen->watchButton.Get()) watch->SetInteractable(true);
    });
}

// The gift is shown for 1.25 s, then collected with 1.5 s left for that, so the closing starts
// 2.75 s after the routine began.
Engine::Routine HardLevelRewardedScreenManager::RewardRoutine() {
    if (Engine::GameObject* panel = giftGrantPanel.Get()) panel->SetActive(true);
    if (ParachuteGiftController* gift = parachuteGiftController.Get()) gift->Show();
    co_await Engine::WaitForSeconds{1.25f};
    if (ParachuteGiftController* gift = parachuteGiftController.Get()) gift->Collect(false);
    co_await Engine::WaitForSeconds{1.5f};
    if (Engine::GameObject* panel = giftGrantPanel.Get()) panel->SetActive(false);
    CloseScreen();
    // This has to follow Collect, because it drops the parachutes granted there. CloseRoutine
    // waits a frame before it slides the card, so the board's hold is not yet released when this
    // runs.
    if (Hooks().checkAndUseBooster) Hooks().checkAndUseBooster();
}

// The close button, the back key and the end of RewardRoutine all come here. IsOpen turns false at
// once, although the card has still to slide out.
void HardLevelRewardedScreenManager::CloseScreen() {
    Manager::UIManager::instance()->RemoveFromBackButtonStack(CloseAction(this), false);
    PlaySwipe();
    open_ = false;
    StartCoroutine(CloseRoutine());
}

Engine::Routine HardLevelRewardedScreenManager::CloseRoutine() {
    co_await Engine::NextFrame{};
    Engine::Ref<HardLevelRewardedScreenManager> self(this);
    // The board is released in the slide's end callback, not before, so it stays blocked while the
    // card is moving. Both releases must pass the same boardHold_ that OpenRoutine used.
    card_.SlideOut(canvasGroup.Get(), innerPanel.Get(), ParkedY(), [self] {
        HardLevelRewardedScreenManager* screen = self.Get();
        if (!screen) return;
        screen->card_.PutAway(screen->canvasGroup.Get());
        if (GridSystem* grid = GridSystem::instance().Get()) grid->EnableClick(screen->boardHold_);
        if (PlateSystem* plate = PlateSystem::instance().Get()) plate->UnBlockPlate(screen->boardHold_);
    });
}

void AddHardLevelRewardedScreenManager(Engine::GameObject* object) {
    using Engine::GameObject;
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>("HardLevelRewardedCanvas");
    root->AddComponent<Engine::Canvas>()->sortingOrder = 4;
    Home::AddPhoneScaler(root);
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    Home::Stretched("Backdrop", root, {0, 0}, {0, 0})->AddComponent<Engine::Image>()->color = Home::Palette::Dim;
    // The card is created at its parked height, so it is already away from its open position
    // before Start runs.
    GameObject* panel = Home::Anchored("InnerPanel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {820, 700}, {0, ParkedY()});
    auto* card = panel->AddComponent<Engine::Image>();
    card->sprite = Home::Art::Panel;
    card->color = Home::Palette::Panel;
    GameObject* title = Home::Anchored("Title", panel, {0.5f, 1}, {0.5f, 1}, {720, 110}, {0, -90});
    Home::AddLabel(title, "", 54, Home::Palette::TextOnLight);
    title->AddComponent<LocalizedText>()->key = "hard_level_offer";
    GameObject* giftObject = Home::Anchored("ParachuteGift", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 30});
    giftObject->AddComponent<Engine::Image>()->sprite = "Gifts/Parachute.svg";
    Engine::Text* count = Home::AddLabel(Home::Anchored("Count", giftObject, {0.5f, 0}, {0.5f, 0}, {200, 60}, {0, -20}), "",
                                         48, Home::Palette::TextOnLight);
    auto* gift = giftObject->AddComponent<ParachuteGiftController>();
    gift->countText = count;
    GameObject* grant = Home::Stretched("GiftGrantPanel", panel, {0, 0}, {0, 0});
    // Off until RewardRoutine needs it, which also switches it off again before closing.
    grant->SetActive(false);
    Engine::Button* watch = Home::AddPillButton("WatchButton", panel, {0.5f, 0}, {520, 130}, {0, 120},
                                                Home::Palette::PrimaryButton, "hard_level_watch", 48);
    Engine::Button* close = Home::AddCloseButton(panel);

    // Awake already reads canvasGroup, so the references have to be in place before it runs; this
    // callback is where they are given.
    AddWired<HardLevelRewardedScreenManager>(object, [&](HardLevelRewardedScreenManager& manager) {
        manager.canvasGroup = group;
        manager.innerPanel = Home::RectOf(panel);
        manager.watchButton = watch;
        manager.closeButton = close;
        manager.giftGrantPanel = grant;
        manager.parachuteGiftController = gift;
    });
}

}  // namespace ScreenManager
