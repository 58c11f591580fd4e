/*
 * Moves the home screen's side buttons between a hidden and a shown place along one anchored axis
 * and handles their clicks. Derived buttons run SideButton::Awake first, which parks them at the
 * hidden place with clicks off, and then add their own listener. Whether the leaderboard button
 * appears depends on the player's progress, remote config levels, a stored tutorial flag and the
 * daily reward state that events report. Clicks and crown pictures go through the hooks in
 * HomeServices, which are tested before use. Callbacks from tweens, events and waits may run after
 * a button is gone, so they hold an Engine::Ref and check it.
 */
#include "game/screens/home/HomeButtons.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/competition/CrownSpriteHolder.h"
#include "game/competition/TournamentController.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/routines/CoroutineManager.h"
#include "game/core/routines/WaitAndDoUtil.h"
#include "game/online/connection/NakamaManager.h"
#include "game/rewards/wheel/SpinCounterController.h"
#include "game/screens/home/MainScreenRewardedButton.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <algorithm>
#include <exception>

namespace Booster {
namespace {

using Lexora::FirebaseRemoteConfigController;

// Missing game data counts as 0 levels, which LeaderboardButton::Show treats as no progress and so
// keeps the button away.
int CompletedLevels() {
    GameDataController* data = GameDataController::instance().Get();
    return data ? data->HighestPuzzleIndex : 0;
}

// Without a localization manager the key itself is returned, so callers always get a usable
// string.
std::string Localized(const std::string& key) {
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    return texts ? texts->GetLocalizedValue(key) : key;
}

// No UI manager counts as home not active, so delayed work and event handlers then show nothing.
bool HomeIsActive() {
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    return ui && ui->IsMainMenuActive();
}

// Pairs with UnBlockInput on the same hold object, which the caller must keep alive in between.
void BlockInput(Manager::InputHold& hold) {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->BlockInput(hold);
}

void UnBlockInput(Manager::InputHold& hold) {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->UnBlockInput(hold);
}

Engine::WorldLocal<HomeButtonServices> s_services;

}  // namespace

// Handed out by reference so that features can fill in the hooks. The buttons read a hook at the
// moment of use, so one set after the buttons were built still works.
HomeButtonServices& HomeServices() { return *s_services; }

// --- the shared slide ---

void SideButton::Awake() {
    // References assigned beforehand are kept; only empty ones are looked up on this object.
    if (!rectTransform) rectTransform = dynamic_cast<Engine::RectTransform*>(transform());
    if (!button) button = GetComponent<Engine::Button>();
    if (Engine::RectTransform* rect = rectTransform.Get()) {
        // Only the moving axis is overwritten, the other keeps its layout value. hidePosition must
        // therefore be set before Awake runs: HomeContent.cpp builds these buttons inactive, fills
        // in the fields and then activates them.
        Engine::Vector2 at = rect->AnchoredPosition();
        (vertical ? at.y : at.x) = hidePosition;
        rect->SetAnchoredPosition(at);
    }
    // Off screen it takes no clicks; the slide in turns them on.
    EnableClicks(false);
}

// Returns 0 without a rect, which a caller cannot tell from a real position of 0.
float SideButton::Position() const {
    Engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return 0;
    return vertical ? rect->AnchoredPosition().y : rect->AnchoredPosition().x;
}

void SideButton::EnableClicks(bool enabled) {
    if (Engine::Button* b = button.Get()) b->SetInteractable(enabled);
}

void SideButton::SlideIn(float delay) {
    Engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    // Ends any slide still running on this rect, so a show during a hide carries on from the
    // current place instead of two tweens pulling against each other.
    Engine::TweenManager::Kill(rect);
    Engine::Ref<SideButton> self(this);
    Engine::Tween slide = vertical ? Engine::TweenAnchorPosY(rect, showPosition, kShowSeconds)
                                   : Engine::TweenAnchorPosX(rect, showPosition, kShowSeconds);
    // Clicks come on after the delay plus kShowSeconds, so after 0.35 s with no delay. They are
    // not switched off here: a button that is already shown stays clickable when it is shown
    // again.
    slide.SetDelay(delay).OnComplete([self] {
        if (SideButton* b = self.Get()) b->EnableClicks(true);
    });
}

void SideButton::SlideOut() {
    Engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    // A slide in left running would finish by turning clicks on for a button that is leaving, so
    // it is ended before clicks go off.
    Engine::TweenManager::Kill(rect);
    EnableClicks(false);
    Engine::Tween slide = vertical ? Engine::TweenAnchorPosY(rect, hidePosition, kHideSeconds)
                                   : Engine::TweenAnchorPosX(rect, hidePosition, kHideSeconds);
    slide.SetEase(Engine::Ease::OutCubic);
}

// --- leaderboard ---

bool LeaderboardButton::LeaderboardTutorialShowed() { return Engine::PlayerPrefs::GetInt(kTutorialShowedPrefKey, 0) != 0; }

void LeaderboardButton::Awake() {
    // Must come before the base Awake, which reads it to pick the axis; otherwise the hidden
    // height would be written into x.
    vertical = true;
    SideButton::Awake();
    if (Engine::Text* warning = warningText.Get()) warning->color.a = 0;
    if (Engine::Button* b = button.Get())
        b->onClick.AddListener(Engine::Action::Named(this, "OnClick", [this] { OnClick(); }));
}

// The rewarded button's two events decide when this button may take the shared place. Kept
// only while enabled, so a disabled button no longer reacts.
void LeaderboardButton::OnEnable() {
    Engine::Ref<LeaderboardButton> self(this);
    checkToken_ = DailyRewarded::MainScreenRewardedButton::CheckRewardCompleted().Subscribe([self](bool active) {
        if (LeaderboardButton* b = self.Get()) b->OnCheckRewardCompleted(active);
    });
    rewardedToken_ = DailyRewarded::MainScreenRewardedButton::DailyRewardRewarded().Subscribe([self] {
        if (LeaderboardButton* b = self.Get()) b->OnDailyRewardRewarded();
    });
}

void LeaderboardButton::OnDisable() {
    checkToken_ = {};
    rewardedToken_ = {};
}

void LeaderboardButton::Show() {
    const int level = CompletedLevels();
    // The flag starts out true, so nothing shows until the rewarded button reports that its reward
    // is not active or has been collected. Both handlers then call Show again if home is active.
    if (isDailyRewardActive) return;
    FirstAppearIndex = FirebaseRemoteConfigController::leaderboard_button_appear_level().Value();
    // A player with no completed level is refused even if the configured level is 0. With an
    // appear level of 14, 13 completed levels hide the button and 14 let it through.
    if (level == 0 || level < FirstAppearIndex) return;
    // Between the appear level and the start level the button slides in plainly, and a click only
    // explains when it unlocks. With levels 14 and 20, a count of 16 slides in, while 20 runs the
    // tutorial once and slides in plainly from then on.
    if (level < FirebaseRemoteConfigController::leaderboard_feature_start_level().Value() || LeaderboardTutorialShowed()) {
        SlideIn();
        return;
    }
    RunTutorial();
}

void LeaderboardButton::RunTutorial() {
    // Held through the one-second wait and released in the callback, whether or not the tutorial
    // went ahead.
    BlockInput(tutorialHold_);
    Engine::Ref<LeaderboardButton> self(this);
    // On the shared host: the wait outlives a hidden home screen.
    WaitAndDoUtil::WaitAndDo(Tarvo::Utilities::CoroutineManager::Instance(), kTutorialWait, [self] {
        // Stored before the screen check: a covered home screen loses the tutorial for good.
        Engine::PlayerPrefs::SetInt(kTutorialShowedPrefKey, 1);
        // If home was covered during the wait, neither backdrop nor slide happens. The flag is
        // stored by then, so the next Show brings the button in plainly.
        if (LeaderboardButton* b = self.Get(); b && HomeIsActive()) {
            if (const auto& backdrop = HomeServices().activateTutorialPanel) backdrop();
            Engine::RectTransform* rect = b->rectTransform.Get();
            if (rect) {
                Engine::TweenManager::Kill(rect);
                // Used in place of SlideIn because more has to follow on arrival. The forced click
                // opens about 1.85 s after RunTutorial: 1 s wait, 0.5 s delay and 0.35 s slide.
                Engine::TweenAnchorPosY(rect, b->showPosition, kShowSeconds).SetDelay(kTutorialSlideDelay).OnComplete([self] {
                    LeaderboardButton* button = self.Get();
                    if (!button) return;
                    // Has to come before the tutorial opens, since that asks the player to press
                    // this very button.
                    button->EnableClicks(true);
                    if (Engine::GameObject* sparkle = button->dailyPuzzleButtonParticleImage.Get()) sparkle->SetActive(true);
                    if (const auto& tutorial = HomeServices().openTutorialForButtonForceClick)
                        tutorial(button->button.Get(), Localized("leaderboard_button_main_menu_tutorial"));
                });
            }
        }
        // Input is released as soon as the slide has been started, not when it ends; the button
        // itself stays unclickable until it arrives.
        if (LeaderboardButton* b = self.Get()) UnBlockInput(b->tutorialHold_);
    });
}

void LeaderboardButton::OnCheckRewardCompleted(bool dailyRewardActive) {
    // Stored even while home is covered, so a later Show sees the current state. A true value only
    // sets the flag and does not slide a shown button out.
    isDailyRewardActive = dailyRewardActive;
    if (!dailyRewardActive && HomeIsActive()) Show();
}

void LeaderboardButton::OnDailyRewardRewarded() {
    isDailyRewardActive = false;
    if (HomeIsActive()) Show();
}

void LeaderboardButton::OnClick() {
    const int startLevel = FirebaseRemoteConfigController::leaderboard_feature_start_level().Value();
    // The label's height is the unit of the rise: the level text climbs two heights and the
    // connection text one, so 120 and 60 for a label 60 high.
    const float height = warningText ? warningText->rectTransform()->rect().height : 0;
    // The level is checked before the connection, so a player below the start level never triggers
    // a connection attempt from here.
    if (CompletedLevels() < startLevel) {
        std::string text = Localized("daily_puzzle_reach_tutorial");
        const size_t at = text.find("{0}");
        // The start level is a count of completed levels, while the text names the level to reach:
        // with 20, a player with 19 completed reads 21. A translation without the placeholder is
        // shown unchanged.
        if (at != std::string::npos) text.replace(at, 3, std::to_string(startLevel + 1));
        ShowWarning(text, 2 * height);
        return;
    }
    auto* nakama = TarvoStudio::Auth::NakamaManager::instance().Get();
    const auto* connected = nakama ? nakama->IsConnected() : nullptr;
    if (connected && connected->Value()) {
        // Prevents a second press from opening the screen twice; the next completed slide in turns
        // clicks on again.
        EnableClicks(false);
        if (const auto& open = HomeServices().openLeaderboardScreen) open();
        FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_leaderboard_main);
        return;
    }
    ShowWarning(Localized("error_message_cannot_connect_server"), height);
    // The failed click also starts a connection attempt that nothing here waits for, so a later
    // press may succeed.
    if (nakama) Engine::Tasks::Forget(nakama->ConnectAsync());
}

