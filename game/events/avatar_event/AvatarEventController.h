#pragma once
// The weekly avatar event: on the weekdays remote configuration names (local time) the grid of
// every regular level carries avatar collectables; the player gathers them across levels, and
// the level end's commit that reaches the week's goal grants the week's avatar, which the event
// popup then shows. Each ISO week has its own avatar, derived from the week number. The level's
// count is kept as it grows and read back at a start, so a run ended mid-level loses none.
//
// A new week starts when the window opens in a week other than the saved one: the earlier week
// is wrapped up there (an avatar it reached and never received is granted then, its counts go
// back to 0) and the new week is played. So the event goes on week after week, and an avatar
// won in an earlier week does not keep later windows closed.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/system/DateTime.h"
#include "game/core/grants/Grants.h"
#include "game/events/common/LiveEventController.h"

#include <optional>
#include <string>

namespace AvatarEvent {

using LiveEvents::LiveEventState;

class AvatarEventController : public LiveEvents::LiveEventController<AvatarEventController> {
public:
    static constexpr const char* kStartEventName = "c_avatar_event_start";
    static constexpr const char* kCompleteEventName = "c_avatar_event_complete";
    static constexpr const char* kEventTimeLog = "event time avatar :{}";
    static constexpr const char* kAlreadyWonLog = "hediye daha once alinmis donyuruz";
    static constexpr const char* kSavedEventLog = "kayitli avatar eventi var";
    static constexpr const char* kStartingLog = "starting event";
    static constexpr const char* kWeekWrappedLog = "avatar event: week {} is over; a new week starts";
    static constexpr const char* kCheckPointLog =
        "AvatarEventController isCurrentLevelCheckPointForForStatus levelNo: {} Status {} StartLevel {} ShowLevel {}";
    static constexpr const char* kGrantKind = "avatar_event";

    int TotalCollectableCount = 0;
    int CollectableCountForInLevel = 0;

    static int ShowLevel();
    static int StartLevel();
    static int GoalCount();
    // The state inside the window: DontShow once the week's avatar is won, else Playing.
    std::optional<LiveEventState> WindowState() const;
    void LogLevelCompleted(int levelNo) const;
    void OnEventStatusChanged(LiveEventState newState);
    void StartEvent();

    bool IsFull() const { return TotalCollectableCount >= GoalCount(); }
    bool IsEventTime() const;
    Engine::DateTime GetNextEventDate() const;
    Engine::DateTime GetPlayingEnd(Engine::DateTime now) const;
    std::string GetRemainingTime() const;

    float GetSliderValue() const { return GetSliderValue(TotalCollectableCount); }
    static float GetSliderValue(int totalCollectable);
    int GetUnClaimedGiftCount() const { return GetSliderValue() >= 1.0f ? 1 : 0; }
    // The saved week's avatar: week + the catalogue's retired-avatar count - 1, week 53 taking
    // week 52's (the index after the week avatars is a club avatar).
    int GetCollectedAvatarIndex() const;
    static int AvatarIndexOfWeek(int week);

    // The level end's commit: the level's collectables join the stored total, and the week's
    // avatar is granted in the same step when the total reaches the goal. True when the popup is
    // due (the first level end of the event with collectables, or the goal reached).
    bool CommitLevelCollectables();
    // Grants the saved week's avatar when its stored total has reached the goal and the avatar
    // is not won yet, then mirrors the won list to the game server; none when nothing was due.
    static std::optional<Lexora::GrantResult> GrantReachedAvatar();
    // The week's avatar, keyed by the week's avatar index, written with the won list.
    Lexora::Grant AvatarGrant() const;

    Engine::Task<void> OnPopUpClosed();
    void SendAvatarEventStartEvent();
    static void SendAvatarEventCompleteEvent();
    void SetCollectableCount(int count);
    void SetCollectableCountWhenOpened(int count);

    // Raised by the popup once it has closed; the controller re-checks there.
    static Engine::Event<>& PopUpClosed();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Closes an earlier saved week (granting its avatar when it reached the goal unpaid).
    static void WrapUpEarlierWeek();
    Engine::EventToken popUpClosed_;
};

}  // namespace AvatarEvent
