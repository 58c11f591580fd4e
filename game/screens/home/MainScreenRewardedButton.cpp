/*
 * Works out whether the day's reward can still be earned, slides the button in or out to match,
 * and pays the reward once an ad has been watched. CheckEvent derives `active` from the completed
 * levels and the stored day and announces it; Show needs both `active` and a ready ad before
 * anything moves. `wanted_` keeps home's last request, so the ad-loaded event can finish a Show
 * that came too early. After a click the ad callback gives the grant, and Collect only plays the
 * animation, with `collecting_` holding off new checks until it raises DailyRewardRewarded.
 */
#include "game/screens/home/MainScreenRewardedButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/core/MyAdManager.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/EconomyController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/time/NtpDateTime.h"
#include "game/rewards/items/GiftItemController.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <exception>

namespace DailyRewarded {
namespace {

using Lexora::FirebaseRemoteConfigController;

Engine::WorldLocal<Engine::Event<bool>> s_checkRewardCompleted;
Engine::WorldLocal<Engine::Event<>> s_dailyRewardRewarded;

// Counts as 0 while there is no data controller, which keeps the button away for any show level
// above 0.
int CompletedLevels() {
    GameDataController* data = GameDataController::instance().Get();
    return data ? data->HighestPuzzleIndex : 0;
}

}  // namespace

Engine::Event<bool>& MainScreenRewardedButton::CheckRewardCompleted() { return *s_checkRewardCompleted; }
Engine::Event<>& MainScreenRewardedButton::DailyRewardRewarded() { return *s_dailyRewardRewarded; }

// Year 2031, month 4, day 9 gives 20310000 + 400 + 9 = 20310409. Month and day together stay below
// 10000, so two dates never share a key.
int MainScreenRewardedButton::DayKey(const Engine::DateTime& localDate) {
    return localDate.Year() * 10000 + localDate.Month() * 100 + localDate.Day();
}

// Converted to local time before the day is taken, so the reward turns over at the player's
// midnight, not at UTC midnight.
Engine::DateTime MainScreenRewardedButton::Today() { return NtpDateTime::GameUtcNow().ToLocalTime(); }

// The whole date is stored, so the same day of the next year counts as a new day.
bool MainScreenRewardedButton::IsDailyRewardSameAsSaved() {
    // The default 0 equals no real day key, so a player who has never collected is not taken for
    // one who has.
    return Engine::PlayerPrefs::GetInt(DAILY_REWARDED_DAY_OF_YEAR, 0) == DayKey(Today());
}

// Tests for equality, not for a reached level: with remote values 10 and 12, a count of 11 gives
// false.
bool MainScreenRewardedButton::IsCurrentLevelCheckPointForMainScreenRewardedButtonLevel() const {
    const int level = CompletedLevels();
    return level == FirebaseRemoteConfigController::daily_event_show_level().Value() ||
           level == FirebaseRemoteConfigController::daily_event_start_level().Value();
}

void MainScreenRewardedButton::Awake() {
    if (!rectTransform) rectTransform = dynamic_cast<Engine::RectTransform*>(transform());
    if (!button) button = GetComponent<Engine::Button>();
    // Every level end: the stored count already holds the level just completed.
    Engine::Ref<MainScreenRewardedButton> self(this);
    levelEndToken_ = ScreenManager::LevelEndScreenManager::CheckEvent().Subscribe([self] {
        MainScreenRewardedButton* rewarded = self.Get();
        GameDataController* data = GameDataController::instance().Get();
        if (rewarded && !rewarded->collecting_) rewarded->CheckEvent(data ? data->GetHighestPuzzleIndexFromPlayerPrefs() : 0);
    });
    // Home shows its buttons once; an ad that loads later brings the button in then, unless the
    // day's reward has been collected (the leaderboard button has its place from then on).
    adLoadedToken_ = MyAdManager::RewardedAdLoaded().Subscribe([self] {
        MainScreenRewardedButton* rewarded = self.Get();
        if (rewarded && rewarded->wanted_ && !rewarded->collecting_) rewarded->Show();
    });
    // The event is static, so every instance hears it. The button that raised it has already
    // hidden itself, and `wanted_` is true here only if home asked for it again meanwhile.
    rewardedToken_ = DailyRewardRewarded().Subscribe([self] {
        MainScreenRewardedButton* rewarded = self.Get();
        if (!rewarded) return;
        rewarded->active = false;
        if (rewarded->wanted_) rewarded->Hide();
    });
}

void MainScreenRewardedButton::Start() {
    if (Engine::Button* b = button.Get())
        b->onClick.AddListener(Engine::Action::Named(this, "OnClick", [this] { OnClick(); }));
    CheckEvent();
}

void MainScreenRewardedButton::CheckEvent() { CheckEvent(CompletedLevels()); }

// Records the day first, so Show checks again only after the date changes. The result is announced
// on every call, changed or not, so subscribers must cope with repeats.
void MainScreenRewardedButton::CheckEvent(int completedLevels) {
    checkedDay_ = DayKey(Today());
    // With a show level of 5, a count of 4 gives false; 5 or more gives true until today's key is
    // stored.
    active = completedLevels >= FirebaseRemoteConfigController::main_screen_rewarded_button_show_level().Value() &&
             !IsDailyRewardSameAsSaved();
    CheckRewardCompleted().Invoke(active);
}

// An exception from the ad check counts as "no ad ready": it is logged and the button stays out,
// instead of breaking the caller's show.
bool MainScreenRewardedButton::ShouldShowEventButton() const {
    if (!active) return false;
    try {
        return MyAdManager::IsRewardedAdReady();
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kShouldShowErrorLog, e.what());
        return false;
    }
}

