#pragma once
// A home button that, once per calendar day, gives the rewarded-video coin reward for watching
// a rewarded ad. It shares its place with the leaderboard button: while it is active the
// leaderboard button stays hidden, and once its reward is collected the leaderboard button
// takes the place. The button layer holds it. It is checked on its first frame, at every level
// end (so a run that passes its show level or a new day gets it then) and whenever the home
// screen shows it on a day other than the one last checked. Asked to show before a rewarded ad
// is ready, it slides in when one loads, unless home has hidden it since.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"

class CoinGiftController;

namespace DailyRewarded {

class MainScreenRewardedButton : public Engine::Behaviour {
public:
    // The local date (yyyymmdd) on which the reward was last collected; 0 when never.
    static constexpr const char* DAILY_REWARDED_DAY_OF_YEAR = "DailyRevardedDayOfYearsdfdskusdfopvcjso";
    static constexpr const char* kDailyRewardGrant = "home_rewarded_video";
    static constexpr const char* kShouldShowErrorLog = "ShouldShowEventButton()-->{}";

    static Engine::Event<bool>& CheckRewardCompleted();
    static Engine::Event<>& DailyRewardRewarded();

    Engine::Ref<Engine::Button> button;
    Engine::Ref<CoinGiftController> coinGiftController;
    Engine::Ref<Engine::RectTransform> rectTransform;
    float showPosition = 0;
    float hidePosition = 0;
    bool active = false;

    // The stored form of a day: its local date as yyyymmdd.
    static int DayKey(const Engine::DateTime& localDate);
    // Today by the game clock, in local time.
    static Engine::DateTime Today();
    // Whether a stored day is the given local day.
    static bool IsSameDay(int storedDay, const Engine::DateTime& today) { return storedDay == DayKey(today); }
    static bool IsDailyRewardSameAsSaved();
    bool IsCurrentLevelCheckPointForMainScreenRewardedButtonLevel() const;
    void CheckEvent();
    // The check for a given count of completed levels (the level end's stored count: the one in
    // memory still excludes the level just completed).
    void CheckEvent(int completedLevels);
    bool ShouldShowEventButton() const;
    void Show();
    void Hide();
    void OnClick();
    bool IsCollecting() const { return collecting_; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine Collect();
    bool collecting_ = false;
    // The day of the last check (DayKey).
    int checkedDay_ = 0;
    // Home asked for the button and has not hidden it since.
    bool wanted_ = false;
    Engine::EventToken levelEndToken_;
    Engine::EventToken adLoadedToken_;
    Engine::EventToken rewardedToken_;
};

}  // namespace DailyRewarded
