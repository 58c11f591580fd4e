/*
 * Runs the parachute drop from the check at a level's start to the charge. CheckAndUseBooster
 * either shows the explanation first or slides the button in and then calls Drop, which picks the
 * tiles, fits the plane's path, arms one parachute per tile and sends the plane off. Each
 * parachute watches the plane's x by itself and reveals its tile on landing. The charge and the
 * release of the input holds run on timers beside this chain, and they share boosterTiles and
 * hold_ with it. The timed gift is kept as a stored end time, with a coroutine that counts it down
 * on the badge.
 */
#include "game/board/boosters/MultipleRandomBooster.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/board/BoardRandom.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/BoardPalette.h"
#include "game/board/WorldLabel.h"
#include "game/board/boosters/BoosterArt.h"
#include "game/board/boosters/BoosterRules.h"
#include "game/board/boosters/BoosterServices.h"
#include "game/board/boosters/CountedBooster.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/grid/PuzzleTile2D.h"
#include "game/board/level/GameManager.h"
#include "game/board/overlays/HowToPlayController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/time/NtpDateTime.h"
#include "game/core/util/Helpers.h"
#include "game/puzzle/progress/PuzzleStateManager.h"

#include <algorithm>

namespace Booster {

using Engine::PlayerPrefs;
using Engine::Vector3;

namespace {

// Gift end times are both written and compared through this one clock; the device's own time
// serves only when there is no NtpDateTime instance.
Engine::DateTime Now() {
    auto ntp = NtpDateTime::instance();
    return ntp ? ntp->Now() : Engine::DateTime::Now();
}

Manager::UIManager* Ui() { return Manager::UIManager::instance().Get(); }

}  // namespace

// --- the plane ---

void PlaneController::FitPath(float y) {
    Engine::Camera* camera = Engine::Camera::main();
    const Engine::Rect view = camera ? camera->ViewRect() : Engine::Rect{-3, -5, 6, 10};
    // The flight starts and ends 1.5 units outside the view, so the plane is not seen to pop in or
    // out. With the fallback view above (x -3, width 6) it runs from -4.5 to 4.5, with the control
    // points at -1.2 and 1.2.
    const float margin = 1.5f;
    StartPoint = {view.x - margin, y, 0};
    EndPoint = {view.x + view.width + margin, y, 0};
    // A shallow dip in the middle of the flight.
    StartPointControlPoint = {view.x + view.width * 0.3f, y - 0.6f, 0};
    EndPointControlPoint = {view.x + view.width * 0.7f, y + 0.4f, 0};
    transform()->SetPosition(StartPoint);
}

void PlaneController::Go() {
    // An earlier flight must end first, or two tweens would move the same transform.
    if (path_) path_.Kill();
    gameObject()->SetActive(true);
    transform()->SetPosition(StartPoint);
    if (!planeFlying.empty()) Engine::AudioEngine::Instance().PlayOneShot(planeFlying, 1);
    isMoving = true;
    Engine::PathOptions options;
    options.type = Engine::PathType::CubicBezier;
    options.resolution = 10;
    options.orientToPath = true;
    options.lookAhead = 0.01f;
    Engine::Ref<PlaneController> self(this);
    // The list holds only the two control points and the end, so the curve begins where the
    // transform stands: the jump to StartPoint above has to come first.
    path_ = Engine::TweenPath(transform(), {StartPointControlPoint, EndPointControlPoint, EndPoint}, duration, options)
                .SetEase(Engine::Ease::Linear)
                .OnComplete([self] {
                    PlaneController* p = self.Get();
                    if (!p) return;
                    p->transform()->SetPosition(p->StartPoint);
                    // orientToPath has turned the plane along the curve; the next flight should
                    // begin level.
                    p->transform()->localRotationZ = 0;
                    p->isMoving = false;
                    p->gameObject()->SetActive(false);
                });
    path_.SetLink(this);
}

// --- one parachute ---

void ParachuteController::Set(PuzzleTile2D* tile, bool last) {
    // Arms the parachute for one tile. It reads the plane's StartPoint for its height, so FitPath
    // has to run before it.
    isMoving = true;
    SpawnPositionOffset = -1;
    isLast = last;
    puzzleTile2D = Engine::Ref<PuzzleTile2D>(tile);
    blue_ = std::uniform_real_distribution<float>(0, 1)(Board::RandomEngine()) > 0.5f;
    if (Engine::SpriteRenderer* canopy = parachuteSpriteRenderer.Get()) {
        canopy->color = blue_ ? parachuteBlueColor : parachuteRedColor;
    }
    GridSystem* grid = GridSystem::instance().Get();
    // Scaled by the grid's tile size, the parachute matches the tiles on boards of different
    // dimensions; without a grid it is 1 by 1.
    const Engine::Vector2 size = grid ? grid->tileSize : Engine::Vector2{1, 1};
    transform()->localScale = {size.x, size.y, 1};
    if (Board::WorldLabel* label = letterText.Get()) label->SetText(std::u16string(1, tile ? tile->letter : u' '));
    PlaneController* p = nullptr;
    if (MultipleRandomBooster* booster = MultipleRandomBooster::instance().Get()) p = booster->plane.Get();
    planeTransform = Engine::Ref<Engine::GameObject>(p ? p->gameObject() : nullptr);
    // It waits SpawnPositionOffset beside its tile: for a tile at x 2 it stands at x 1, so the
    // plane reaches it before the tile's column and it falls slightly to the right.
    const float x = tile ? tile->transform()->Position().x : 0;
    const float y = p ? p->StartPoint.y : transform()->Position().y;
    transform()->SetPosition({x + SpawnPositionOffset, y, 0});
    // It waits unseen on the plane's line and appears when the plane lets it go.
    gameObject()->SetActive(true);
    // Only the children are hidden. The object itself stays active, because Update has to run for
    // it to notice the plane.
    SetPartsShown(false);
}

void ParachuteController::SetPartsShown(bool shown) {
    Engine::Transform* t = transform();
    for (size_t i = 0; i < t->ChildCount(); ++i) t->GetChild(i)->gameObject()->SetActive(shown);
}

void ParachuteController::Update() {
    // isMoving here means waiting for the plane. Set raises it and the release below clears it,
    // which gives one drop per Set.
    if (!isMoving) return;
    Engine::GameObject* p = planeTransform.Get();
    // The plane has to be strictly past: at an equal x the parachute still waits. With no plane at
    // all it drops on its first Update.
    if (p && p->transform()->Position().x <= transform()->Position().x) return;
    isMoving = false;
    Drop();
}

void ParachuteController::Drop() {
    SetPartsShown(true);
    PuzzleTile2D* tile = puzzleTile2D.Get();
    if (!tile) return;
    const Vector3 to = tile->transform()->Position();
    Engine::Ref<PuzzleTile2D> target(tile);
    // The flag is copied and the tile held by reference, because both are used only after the
    // fall, when the tile may be gone.
    const bool last = isLast;
    Engine::Ref<ParachuteController> self(this);
    Engine::Sequence drop = Engine::Sequence::Create();
    drop.Append(Engine::TweenMove(transform(), {to.x, to.y, 0}, kDropTime).SetEase(Engine::Ease::OutQuad));
    drop.AppendCallback([target, last] {
        if (PuzzleTile2D* t = target.Get()) t->ReleaseForMultipleBooster(last);
    });
    if (Engine::SpriteRenderer* canopy = parachuteSpriteRenderer.Get()) {
        // The fade starts after the tile's release, so the letter appears as the parachute lands
        // and not after it has vanished.
        drop.Append(Engine::TweenFade(canopy, 0, GameConstants::AnimTime_250_ms));
    }
    drop.AppendCallback([self] {
        if (ParachuteController* c = self.Get()) c->gameObject()->SetActive(false);
    });
    drop.SetLink(this);
}

// --- the booster ---

void MultipleRandomBooster::Awake() {
    SingletonBehaviour::Awake();
    // The cast is unchecked: the component has to sit on an object whose transform is a
    // RectTransform.
    if (!parts.rectTransform) parts.rectTransform = Engine::Ref<Engine::RectTransform>(static_cast<Engine::RectTransform*>(transform()));
}

void MultipleRandomBooster::Start() {
    StartHidden(this);
    FreeBoosterCount = PlayerPrefs::GetInt(kFreeCountKey, 0);
    // Needed although the gift check follows: that check returns without touching the badges when
    // no end time is stored, and the count would not be shown.
    SetBoosterAppearance();
    CheckBoosterGiftIsAvailable();
}

void MultipleRandomBooster::SetBoosterAppearance() {
    Engine::GameObject* gift = GiftStateContainer.Get();
    Engine::GameObject* count = PositiveBoosterCountContainer.Get();
    // A running gift wins over the count. The timer badge covers the number, while
    // FreeBoosterCount itself is kept.
    if (giftState == GiftState::Active) {
        if (gift) gift->SetActive(true);
        if (count) count->SetActive(false);
    } else if (FreeBoosterCount > 0) {
        if (gift) gift->SetActive(false);
        if (count) count->SetActive(true);
        if (Engine::Text* t = BoosterCountText.Get()) t->SetText(std::to_string(FreeBoosterCount));
    }
}

Engine::DateTime MultipleRandomBooster::GiftEndTime() const {
    // Text that cannot be parsed is logged and then treated like no gift; having nothing stored is
    // the ordinary state and passes without a warning.
    const std::string text = PlayerPrefs::GetString(ACTIVATION_TIME_PREFKEY, "");
    if (auto parsed = BoosterRules::ParseGiftEndTime(text)) return *parsed;
    if (!text.empty()) Engine::Log::WarningF(kUnreadableTimeLog, text);
    return Engine::DateTime::MinValue();
}

void MultipleRandomBooster::CheckBoosterGiftIsAvailable() {
    const Engine::DateTime end = GiftEndTime();
    Engine::Log::InfoF(kLastActivationLog, end.ToString("s"));
    // The minimum date stands for no gift, so it must not reach the comparison with the clock
    // below.
    if (end == Engine::DateTime::MinValue()) {
        giftState = GiftState::Inactive;
        return;
    }
    const Engine::DateTime now = Now();
    // The logged hours are negative while the gift runs: with the end at 12:00 and the clock at
    // 11:45 it prints -0.25, and the state becomes Active. An end equal to now already counts as
    // over.
    Engine::Log::InfoF(kElapsedLog, (now - end).TotalHours());
    giftState = end > now ? GiftState::Active : GiftState::Inactive;
    if (giftState == GiftState::Active) StartTimer();
    SetBoosterAppearance();
}

void MultipleRandomBooster::StartTimer() {
    // A new gift may arrive while an old one still counts. Left running, the old countdown would
    // write to the same text and, at its end, TimesUp would wipe the new gift's end time.
    if (timerRunning_) StopCoroutine(timer_);
    // Set before the start, because the routine clears it itself when the time is up.
    timerRunning_ = true;
    timer_ = StartCoroutine(TimerRoutine(GiftEndTime() - Now()));
}

// Counts its own copy down by one second per real second and does not read the clock again. With
// 2.5 seconds left it shows 2.5, 1.5 and 0.5, then finds -0.5 and ends, so the end can come up to
// a second late.
Engine::Routine MultipleRandomBooster::TimerRoutine(Engine::TimeSpan remaining) {
    const Engine::TimeSpan second = Engine::TimeSpan::FromSeconds(1);
    while (true) {
        if (remaining.Ticks() <= 0) {
            Engine::Log::InfoF(kTimeUpTimerLog, remaining.TotalSeconds());
            // Cleared before TimesUp, so that a later StartTimer does not try to stop a coroutine
            // that has finished.
            timerRunning_ = false;
            TimesUp();
            co_return;
        }
        if (Engine::Text* t = GiftRemainingTimeText.Get()) t->SetText(Util::Helpers::ToReadableString(remaining));
        remaining -= second;
        co_await Engine::WaitForSecondsRealtime{1};
    }
}

void MultipleRandomBooster::TimesUp() {
    // Logged first, since GiftEndTime reads the stored value that is wiped below.
    Engine::Log::InfoF(kTimeUpLog, GiftEndTime().ToString("s"));
    giftState = GiftState::Inactive;
    PlayerPrefs::SetString(ACTIVATION_TIME_PREFKEY, "");
    SetBoosterAppearance();
}

void MultipleRandomBooster::GrantFreeTimeGift(int minute) {
    // The new end replaces the stored one and does not add to it: 30 minutes granted at 12:00 end
    // at 12:30, even if the earlier gift had 20 minutes left. It is stored before the check, which
    // reads it back.
    PlayerPrefs::SetString(ACTIVATION_TIME_PREFKEY, BoosterRules::FormatGiftEndTime(Now().AddMinutes(minute)));
    CheckBoosterGiftIsAvailable();
}

// The used key holds the level of the last use, or -1 before any. With FirstAppearIndex 10, level
// 12, two free uses and 11 stored, the booster may run; once 12 is stored it may not run again
// until the level changes.
bool MultipleRandomBooster::IsBoosterUsable() const {
    const int level = HighestPuzzleIndex();
    return level != 0 && level >= FirstAppearIndex && (giftState == GiftState::Active || FreeBoosterCount >= 1) &&
           PlayerPrefs::GetInt(kUsedKey, -1) != level;
}

// Unlike the check above, this one wants the free uses to be gone: it is true at zero, on a level
// where the booster has not run. A timed gift plays no part in it.
bool MultipleRandomBooster::IsBoosterUsableForHardLevelPopUp() const {
    const int level = HighestPuzzleIndex();
    return level >= FirstAppearIndex && FreeBoosterCount <= 0 && PlayerPrefs::GetInt(kUsedKey, -1) != level;
}

// Storing the level and not a plain flag means nothing has to be reset when the next level starts.
void MultipleRandomBooster::SetBoosterUsed() { PlayerPrefs::SetInt(kUsedKey, HighestPuzzleIndex()); }

void MultipleRandomBooster::SaveFreeBoosterCount() { PlayerPrefs::SetInt(kFreeCountKey, FreeBoosterCount); }

// The form without an argument only stores; this one also takes over the new count and refreshes
// the badge.
void MultipleRandomBooster::SaveFreeBoosterCount(int boosterCount) {
    FreeBoosterCount = boosterCount;
    SaveFreeBoosterCount();
    SetBoosterAppearance();
}

void MultipleRandomBooster::Show() {
    SetBoosterAppearance();
    SlideTo(parts.rectTransform.Get(), showPosition);
}

void MultipleRandomBooster::Hide() {
    Engine::RectTransform* rect = parts.rectTransform.Get();
    Engine::Ref<MultipleRandomBooster> self(this);
    // The darkening stays until the button has left, then goes with it.
    SlideTo(rect, hidePosition).OnComplete([self] {
        if (MultipleRandomBooster* b = self.Get()) b->SetDimPanel(false);
    });
}

void MultipleRandomBooster::SetDimPanel(bool shown) {
    Engine::SpriteRenderer* panel = BlackPanel.Get();
    if (!panel) return;
    Engine::Log::Info("BlackPanel layer: " + panel->sortingLayerName);
    panel->sortingLayerName = std::string(shown ? GameConstants::LAYER_PLATE_AND_GRID : GameConstants::LAYER_FLOATINGS);
    // Shown it lies just behind the tiles, so the letters being revealed stay bright.
    panel->sortingOrder = shown ? -1 : 30;
    panel->gameObject()->SetActive(shown);
    Engine::Log::Info("BlackPanel layer: " + panel->sortingLayerName);
}

void MultipleRandomBooster::CheckAndUseBooster() {
    if (!IsBoosterUsable()) return;
    SetBoosterAppearance();
    // The first use takes a detour: the explanation's close stores this key and calls
    // CheckAndUseBooster again, and that second pass goes on to the drop.
    if (PlayerPrefs::GetInt(kTutorialKey, 0) == 0) {
        RunExplanation();
        return;
    }
    // Input comes back 3.5 s after the start and the back key a second later: the back key is
    // held apart from the block so that the block's end leaves it held.
    if (Manager::UIManager* ui = Ui()) {
        ui->DisableBackButton(hold_);
        ui->BlockInput(hold_);
    }
    SetDimPanel(true);
    if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->HideGamePlayButtons(true, false);
    Engine::Ref<MultipleRandomBooster> self(this);
    // Drop waits for the button to arrive, and the slide itself begins only after kSlideDelay.
    SlideTo(parts.rectTransform.Get(), showPosition, kSlideDelay).OnComplete([self] {
        if (MultipleRandomBooster* b = self.Get()) b->Drop();
    });
    // Started on its own timer and not by Drop, whose tiles it charges for. The slide's delay and
    // length together must stay below kCreditAfter, or UpdateCredit would read the list before
    // Drop has filled it.
    Engine::Tween::DelayedCall(kCreditAfter, [self] {
        if (MultipleRandomBooster* b = self.Get()) b->UpdateCredit();
    }).SetLink(this);
    // Only the drop's own hold goes: a level end that began meanwhile keeps its own.
    Engine::Tween::DelayedCall(kUnblockAfter, [self] {
        Engine::Log::Info(kUnblockLog);
        MultipleRandomBooster* b = self.Get();
        // The hold is a member of the booster, so the release needs the booster alive as well as
        // the UI manager.
        if (Manager::UIManager* ui = Ui(); ui && b) ui->UnBlockInput(b->hold_);
    }).SetLink(this);
    Engine::Tween::DelayedCall(kBackKeyAfter, [self] {
        MultipleRandomBooster* b = self.Get();
        if (Manager::UIManager* ui = Ui(); ui && b) ui->EnableBackButton(b->hold_);
    }).SetLink(this);
}

void MultipleRandomBooster::RunExplanation() {
    Engine::Ref<MultipleRandomBooster> self(this);
    SlideTo(parts.rectTransform.Get(), showPosition).OnComplete([self] {
        MultipleRandomBooster* b = self.Get();
        if (!b) return;
        const BoosterServices& hooks = BoosterServices::Services();
        auto onClosed = [self] {
            MultipleRandomBooster* booster = self.Get();
            if (!booster) return;
            // Stored before the call to CheckAndUseBooster below; otherwise that call would open
            // the explanation again, without end.
            PlayerPrefs::SetInt(kTutorialKey, 1);
            if (HowToPlayController* how = HowToPlayController::instance().Get()) how->EnableOtherElements();
            // The button returns to its own parent before the drop's slide moves it. formerParent_
            // is empty when there was no safe area, and then there is nothing to undo.
            if (Engine::Transform* parent = booster->formerParent_.Get()) booster->transform()->SetParent(parent, true);
            booster->formerParent_ = {};
            booster->CheckAndUseBooster();
        };
        // Without an overlay no close would ever be reported and the drop would not come, so the
        // close runs here directly.
        if (!hooks.openTutorialForOnlyInfo) {
            onClosed();
            return;
        }
        // Over the overlay's backdrop the button must stay visible: it moves into the
        // overlay's container for as long as the explanation shows.
        if (Engine::Transform* safeArea = hooks.tutorialSafeArea ? hooks.tutorialSafeArea() : nullptr) {
            b->formerParent_ = Engine::Ref<Engine::Transform>(b->transform()->Parent());
            b->transform()->SetParent(safeArea, true);
        }
        // Paired with EnableOtherElements in onClosed: what opening switches off, closing has to
        // switch on.
        auto onOpened = [] {
            if (HowToPlayController* how = HowToPlayController::instance().Get()) how->DisableOtherElements();
        };
        hooks.openTutorialForOnlyInfo(Localized(kTutorialTextKey), onOpened, onClosed, true, kTutorialPanelY);
    });
}

// The pool grows to the size of the largest drop so far. It keeps plain pointers that later drops
// use again, so parachutes must not be destroyed while the booster lives.
ParachuteController* MultipleRandomBooster::MakeParachute() {
    Engine::GameObject* parent = parachuteParent.Get();
    ParachuteController* chute = CreateParachute(parent);
    parachutes_.push_back(chute);
    return chute;
}

void MultipleRandomBooster::Drop() {
    GridSystem* grid = GridSystem::instance().Get();
    boosterTiles = grid ? grid->FindTilesForMultipleRandomBooster(FreeBoosterCount) : std::vector<PuzzleTile2D*>{};
    if (boosterTiles.empty()) {
        // Nothing to reveal (every hidden tile carries an item): the board comes back at once.
        Hide();
        SetDimPanel(false);
        if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->ShowGamePlayButtons(true);
        return;
    }
    // Parachutes of an earlier drop are reused.
    for (ParachuteController* c : parachutes_) c->gameObject()->SetActive(false);
    PlaneController* p = plane.Get();
    if (p) {
        // Starting from the first tile is fine only because an empty list has returned above.
        float top = boosterTiles.front()->transform()->Position().y;
        for (PuzzleTile2D* t : boosterTiles) top = std::max(top, t->transform()->Position().y);
        // Above the highest target, but inside the view.
        Engine::Camera* camera = Engine::Camera::main();
        // The plane flies 1.8 above the highest target, capped at 0.9 below the view's top. In a
        // view reaching y 5, a top tile at 1 gives 2.8, while one at 3.5 would give 5.3 and is
        // held at 4.1. Without a camera the cap has no effect.
        const float ceiling = camera ? camera->ViewRect().y + camera->ViewRect().height - 0.9f : top + 1.8f;
        p->FitPath(std::min(top + 1.8f, ceiling));
    }
    for (size_t i = 0; i < boosterTiles.size(); ++i) {
        // Only the shortfall is created: with three parachutes in the pool and five tiles, two are
        // made.
        ParachuteController* chute = i < parachutes_.size() ? parachutes_[i] : MakeParachute();
        // The previous drop faded the canopy to zero, and a reused parachute would otherwise stay
        // invisible.
        if (Engine::SpriteRenderer* canopy = chute->parachuteSpriteRenderer.Get()) canopy->color.a = 1;
        chute->Set(boosterTiles[i], i + 1 == boosterTiles.size());
    }
    // The plane leaves last, when each parachute is armed. Until then FitPath keeps it left of the
    // view.
    if (p) p->Go();
}

void MultipleRandomBooster::UpdateCredit() {
    // The tiles are handed to the puzzle's state here, on the timer, without waiting for the
    // parachutes to land.
    PuzzleStateManager::SetPuzzleState(boosterTiles);
    // This also runs when Drop found no tile: the level still counts as used, while the count goes
    // down by zero.
    SetBoosterUsed();
    if (FreeBoosterCount > 0) {
        const int before = FreeBoosterCount;
        // One free use per tile, not per drop: five uses and three tiles leave two. The floor
        // turns one use and three tiles into 0 instead of -2.
        FreeBoosterCount = std::max(0, FreeBoosterCount - static_cast<int>(boosterTiles.size()));
        if (Engine::Text* t = BoosterCountText.Get()) Engine::TweenCounter(t, before, FreeBoosterCount, GameConstants::AnimTime_500_ms);
        SaveFreeBoosterCount();
    }
    SetBoosterAppearance();
}

}  // namespace Booster
