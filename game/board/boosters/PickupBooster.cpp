/*
 * Runs the hammer. A tap that cannot be paid goes to the shop; another opens a mode in which the
 * grid highlights tiles to choose from. Opening and closing that mode charges nothing: OnHitPlayed
 * passes the chosen tile to one of two hammers, and its blow calls ChargeAndReveal, which pays and
 * stores the letter in one transaction before showing it. Opening adds a back key entry, blocks
 * the plate and hides the gameplay buttons, and both ClosePickupBoosterPanel forms undo this, with
 * panelOpen_ keeping it from being done twice.
 */
#include "game/board/boosters/PickupBooster.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/boosters/BoosterRules.h"
#include "game/board/boosters/BoosterServices.h"
#include "game/board/boosters/CountedBooster.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/grid/PuzzleTile2D.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/PlateSystem.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/EconomyController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/grants/KillPoints.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"

namespace Booster {

using Engine::PlayerPrefs;
using Engine::Vector3;

namespace {

constexpr float kHandScale = 1.25f;

void SetDimPanel(Engine::SpriteRenderer* panel, bool shown) {
    if (!panel) return;
    // Shown it lies on the board's layer just behind the tiles; hidden it goes back to the
    // floating layer.
    panel->sortingLayerName = std::string(shown ? GameConstants::LAYER_PLATE_AND_GRID : GameConstants::LAYER_FLOATINGS);
    panel->sortingOrder = shown ? -1 : 30;
    panel->gameObject()->SetActive(shown);
}

// Built in one place so that the entry added on opening and the one removed on closing are the
// same action. The cast picks the overload that takes no tile.
Manager::BackAction CloseAction(PickupBooster* booster) {
    return Manager::BackAction::Bind(booster, static_cast<void (PickupBooster::*)()>(&PickupBooster::ClosePickupBoosterPanel),
                                    PickupBooster::kCloseName);
}

// The hand pointer is placed in screen pixels while tiles have world positions, so a tile's place
// is converted before the hand is sent there.
Engine::Vector2 ScreenPoint(Vector3 world) {
    Engine::Camera* camera = Engine::Camera::main();
    Vector3 s = camera ? camera->WorldToScreenPoint(world) : world;
    return {s.x, s.y};
}

}  // namespace

// --- the hammers ---

void HammerController::OnHitPlayed(PuzzleTile2D* puzzleTile2D, bool isRight) {
    if (!puzzleTile2D) return;
    puzzleTile2D->ReleaseTileType(false);
    const Vector3 at = puzzleTile2D->transform()->Position();
    transform()->SetPosition({at.x + (isRight ? kSideOffset : -kSideOffset), at.y + kHeightOffset, at.z});
    gameObject()->SetActive(true);
    if (swing_) swing_.Kill();
    Engine::Ref<PuzzleTile2D> tile(puzzleTile2D);
    // The right-hand hammer (right of the tile) swings to the left, the other to the right.
    const float lift = isRight ? -kSwingAngle : kSwingAngle;
    // The hammer starts at the opposite angle and turns through zero to lift, so the whole sweep
    // is twice kSwingAngle.
    transform()->localRotationZ = -lift;
    swing_ = Engine::Sequence::Create();
    swing_.Append(Engine::TweenLocalRotate(transform(), lift, kBlowAt).SetEase(Engine::Ease::InBack));
    // The charge belongs to the blow, at kBlowAt, and not to the tap. Without a booster instance
    // the tile is only animated and nothing is charged.
    swing_.AppendCallback([tile] {
        PuzzleTile2D* t = tile.Get();
        if (PickupBooster* booster = PickupBooster::instance().Get()) booster->ChargeAndReveal(t);
        else if (t) t->AnimateForHammerBooster();
    });
    swing_.AppendInterval(GameConstants::AnimTime_500_ms);
    Engine::Ref<HammerController> self(this);
    swing_.AppendCallback([self] {
        if (HammerController* hammer = self.Get()) hammer->gameObject()->SetActive(false);
    });
    swing_.SetLink(this);
    // Kept apart from the swing and not linked to the hammer, so the button comes back even if the
    // swing is cut short.
    Engine::Tween::DelayedCall(PickupBooster::kButtonBackAfter, [] {
        if (PickupBooster* booster = PickupBooster::instance().Get()) booster->EnableButton();
    });
}

// --- the booster ---

void PickupBooster::Awake() {
    SingletonBehaviour::Awake();
    WireButton(this, &PickupBooster::OnClick);
}

void PickupBooster::Start() {
    StartHidden(this);
    // Nothing is running yet; this hides the hand pointer until it is needed.
    StopTutorial();
    TutorialIndex = Lexora::FirebaseRemoteConfigController::pick_up_booster_first_appear_level().Value();
    priceToken_ = FollowPrices(this);
    auto economy = Lexora::Economy::EconomyController::instance();
    // The subscription reports only later prices, so the current one is read once here, with 100
    // when there is no economy instance.
    UpdateBoosterCost(economy ? economy->HintPrice() : 100);
    LoadFreeCount();
    // UpdateBoosterCost has already drawn the badges, but before the free count was loaded.
    SetBoosterAppearance();
}

void PickupBooster::LoadFreeCount() {
    // A count under the old key wins and is moved once. Without the delete, each start would copy
    // it again and bring back spent uses: 4 moved and one used leaves 3, and the next start must
    // read that 3. The initial count applies only when neither key is stored.
    if (PlayerPrefs::HasKey(kOldFreeCountKey)) {
        FreeBoosterCount = PlayerPrefs::GetInt(kOldFreeCountKey, 0);
        PlayerPrefs::SetInt(kFreeCountKey, FreeBoosterCount);
        PlayerPrefs::DeleteKey(kOldFreeCountKey);
    } else {
        FreeBoosterCount = PlayerPrefs::GetInt(kFreeCountKey, m_InitialFreeBoosterCount);
    }
}

void PickupBooster::SetBoosterAppearance() { ShowBadges(parts, FreeBoosterCount, BoosterCost); }

void PickupBooster::UpdateBoosterCost(int hintPrice) {
    BoosterCost = BoosterRules::HammerPrice(hintPriceMultiplier, hintPrice);
    SetBoosterAppearance();
}

void PickupBooster::OnNewPriceSet(int hintPrice, int) { UpdateBoosterCost(hintPrice); }

void PickupBooster::SaveFreeBoosterCount() {
    PlayerPrefs::SetInt(kFreeCountKey, FreeBoosterCount);
    SetBoosterAppearance();
}

void PickupBooster::SaveFreeBoosterCount(int boosterCount) {
    FreeBoosterCount = boosterCount;
    SaveFreeBoosterCount();
}

void PickupBooster::Show() {
    // Read again on each show, so a changed remote value takes effect; SlideIn compares the level
    // with it and so has to come second.
    FirstAppearIndex = Lexora::FirebaseRemoteConfigController::pick_up_booster_first_appear_level().Value();
    SlideIn(this, &PickupBooster::AfterShown);
}

void PickupBooster::AfterShown() {
    if (!TutorialDue(TutorialIndex, kTutorialKey)) return;
    // Stored before the overlay opens, so a tutorial that is cut short does not come back.
    PlayerPrefs::SetInt(kTutorialKey, 1);
    OpenTutorial(parts, kTutorialTextKey);
}

void PickupBooster::Hide() { SlideTo(parts.rectTransform.Get(), hidePosition); }

void PickupBooster::OnClick() {
    // The open mode is tested first: a tap during it must neither reach the shop nor open the mode
    // again.
    if (panelOpen_ || SentToShop(FreeBoosterCount, BoosterCost)) return;
    OpenBooster();
}

void PickupBooster::OpenBooster() {
    panelOpen_ = true;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) {
        ui->AddToBackButtonStack(CloseAction(this), Manager::MenuType::PickUpBoosterScreen);
    }
    if (PlateSystem* plate = PlateSystem::instance().Get()) plate->BlockPlate(hold);

