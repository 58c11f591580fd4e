/*
 * Feeds the two event buttons from their controllers, and falls back to DontShow and zero counts
 * when a controller is absent. A finished level's pieces are already part of TotalCollectableCount
 * and are also kept in LevelEndPieces. RingValue subtracts them to show the total before the
 * level, while RingValueAfterCommit includes them. PiecesShown then clears LevelEndPieces, after
 * which both values agree. State and countdown changes arrive by subscription, and the weekly
 * button listens for its theme as well.
 */
#include "game/screens/events/LiveEventButtons.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/events/daily_event/DailyEventController.h"
#include "game/events/daily_event/DailyEventLocalInfoController.h"
#include "game/events/weekly_event/PartialGiftManager.h"
#include "game/events/weekly_event/PartialSliderManager.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/RectTransform.h"
#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/events/weekly_event/WeeklyEventThemeSO.h"

#include <algorithm>


namespace LiveEvents {

template <class Controller>
bool ControllerEventButton<Controller>::IsBreakLevelEnd(LiveEventState state) {
    return state == LiveEventState::None || state == LiveEventState::Played || state == LiveEventState::Tallying ||
           state == LiveEventState::Locked || state == LiveEventState::DontShow;
}

// DontShow is among the states IsBreakLevelEnd accepts, so a button without a controller is also
// left out of the level end.
template <class Controller>
LiveEventState ControllerEventButton<Controller>::State() const {
    Controller* c = Controller::instance().Get();
    return c ? c->state : LiveEventState::DontShow;
}

template <class Controller>
std::string ControllerEventButton<Controller>::RemainingTime() const {
    Controller* c = Controller::instance().Get();
    return c ? c->GetRemainingTime() : std::string();
}

template <class Controller>
int ControllerEventButton<Controller>::StartLevel() const {
    return Controller::StartLevel();
}

template <class Controller>
int ControllerEventButton<Controller>::PiecesThisLevel() const {
    Controller* c = Controller::instance().Get();
    return c ? c->LevelEndPieces : 0;
}

// Call this once the pieces have been shown. With a total of 12 and 5 pieces waiting, the button
// shows 7; clearing the 5 makes it show 12, so an early call would make the ring jump ahead of the
// flight.
template <class Controller>
void ControllerEventButton<Controller>::PiecesShown() {
    if (Controller* c = Controller::instance().Get()) c->LevelEndPieces = 0;
}

template <class Controller>
void ControllerEventButton<Controller>::SubscribeController() {
    // Both callbacks capture this, so the subscriptions must not outlive the button. The tokens
    // are kept in the button for that reason.
    this->stateToken_ = Controller::StateChanged().Subscribe([this](LiveEventState s) { this->OnStateChanged(s); });
    this->timeToken_ = Controller::TimeCounting().Subscribe([this](const std::string& t) { this->UpdateCountdownText(t); });
}

// The template's bodies are in this file and the header declares these instances extern. A button
// for another controller needs a line in both places.
template class ControllerEventButton<WeeklyEvent::WeeklyEventController>;
template class ControllerEventButton<DailyEvent::DailyEventController>;

}  // namespace LiveEvents