void LeaderboardButton::ShowWarning(const std::string& text, float riseTo) {
    Engine::Text* warning = warningText.Get();
    if (!warning) return;
    Engine::RectTransform* rect = warning->rectTransform();
    // The rise runs on the rect and the fade on the text, so both targets are cleared before a
    // quick second click restarts the warning.
    Engine::TweenManager::Kill(rect);
    Engine::TweenManager::Kill(warning);
    warning->SetText(text);
    warning->color = {1, 1, 1, 0};
    Engine::TweenAnchorPosY(rect, riseTo, 0.5f).SetEase(Engine::Ease::OutExpo);
    Engine::Ref<Engine::RectTransform> ref(rect);
    // Two yoyo loops of 0.5 s fade the text in and out again, 1 s in all. The position is reset
    // only at the end, when the text is transparent and the jump cannot be seen.
    Engine::TweenFade(warning, 1, 0.5f).SetLoops(2, Engine::LoopType::Yoyo).SetEase(Engine::Ease::OutExpo).OnComplete([ref] {
        if (Engine::RectTransform* r = ref.Get()) r->SetAnchoredPosition({0, 0});
    });
}

// --- profile ---

void ProfileButton::Awake() {
    SideButton::Awake();
    if (Engine::Image* crown = crownImage.Get()) crown->gameObject()->SetActive(false);
    if (Engine::Button* b = button.Get())
        b->onClick.AddListener(Engine::Action::Named(this, "OnClick", [this] { OnClick(); }));
}

