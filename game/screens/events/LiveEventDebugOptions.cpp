/*
 * Adds the weekly and daily events' test controls to the developer panel, in developer builds.
 * OnStartup registers one container per world, and Options builds the list of number fields and
 * buttons. Fields read the stored values directly and write through the controllers. Controllers
 * and buttons are looked up when an option is used, so an option whose target is absent at that
 * moment does nothing.
 */
#include "game/screens/events/LiveEventDebugOptions.h"

#if LEXORA_DEVELOPER

#include "engine/async/Tasks.h"
#include "engine/core/Strings.h"
#include "game/events/daily_event/DailyEventController.h"
#include "game/events/daily_event/DailyEventLocalInfoController.h"
#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/events/weekly_event/WeeklyEventLocalInfoController.h"
#include "game/screens/events/LiveEventButtons.h"

#include <functional>
#include <string>

namespace LiveEvents {
namespace {

using Platform::DevPanel::Option;
using Platform::DevPanel::OptionKind;

// Wraps an integer getter and setter as the text the panel works with. Input is trimmed and then
// ignored, not clamped, if it is no number or lies outside 0 to maximum: with a maximum of 53, "
// 12 " is written while "54" and "abc" change nothing. The maximum is captured by value because
// the option outlives this call.
Option Field(const char* name, int sort, int maximum, std::function<int()> read, std::function<void(int)> write) {
    Option option;
    option.category = LiveEventDebugOptions::kCategory;
    option.name = name;
    option.kind = OptionKind::Int;
    option.sort = sort;
    option.minimum = 0;
    option.maximum = maximum;
    option.read = [read = std::move(read)] { return std::to_string(read()); };
    option.write = [write = std::move(write), maximum](const std::string& text) {
        if (auto value = Engine::Strings::ParseInt(Engine::Strings::Trim(text)); value && *value >= 0 && *value <= maximum) write(*value);
    };
    return option;
}

Option Press(const char* name, int sort, std::function<void()> press) {
    Option option;
    option.category = LiveEventDebugOptions::kCategory;
    option.name = name;
    option.kind = OptionKind::Button;
    option.sort = sort;
    option.press = std::move(press);
    return option;
}

WeeklyEvent::WeeklyEventController* Weekly() { return WeeklyEvent::WeeklyEventController::instance().Get(); }
DailyEvent::DailyEventController* Daily() { return DailyEvent::DailyEventController::instance().Get(); }

}  // namespace

void LiveEventDebugOptions::OnStartup() {
    // A second startup in the same world returns here, so the panel does not list the options
    // twice.
    if (*s_current) return;
    *s_current = std::make_shared<LiveEventDebugOptions>();
    Platform::DevPanel::OptionsPanel::Instance().AddOptionContainer(*s_current);
}

std::vector<Option> LiveEventDebugOptions::Options() {
    using WeeklyStore = WeeklyEvent::WeeklyEventLocalInfoController;
    using DailyStore = DailyEvent::DailyEventLocalInfoController;
    std::vector<Option> options;
    // Reading goes to the store and works without a controller; writing needs one and is otherwise
    // dropped.
    options.push_back(Field("Weekly_CollectableCount", 0, 100000, [] { return WeeklyStore::GetCollectableCount(); }, [](int count) {
        if (auto* c = Weekly()) c->SetCollectableCountTest(count);
    }));
    options.push_back(Field("Weekly_CollectableCountWhenOpened", 1, 100000, [] { return WeeklyStore::GetCollectableCountWhenOpened(); },
                            [](int count) {
                                if (auto* c = Weekly()) c->SetCollectableCountTestWhenOpened(count);
                            }));
    // The setter is static, so the week can be changed even when no controller exists. The range
    // also admits 0.
    options.push_back(Field("Weekly_SavedWeekOfYear", 2, 53, [] { return WeeklyStore::GetSavedWeekOfYear(); },
                            [](int week) { WeeklyEvent::WeeklyEventController::SetSavedWeekOfYearTest(week); }));
    // The results are discarded: the calls are made for what the getters do along the way, not for
    // their values.
    options.push_back(Press("Weekly_LogStoredState", 3, [] {
        if (auto* c = Weekly()) {
            c->HasSavedPlayedEvent();
            c->GetCollectableCount();
            c->GetCollectableCountWhenOpened();
        }
    }));
    options.push_back(Press("Weekly_CheckEvent", 4, [] {
        if (auto* c = Weekly()) c->CheckEvent();
    }));
    options.push_back(Press("Weekly_FlyPieces", 5, [] {
        if (auto* b = WeeklyEvent::WeeklyEventButton::Current()) b->TestCollectable(kTestPieceDelay, kTestPieces);
    }));
    // A press handler returns nothing and cannot await the level end, so the task is started and
    // let go.
    options.push_back(Press("Weekly_LevelEnd", 6, [] {
        if (auto* b = WeeklyEvent::WeeklyEventButton::Current()) Engine::Tasks::Forget(b->TestShowOnLevelEndScreen(kTestLevelPieces));
    }));
    // Unlike Weekly_LevelEnd, this stores no pieces of its own before completing the level end.
    options.push_back(Press("Weekly_LevelEndFast", 7, [] {
        if (auto* b = WeeklyEvent::WeeklyEventButton::Current()) b->TestShowOnLevelEndScreenFast();
    }));
    // The daily options sort from 10, after the weekly ones at 0 to 7. A step of 0 is accepted
    // here, and the daily button's ratio then treats it as 1.
    options.push_back(Field("Daily_GiftStep", 10, 10, [] { return DailyStore::GetGiftCountThreshold(); },
                            [](int step) { DailyEvent::DailyEventController::SetGiftCountThreshold(step); }));
    // The upper limit is 366 so that the last day of a leap year can be entered.
    options.push_back(Field("Daily_SavedDayOfYear", 11, 366, [] { return DailyStore::GetSavedDayOfYear(); },
                            [](int day) { DailyEvent::DailyEventController::SetSavedDayOfYearTest(day); }));
    options.push_back(Press("Daily_LogStoredState", 12, [] {
        if (auto* c = Daily()) {
            c->HasSavedPlayedEvent();
            c->GetCollectableCount();
        }
    }));
    options.push_back(Press("Daily_CheckEvent", 13, [] {
        if (auto* c = Daily()) c->CheckEvent();
    }));
    options.push_back(Press("Daily_FlyPiece", 14, [] {
        if (auto* b = DailyEvent::DailyEventButton::Current()) b->TestCollectable(kTestPieceDelay, 1);
    }));
    // Each press stores another level's collectable before playing the level end, so repeated
    // presses keep adding to the daily progress.
    options.push_back(Press("Daily_LevelEnd", 15, [] {
        if (auto* b = DailyEvent::DailyEventButton::Current()) Engine::Tasks::Forget(b->ShowLevelEnd());
    }));
    options.push_back(Press("Daily_LevelEndFast", 16, [] {
        if (auto* b = DailyEvent::DailyEventButton::Current()) b->ShowLevelEndFast();
    }));
    return options;
}

}  // namespace LiveEvents

#endif  // LEXORA_DEVELOPER
