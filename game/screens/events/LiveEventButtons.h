#pragma once
// The weekly and the daily event's buttons in the side column of event buttons.
//
// The weekly button's ring shows how far the week's total is through the segment of the next
// unclaimed gift; its badge counts the gifts ready to claim ("!" while nothing is collected
// yet); at a level end it flies as many pieces as the level's completion stored (as many as it
// holds) into the week's total.
//
// The daily button's ring shows the share of the current gift's threshold; at every level end
// while the event runs it flies the one piece the completion stored.

#include "engine/async/Task.h"
#include "game/screens/events/EventButtonView.h"

namespace WeeklyEvent {
class WeeklyEventController;
}  // namespace WeeklyEvent

namespace DailyEvent {
class DailyEventController;
}  // namespace DailyEvent

namespace LiveEvents {

// What the weekly and the daily button read alike of their event's controller: the state, the
// time left, the start level, and the pieces the level's completion stored for the level end.
template <class Controller>
class ControllerEventButton : public EventButtonView {
public:
    // The states in which the level end leaves the button out.
    static bool IsBreakLevelEnd(LiveEventState state);

protected:
    LiveEventState State() const override;
    bool BreakLevelEnd() const override { return IsBreakLevelEnd(State()); }
    std::string RemainingTime() const override;
    int StartLevel() const override;
    int PiecesThisLevel() const override;
    void PiecesShown() override;
    // The state and the countdown; an event with broadcasts of its own adds them.
    void SubscribeController() override;
};

extern template class ControllerEventButton<WeeklyEvent::WeeklyEventController>;
extern template class ControllerEventButton<DailyEvent::DailyEventController>;

}  // namespace LiveEvents

namespace WeeklyEvent {

struct WeeklyEventThemeSO;

class WeeklyEventButton : public LiveEvents::ControllerEventButton<WeeklyEventController> {
public:
    static constexpr const char* kShowLog = "WeeklyEventButton.Show";
    // The button's collectable picture (where the pieces land) and its disc, restyled by the theme.
    Engine::Ref<Engine::Image> CollectableImage;
    Engine::Ref<Engine::Image> CollectableBGImage;

    void UpdateButtonAppearance() override;
    void HandleTheme(const WeeklyEventThemeSO& theme);

    // The button made last in this world (the developer options reach it).
    static WeeklyEventButton* Current();

    // Developer hooks: a level end with `addedCollectable` pieces collected (stored as a
    // completion stores them), played as the level end plays it, or completed at once.
    Engine::Task<void> TestShowOnLevelEndScreen(int addedCollectable);
    void TestShowOnLevelEndScreenFast() { ShowOnLevelEndScreenFast(); }

protected:
    void Awake() override;
    Manager::MenuType PopUpType() const override { return Manager::MenuType::WeeklyEventPopUp; }
    float RingValue() const override;
    float RingValueAfterCommit() const override;
    // The week's theme too.
    void SubscribeController() override;

private:
    // The week's total the button shows: the stored one without the pieces still to show.
    int ShownTotal() const;
};

}  // namespace WeeklyEvent

namespace DailyEvent {

class DailyEventButton : public LiveEvents::ControllerEventButton<DailyEventController> {
public:
    static constexpr const char* kName = "DailyEventButton";
    void UpdateButtonAppearance() override;

    static DailyEventButton* Current();
    // Developer hooks: a level's collectable stored as a completion stores it, then its level
    // end played through, or completed at once.
    Engine::Task<void> ShowLevelEnd();
    void ShowLevelEndFast() { ShowOnLevelEndScreenFast(); }

protected:
    void Awake() override;
    Manager::MenuType PopUpType() const override { return Manager::MenuType::DailyEventPopUp; }
    float RingValue() const override;
    float RingValueAfterCommit() const override;
};

}  // namespace DailyEvent