void ProfileButton::OnEnable() {
    Engine::Ref<ProfileButton> self(this);
    connectedToken_ = TarvoStudio::Auth::NakamaManager::ConnectionSuccess().Subscribe([self] {
        Engine::Log::Info(kConnectedLog);
        // Keeps a failure while refreshing the profile from escaping into the code that raised the
        // connection event.
        try {
            if (ProfileButton* b = self.Get()) b->OnProfileChanged();
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
        }
    });
    profileToken_ = TarvoStudio::Auth::NakamaManager::ProfileDataChanged().Subscribe([self] {
        if (ProfileButton* b = self.Get()) b->OnProfileChanged();
    });
    // The points carried by the event are ignored, because HandleCrown reads the current total
    // itself.
    crownToken_ = Tournament::TournamentController::CrownPointChanged().Subscribe([self](int) {
        if (ProfileButton* b = self.Get()) Engine::Tasks::Forget(b->HandleCrown());
    });
    // A prize granted while home was covered shows as home comes back.
    Engine::Tasks::Forget(HandleCrown());
}

void ProfileButton::OnDisable() {
    connectedToken_ = {};
    profileToken_ = {};
    crownToken_ = {};
}

void ProfileButton::OnProfileChanged() {
    auto* nakama = TarvoStudio::Auth::NakamaManager::instance().Get();
    const auto& info = nakama ? nakama->UserInfo() : nullptr;
    // Without user info or an avatar the old picture stays, but the crown is still worked out
    // again.
    if (info && info->avatarSprite)
        if (Engine::Image* avatar = AvatarImage.Get()) avatar->sprite = info->avatarSprite->Sprite;
    Engine::Tasks::Forget(HandleCrown());
}