    Engine::CanvasGroup* popup = PickUpPanelInfoPopup.Get();
    // Starts transparent, since the fade further down begins only after a delay.
    if (popup) popup->alpha = 0;
    LocalizedText::Bind(PickUpPanelInfoText.Get(), kSelectInfoKey);

    Engine::Button* close = PickUpPanelCloseButton.Get();
    Engine::RectTransform* self = parts.rectTransform.Get();
    if (close && self) {
        auto* closeRect = static_cast<Engine::RectTransform*>(close->transform());
        // The close button takes the size and place of the booster's own button, so a second tap
        // on the same spot leaves the mode.
        closeRect->SetSizeDelta(self->Size());
        closeRect->transform()->SetPosition(self->Position());
        // The mode opens many times with the same button; without this, each opening would add one
        // more close listener.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener(Engine::Action::Bind(this, static_cast<void (PickupBooster::*)()>(&PickupBooster::ClosePickupBoosterPanel)));
    }
    if (Engine::GameObject* panel = PickUpPanel.Get()) panel->SetActive(true);
    SetDimPanel(BlackPanel.Get(), true);
    const std::string clip = hammerPopClip;
    Engine::Tween::DelayedCall(GameConstants::AnimTime_500_ms, [clip] {
        if (!clip.empty()) Engine::AudioEngine::Instance().PlayOneShot(clip, 1);
    }).SetLink(this);