void MainScreenRewardedButton::Show() {
    wanted_ = true;
    // A day that began since the last check may make today's reward available.
    if (!collecting_ && checkedDay_ != DayKey(Today())) CheckEvent();
    // Leaving here keeps `wanted_` set, which is what lets the ad-loaded handler call Show again.
    if (!ShouldShowEventButton()) return;
    Engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    // Stops a Hide still sliding, so that two tweens don't pull the same position in opposite
    // directions.
    Engine::TweenManager::Kill(rect);
    Engine::Ref<Engine::Button> clickable = button;
    // Taps count only once the slide has ended; the Ref covers a button destroyed on the way.
    Engine::TweenAnchorPosY(rect, showPosition, 0.35f).OnComplete([clickable] {
        if (Engine::Button* b = clickable.Get()) b->SetInteractable(true);
    });
}

void MainScreenRewardedButton::Hide() {
    wanted_ = false;
    Engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    // Without this, a Show still sliding would end after the hide and make the button clickable
    // again.
    Engine::TweenManager::Kill(rect);
    if (Engine::Button* b = button.Get()) b->SetInteractable(false);
    Engine::TweenAnchorPosY(rect, hidePosition, 0.3f).SetEase(Engine::Ease::OutCubic);
}

void MainScreenRewardedButton::OnClick() {
    // Disabled before the ad is requested, so a second tap cannot ask for a second one.
    if (Engine::Button* b = button.Get()) b->SetInteractable(false);
    if (CoinGiftController* gift = coinGiftController.Get()) {
        gift->ResetGift();
        const auto* economy = Lexora::Economy::EconomyController::instance().Get();
        // The amount is set before the ad because the callback draws on it through Take. Without
        // an economy controller it is 25.
        gift->Init(economy ? economy->RewardedVideoPrice() : 25);
    }
    Engine::Ref<MainScreenRewardedButton> self(this);
    MyAdManager::ShowRewardedAd([self](bool watched) {
        // Not watched: no reward, and the button stays disabled until it is shown again.
        MainScreenRewardedButton* rewarded = self.Get();
        if (!watched || !rewarded) return;
        // The day's coins and the day's mark in one grant, the moment the ad pays.
        const int day = DayKey(rewarded->Today());
        // The day is read when the ad ends, so an ad running past midnight counts for the new day.
        // The id and the stored mark use the same value.
        Lexora::Grant grant(Lexora::Grants::Id(kDailyRewardGrant, day));
        grant.Flag(DAILY_REWARDED_DAY_OF_YEAR, day);
        if (CoinGiftController* gift = rewarded->coinGiftController.Get())
            Rewards::GiftRules::AddTo(grant, Rewards::GiftKind::Coin, gift->Take(false));
        // Given before the animation starts, so the reward does not depend on Collect running to
        // its end.
        Lexora::Grants::Give(grant);
        rewarded->StartCoroutine(rewarded->Collect());
        FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_ad_rewarded_mainscreen);
    });
}

Engine::Routine MainScreenRewardedButton::Collect() {
    collecting_ = true;
    co_await Engine::WaitForSeconds{0.1f};
    if (CoinGiftController* gift = coinGiftController.Get()) gift->Show();
    co_await Engine::WaitForSeconds{0.5f};
    if (CoinGiftController* gift = coinGiftController.Get()) gift->PlayCollect();
    co_await Engine::WaitForSeconds{0.35f};
    // Cleared before Hide so that a Show arriving during the last wait finds nothing to show.
    active = false;
    Hide();
    // Longer than Hide's 0.3 second slide, so the place is empty by the time listeners hear that
    // the reward is done.
    co_await Engine::WaitForSeconds{0.5f};
    collecting_ = false;
    DailyRewardRewarded().Invoke();
}

}  // namespace DailyRewarded