Engine::Task<void> ProfileButton::HandleCrown() {
    Engine::Ref<ProfileButton> self(this);
    try {
        auto* nakama = TarvoStudio::Auth::NakamaManager::instance().Get();
        const auto& info = nakama ? nakama->UserInfo() : nullptr;
        auto* tournament = Tournament::TournamentController::instance().Get();
        // An empty tournament list falls back to the defaults, because the clamp below takes the
        // last milestone and needs a list with at least one entry.
        const std::vector<int>& milestones = tournament && !tournament->ScrollCrownPoints.empty()
                                                 ? tournament->ScrollCrownPoints
                                                 : Tournament::CrownSpriteHolder::DefaultCrownPoints();
        // The tournament's own total: the account's, with a granted prize's points that the
        // server may not have yet.
        const int total = tournament ? tournament->CrownPoint : info ? info->UserMetadata.crownPoint : 0;
        // Keeps the points within the milestone range: with milestones 10, 50 and 100, a total of
        // 130 counts as 100 and a negative one as 0.
        const int points = std::clamp(total, 0, milestones.back());
        const int index = Tournament::CrownSpriteHolder::CalculateCrownIndex(points, milestones);
        Engine::Image* crown = crownImage.Get();
        if (index < 0) {
            if (crown) crown->gameObject()->SetActive(false);
            co_return;
        }
        const auto& lookup = HomeServices().profileCrownSprite;
        const std::string sprite = lookup ? lookup(index) : std::string();
        // The hook runs another feature's code, so the button is checked again before its image is
        // touched.
        if (!self) co_return;
        // An empty sprite name leaves the crown as it was, neither shown nor hidden.
        if (crown && !sprite.empty()) {
            crown->sprite = sprite;
            crown->gameObject()->SetActive(true);
        }
    } catch (const std::exception& e) {
        // After a failure the crown is hidden, so that no outdated one stays on display.
        Engine::Log::ErrorF(kCrownErrorLog, e.what());
        if (self)
            if (Engine::Image* crown = crownImage.Get()) crown->gameObject()->SetActive(false);
    }
}