namespace WeeklyEvent {
namespace {

WeeklyEventController* Controller() { return WeeklyEventController::instance().Get(); }
Engine::WorldLocal<Engine::Ref<WeeklyEventButton>> s_current;

}  // namespace

int WeeklyEventButton::ShownTotal() const {
    WeeklyEventController* c = Controller();
    return c ? c->TotalCollectableCount - c->LevelEndPieces : 0;
}

float WeeklyEventButton::RingValue() const {
    return std::clamp(PartialSliderManager::GetWeeklyEventButtonSliderValue(ShownTotal()), 0.0f, 1.0f);
}

float WeeklyEventButton::RingValueAfterCommit() const {
    WeeklyEventController* c = Controller();
    const int total = c ? c->TotalCollectableCount : 0;
    return std::clamp(PartialSliderManager::GetWeeklyEventButtonSliderValue(total), 0.0f, 1.0f);
}

// The base call makes the state and countdown subscriptions; without it the button would follow
// nothing but the theme.
void WeeklyEventButton::SubscribeController() {
    ControllerEventButton::SubscribeController();
    themeToken_ = WeeklyEventController::ThemeSet().Subscribe([this](const WeeklyEventThemeSO& theme) { HandleTheme(theme); });
    // A button made after the week's theme was chosen wears it too.
    if (WeeklyEventController* c = Controller(); c && c->activeThemeSo) HandleTheme(*c->activeThemeSo);
}

void WeeklyEventButton::HandleTheme(const WeeklyEventThemeSO& theme) {
    if (Engine::Image* picture = CollectableImage.Get()) {
        picture->sprite = theme.CollectableSprite;
        picture->rectTransform()->SetSizeDelta(theme.EventButtonSize);
    }
    if (Engine::Image* disc = CollectableBGImage.Get()) disc->sprite = theme.CollectableBGSprite;
}

// This is not a coroutine, so the pieces are stored at the call itself and not when the task is
// awaited. They must be stored before PlayLevelEnd, which would otherwise have no new pieces to
// show.
Engine::Task<void> WeeklyEventButton::TestShowOnLevelEndScreen(int addedCollectable) {
    if (WeeklyEventController* c = Controller()) {
        c->CollectableCountForInLevel = addedCollectable;
        c->CommitLevelCollectables();
    }
    return PlayLevelEnd();
}

WeeklyEventButton* WeeklyEventButton::Current() { return s_current->Get(); }

void WeeklyEventButton::Awake() {
    EventButtonView::Awake();
    *s_current = Engine::Ref<WeeklyEventButton>(this);
}

// Gifts are counted from the shown total, so a gift reached by this level's pieces is not
// announced before they land. The badge has three cases: "!" at a total of zero, hidden when there
// are pieces but no gift is ready, and the number of ready gifts otherwise.
void WeeklyEventButton::UpdateButtonAppearance() {
    if (ShowLockedOrNone()) return;
    const int ready = PartialGiftManager::GetUnClaimedGiftCount(ShownTotal());
    if (ready == 0) {
        SetClaim(false);
        const bool nothingYet = ShownTotal() == 0;
        ShowBadge(nothingYet, "!");
    } else {
        SetClaim(true);
        ShowBadge(true, std::to_string(ready));
    }
    InitSlider(RingFill(RingValue()));
}

}  // namespace WeeklyEvent

namespace DailyEvent {
namespace {

DailyEventController* Controller() { return DailyEventController::instance().Get(); }
Engine::WorldLocal<Engine::Ref<DailyEventButton>> s_current;

// The floor of 1 keeps a threshold of zero from dividing by zero. With a threshold of 3, a total
// of 2 gives about 0.67, and a total of 5 is clamped to 1.
float Ratio(int total) {
    return std::clamp(static_cast<float>(total) / static_cast<float>(std::max(1, DailyEventController::GetGiftCountThreshold())),
                      0.0f, 1.0f);
}

}  // namespace

DailyEventButton* DailyEventButton::Current() { return s_current->Get(); }

void DailyEventButton::Awake() {
    EventButtonView::Awake();
    *s_current = Engine::Ref<DailyEventButton>(this);
}

float DailyEventButton::RingValue() const {
    DailyEventController* c = Controller();
    return Ratio(c ? c->TotalCollectableCount - c->LevelEndPieces : 0);
}

float DailyEventButton::RingValueAfterCommit() const {
    DailyEventController* c = Controller();
    return Ratio(c ? c->TotalCollectableCount : 0);
}

Engine::Task<void> DailyEventButton::ShowLevelEnd() {
    if (DailyEventController* c = Controller()) c->AddLevelCollectable();
    return PlayLevelEnd();
}

void DailyEventButton::UpdateButtonAppearance() {
    if (ShowLockedOrNone()) return;
    const float p = RingValue();
    // The ratio is clamped, so it reaches exactly 1 as soon as the total meets the threshold, and
    // that is when the gift can be claimed. Below it, "!" appears just while a single piece is
    // enough for the gift.
    if (p < 1.0f) {
        SetClaim(false);
        ShowBadge(DailyEventController::GetGiftCountThreshold() == 1, "!");
    } else {
        SetClaim(true);
        ShowBadge(true, "1");
    }
    InitSlider(RingFill(p));
}

}  // namespace DailyEvent