    if (popup && close) {
        Engine::Transform* popupTransform = popup->transform();
        const Vector3 closeAt = close->transform()->Position();
        // The text starts kPopupLift above the close button and settles at its height while it
        // fades in.
        popupTransform->SetPosition({closeAt.x, closeAt.y + kPopupLift, popupTransform->Position().z});
        // A quick reopening may find the previous fade still running on the same group.
        Engine::TweenManager::Kill(popup);
        Engine::TweenFade(popup, 1, GameConstants::AnimTime_500_ms).SetDelay(GameConstants::AnimTime_500_ms);
        Engine::TweenMoveY(popupTransform, closeAt.y, GameConstants::AnimTime_500_ms).SetDelay(GameConstants::AnimTime_500_ms);
    }

    if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->HideGamePlayButtons(true, false);
    if (GridSystem* grid = GridSystem::instance().Get()) grid->HighlightWordForHammerBooster();
    if (PlayerPrefs::GetInt(kHandTutorialKey, 0) == 0) {
        // Marked before the start, so the hand is offered on the first opening only.
        PlayerPrefs::SetInt(kHandTutorialKey, 1);
        StartTutorial();
    }
}

// Shows a hand that moves to one tile and taps it, over and over, until StopTutorial. Without a
// suitable tile or a hand object it does nothing.
void PickupBooster::StartTutorial() {
    GridSystem* grid = GridSystem::instance().Get();
    PuzzleTile2D* target = grid ? grid->FindTileForSingleRandomBoosterTutorial() : nullptr;
    Engine::RectTransform* hand = handPointer.Get();
    if (!target || !hand) return;
    isTutorialActive = true;
    const Engine::Vector2 to = ScreenPoint(target->transform()->Position());
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // The hand starts at three quarters of the width and a quarter of the height below the tile.
    // On a 1080 by 1920 screen with the tile at y 1200, that is 810, 720.
    const Vector3 start{0.75f * width, to.y - 0.25f * height, 0};
    Engine::Transform* t = hand->transform();
    Engine::GameObject* handObject = hand->gameObject();
    handSequence_ = Engine::Sequence::Create();
    handSequence_.AppendInterval(GameConstants::AnimTime_200_ms);
    // The callbacks hold plain pointers to the hand, so the sequence must be stopped before the
    // hand is destroyed.
    handSequence_.AppendCallback([t, start, handObject] {
        t->SetPosition(start);
        t->localScale = {kHandScale, kHandScale, 1};
        handObject->SetActive(true);
    });
    handSequence_.AppendInterval(0.15f);
    handSequence_.Append(Engine::TweenMove(t, {to.x, to.y, 0}, GameConstants::AnimTime_750_ms));
    handSequence_.AppendInterval(GameConstants::AnimTime_250_ms);
    // Shrinking to 1 and growing back to kHandScale reads as a press on the tile.
    handSequence_.Append(Engine::TweenScale(t, 1.0f, GameConstants::AnimTime_200_ms));
    handSequence_.Append(Engine::TweenScale(t, kHandScale, GameConstants::AnimTime_200_ms));
    handSequence_.AppendInterval(GameConstants::AnimTime_750_ms);
    handSequence_.AppendCallback([t, start, handObject] {
        t->localScale = {1, 1, 1};
        t->SetPosition(start);
        handObject->SetActive(false);
    });
    handSequence_.AppendInterval(GameConstants::AnimTime_750_ms);
    handSequence_.SetLoops(-1, Engine::LoopType::Restart);
    handSequence_.SetLink(this);
}

// Called from Start and from both closing forms, so it has to work when no hand is shown and no
// sequence exists.
void PickupBooster::StopTutorial() {
    isTutorialActive = false;
    if (handSequence_) handSequence_.Kill();
    handSequence_ = {};
    if (Engine::RectTransform* hand = handPointer.Get()) hand->gameObject()->SetActive(false);
}