void ProfileButton::OnClick() {
    if (const auto& open = HomeServices().openProfileScreen) open();
    FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_profile_main);
}

void ProfileButton::Show(Engine::RectTransform* transform1) {
    // Remembered before the move so that Hide can put the button back. Each call needs its Hide
    // before the next one, or the borrowed panel would be remembered as the home parent.
    parent_ = transform()->Parent();
    transform()->SetParent(transform1, true);
    Engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    Engine::TweenManager::Kill(rect);
    Engine::Ref<ProfileButton> self(this);
    Engine::TweenAnchorPosX(rect, showPosition, 0.5f).OnComplete([self] {
        if (ProfileButton* b = self.Get()) b->EnableClicks(true);
    });
}

// The argument is not used; the way back comes from the parent stored by Show.
void ProfileButton::Hide(Engine::RectTransform*) {
    Engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    Engine::TweenManager::Kill(rect);
    EnableClicks(false);
    Engine::Ref<ProfileButton> self(this);
    Engine::TweenAnchorPosX(rect, hidePosition, 0.5f).OnComplete([self] {
        ProfileButton* b = self.Get();
        if (!b) return;
        b->EnableClicks(true);
        // The return waits for the end of the slide, so the button stays with the panel while it
        // leaves. If the old parent is gone, it remains where it is.
        if (Engine::Transform* parent = b->parent_.Get()) b->transform()->SetParent(parent, true);
    });
}

void ProfileButton::Bounce() {
    Engine::TweenManager::Kill(transform());
    Engine::Ref<Engine::Transform> ref(transform());
    Engine::TweenScale(transform(), 1.2f, 0.05f).SetLoops(2, Engine::LoopType::Yoyo).SetEase(Engine::Ease::OutBack).OnComplete([ref] {
        // Sets the exact scale at the end. A bounce interrupted at 1.1 makes the next one start
        // from and return to 1.1, and repeated bounces would otherwise leave the button enlarged.
        if (Engine::Transform* t = ref.Get()) t->localScale = {1, 1, 1};
    });
}

Engine::Vector2 ProfileButton::ButtonSize() const {
    Engine::RectTransform* rect = rectTransform.Get();
    return rect ? rect->rect().Size() : Engine::Vector2{};
}

// --- spin wheel ---

void SpinButtonMainScreen::Awake() {
    SideButton::Awake();
    if (Engine::Button* b = button.Get())
        b->onClick.AddListener(Engine::Action::Named(this, "OnClick", [this] { OnClick(); }));
}

void SpinButtonMainScreen::Show() {
    // Refreshed before the slide, so the button comes into view with the current count.
    SetAppearance();
    SlideIn();
}

void SpinButtonMainScreen::SetAppearance(bool) {
    // The wheel's own count: one counted on another day, or a passed lock, starts a new day.
    using LexoraSpinWheel::SpinCounterController;
    // With 2 of the 6 daily spins used, 4 are left and the badge shows; when spinning is not
    // allowed the count is 0 and the badge is hidden. The bool parameter has no effect.
    const int left = SpinCounterController::CanSpin() ? kDailySpins - SpinCounterController::UsedSpinCount() : 0;
    if (Engine::GameObject* badge = warnIcon.Get()) badge->SetActive(left > 0);
    if (Engine::Text* count = warnIconText.Get()) count->SetText(std::to_string(left));
}

void SpinButtonMainScreen::OnClick() {
    // The opening task is not awaited, and without a layout manager the click does nothing.
    if (LayoutScreenManager* layouts = LayoutScreenManager::instance().Get())
        Engine::Tasks::Forget(layouts->OpenScreen(Manager::MenuType::SpinWheelScreen));
}

}  // namespace Booster