// The part both closing forms share. Callers check panelOpen_ first, because this clears it.
void PickupBooster::ClosePanelParts() {
    panelOpen_ = false;
    if (Engine::GameObject* panel = PickUpPanel.Get()) panel->SetActive(false);
    SetDimPanel(BlackPanel.Get(), false);
    if (PlateSystem* plate = PlateSystem::instance().Get()) plate->UnBlockPlate(hold);
}

void PickupBooster::ClosePickupBoosterPanel() {
    // The close button and the back key both lead here, and the second of two closes must change
    // nothing.
    if (!panelOpen_) return;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->RemoveFromBackButtonStack(CloseAction(this), false);
    ClosePanelParts();
    // The hand stops with the mode, whether or not a tile was hit.
    StopTutorial();
    if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->ShowGamePlayButtons(true);
    if (GridSystem* grid = GridSystem::instance().Get()) grid->UnHighlightWordForHammerBooster();
    if (const auto& enable = Manager::Neighbours().enableShopButtons) enable();
}

void PickupBooster::ClosePickupBoosterPanel(PuzzleTile2D* puzzleTile2D) {
    // Remembered now, because ClosePanelParts clears the flag that the later steps depend on.
    const bool wasOpen = panelOpen_;
    if (wasOpen) ClosePanelParts();
    StopTutorial();
    // The offer goes from the other tiles whatever opened it.
    if (GridSystem* grid = GridSystem::instance().Get()) grid->UnHighlightWordForHammerBooster(puzzleTile2D);
    // What follows undoes OpenBooster, so it is skipped when the mode was not open.
    if (!wasOpen) return;
    if (const auto& enable = Manager::Neighbours().enableShopButtons) enable();
    if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->ShowGamePlayButtons(true);
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->RemoveFromBackButtonStack(CloseAction(this), false);
}

void PickupBooster::OnHitPlayed(PuzzleTile2D* puzzleTile2D) {
    if (!puzzleTile2D) return;
    // The hammer stands on the side facing the middle, which keeps it on the board. A tile at x 2
    // takes the right controller with isRight false, so it stands left of the tile; one at x -1
    // takes the left controller and stands to its right. An x of exactly 0 counts as left.
    const bool onTheRight = puzzleTile2D->transform()->Position().x > 0;
    HammerController* hammer = onTheRight ? _hammerControllerRight.Get() : _hammerControllerLeft.Get();
    if (hammer) {
        hammer->OnHitPlayed(puzzleTile2D, !onTheRight);
    } else {
        // Without a hammer object the same steps run at once: release, charge, reveal and the
        // button back.
        puzzleTile2D->ReleaseTileType(false);
        ChargeAndReveal(puzzleTile2D);
        EnableButton();
    }
}

void PickupBooster::ChargeAndReveal(PuzzleTile2D* puzzleTile2D) {
    {
        // The spend and the letter it buys reach the disk together, before either shows.
        PlayerPrefs::Transaction hit;
        UpdateCredit();
        if (puzzleTile2D) puzzleTile2D->StoreHammerReveal();
        // A failed commit is only logged; the letter is still shown below.
        if (!hit.Commit()) Engine::Log::Warning(kHitNotSavedLog);
        Lexora::KillPoints::At(kHitSavedKillPoint);
    }
    if (puzzleTile2D) puzzleTile2D->AnimateForHammerBooster();
}

void PickupBooster::UpdateCredit() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->EnableBackButton(hold);
    const BoosterRules::Charge charge = BoosterRules::ChargeOneUse(FreeBoosterCount, CoinCredit(), BoosterCost);
    // A use is paid either in coins or from the count, not both. The coin hook stores the lower
    // credit itself, while the count is stored here.
    if (charge.coinsSpent > 0) {
        if (const auto& spend = BoosterServices::Services().consumeCoin) spend(charge.coinsSpent);
    } else if (charge.freeCount != FreeBoosterCount) {
        FreeBoosterCount = charge.freeCount;
        PlayerPrefs::SetInt(kFreeCountKey, FreeBoosterCount);
    }
    SendBoosterEvents(kEventName);
    SetBoosterAppearance();
}

void PickupBooster::DisableButton() {
    if (Engine::Button* b = parts.button.Get()) b->SetInteractable(false);
}

// Undoes DisableButton after a hit, through the hammer's delayed call or directly when no hammer
// is set.
void PickupBooster::EnableButton() {
    if (Engine::Button* b = parts.button.Get()) b->SetInteractable(true);
}

}  // namespace Booster
