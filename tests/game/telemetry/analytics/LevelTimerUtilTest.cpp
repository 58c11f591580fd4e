/*
 * Checks how the level timer turns level starts, completions and screen changes into analytics,
 * attribution and mediation events and into booked play time. Most tests build a run of the game
 * in its own world, report a level to the timer, step simulated time and read what the services
 * received. Booked seconds are kept in preferences that outlive a world, which lets two runs in a
 * row act as a restart. For the same reason, tests that run a timer clear its keys before and
 * after.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/core/MaxEventsManager.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/telemetry/analytics/LevelTimerUtil.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/attribution/AttributionService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using Engine::GameObject;
using Engine::PlayerPrefs;
using Platform::AnalyticsEvent;
using Platform::AnalyticsParameter;

// Forgets the booked time, the total, the tutorial marker and the new-user flag, so the next timer
// starts as on a new installation.
void ClearTimerKeys() {
    for (const char* key : {LevelTimerUtil::kSavedTimeKey, LevelTimerUtil::kTotalTimeSavedKey,
                            LevelTimerUtil::kMaxTutorialCompleteSentKey, LevelTimerUtil::kIsNewUserKey}) {
        PlayerPrefs::DeleteKey(key);
    }
}

// One run of the game as far as the level timer sees it: the counters, the language and the
// timer, in a world of its own; the preferences outlive it, as they outlive a launch.
struct GameRun {
    explicit GameRun(int completedLevels, const std::string& language = "en", bool withScreens = false) {
        if (withScreens) Manager::AddUIManager(GameObject::Create("UIManager"));
        // The counters and the language are in place before the timer is created, and so before it
        // starts in the step below.
        auto* data = GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        data->HighestPuzzleIndex = completedLevels;
        // Created inactive so that the language is already set when the component wakes;
        // activating it is the last step.
        GameObject* loc = GameObject::Create("LocalizationManager", nullptr, false);
        loc->AddComponent<Manager::LocalizationManager>()->language = language;
        loc->SetActive(true);
        timer = GameObject::Create("LevelTimerUtil")->AddComponent<LevelTimerUtil>();
        token = LevelTimerUtil::LevelDurationCalculated().Subscribe(
            [this](int level, float seconds) { durations.emplace_back(level, seconds); });
        world.Step();  // the timer starts
        MaxEventsManager::SetSdkInitialized(true);
    }
    // Names in the order sent, so comparing the list also checks the order and that nothing extra
    // went out.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : Platform::AnalyticsService::Instance().Events()) names.push_back(e.name);
        return names;
    }
    // Searches from the newest event back, so a repeated name gives the latest one. The result
    // refers into the service's own list, so read it before more events are sent. A missing name
    // throws with the name in the message.
    const AnalyticsEvent& Last(const std::string& name) const {
        const auto& events = Platform::AnalyticsService::Instance().Events();
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->name == name) return *it;
        }
        throw std::runtime_error("no event " + name);
    }

    // Declared first and so destroyed last: the subscription ends before the list its handler
    // fills, and both before the world that holds the timer.
    Engine::World world;
    LevelTimerUtil* timer = nullptr;
    std::vector<std::pair<int, float>> durations;
    Engine::EventToken token;
};

// Low indexes such as 7 go out. In the 500s a multiple of five is needed, so 505 is sent and 503
// is not; past 1000 it takes a multiple of fifty, so 1050 is sent and 1020 is not. The index is
// padded to four digits and grows beyond that. The language form is added for French and
// Portuguese and stops at index 50.
TEST(LevelTimerUtilSampling, SendsTheIndexFormForSampledLevelsAndTheLanguageFormForEarlyFrenchAndPortuguese) {
    struct Case {
        int index;
        const char* language;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {0, "en", {"c_start_level_0000"}},
        {500, "en", {"c_start_level_0500"}},
        {501, "en", {}},
        {503, "en", {}},
        {505, "en", {"c_start_level_0505"}},
        {550, "en", {"c_start_level_0550"}},
        {1000, "en", {"c_start_level_1000"}},
        {1005, "en", {}},
        {1020, "en", {}},
        {1050, "en", {"c_start_level_1050"}},
        {12345, "en", {}},
        {12350, "en", {"c_start_level_12350"}},
        {49, "fr", {"c_start_level_0049", "c_start_level_fr_0049"}},
        {50, "fr", {"c_start_level_0050"}},
        {7, "pt", {"c_start_level_0007", "c_start_level_pt_0007"}},
        {7, "tr", {"c_start_level_0007"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelTimerUtil::SampledEventNames("c_start_level", c.index, c.language), c.names)
            << c.index << " " << c.language;
    }
}

// A player with no completed level is new, so the completion also carries the total duration. The
// plain event goes first, then the index form, then the language form.
TEST(LevelTimerUtilTest, ReportsAStartAndACompletionWithTheirParametersAndFollowUps) {
    ClearTimerKeys();
    GameRun run(0, "fr");
    run.timer->OnLevelStarted(0, PuzzleType::RegularPuzzle);
    EXPECT_EQ(run.Last("c_start_level"),
              (AnalyticsEvent{"c_start_level", {AnalyticsParameter("level", "0000"), AnalyticsParameter("language", "fr")}}));
    // 41.3 seconds are reported as 41 whole seconds. Completing the level resets the booked time
    // to 0 but keeps the 41 in the total.
    run.world.StepFor(41.3);
    run.timer->OnLevelCompleted(0, PuzzleType::RegularPuzzle);

    EXPECT_EQ(run.EventNames(), (std::vector<std::string>{"c_start_level", "c_start_level_0000", "c_start_level_fr_0000",
                                                          "c_complete_level", "c_complete_level_0000",
                                                          "c_complete_level_fr_0000"}));
    EXPECT_EQ(run.Last("c_complete_level"),
              (AnalyticsEvent{"c_complete_level",
                              {AnalyticsParameter("level", "0000"), AnalyticsParameter("language", "fr"),
                               AnalyticsParameter("duration", 41), AnalyticsParameter("total_duration", 41)}}));
    EXPECT_EQ(run.durations, (std::vector<std::pair<int, float>>{{0, 41.0f}}));
    EXPECT_EQ(LevelTimerUtil::SavedTime(), 0);
    EXPECT_EQ(LevelTimerUtil::TotalTimeSaved(), 41);

    const auto& tracked = Platform::AttributionService::Instance().TrackedEvents();
    // Asserted before the first element is read. Attribution gets the padded index 0000, while the
    // mediation below gets the level number 1 for the same level.
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].token.size(), 6u);
    EXPECT_EQ(tracked[0].partnerParameters, (std::vector<std::pair<std::string, std::string>>{{"level_complete", "0000"}}));

    // The mediation hears each level index once and the tutorial once per installation.
    run.timer->OnLevelStarted(0, PuzzleType::RegularPuzzle);
    run.timer->OnLevelCompleted(0, PuzzleType::RegularPuzzle);
    // Playing the level again adds a second start, but neither a second completion nor a second
    // tutorial event.
    std::vector<MaxEventsManager::InAppEvent> expected{{"level_start", {{"value", "1"}}},
                                                        {"level_complete", {{"value", "1"}}},
                                                        {"tutorial_complete", {}},
                                                        {"level_start", {{"value", "1"}}}};
    EXPECT_EQ(MaxEventsManager::SentEvents(), expected);
    ClearTimerKeys();
}

// Without a direct call to the timer, the level driver's two events reach it through the hooks.
// These are set before the timer exists, because it subscribes when it starts.
TEST(LevelTimerUtilTest, HearsTheLevelDriversBroadcastsThroughItsHooks) {
    ClearTimerKeys();
    Engine::World world;
    Engine::Event<int, PuzzleType> started, completed;
    LevelTimerUtil::Services().subscribeLevelStarted = [&started](LevelTimerUtil::Hooks::LevelHandler h) {
        return started.Subscribe(std::move(h));
    };
    LevelTimerUtil::Services().subscribeLevelCompleted = [&completed](LevelTimerUtil::Hooks::LevelHandler h) {
        return completed.Subscribe(std::move(h));
    };
    int sent = 0;
    LevelTimerUtil::Services().sendLevelCompleteEvent = [&sent](int levelNumber) { sent = levelNumber; };
    GameObject* timerObject = GameObject::Create("LevelTimerUtil");
    timerObject->AddComponent<LevelTimerUtil>();
    world.Step();
    started.Invoke(4, PuzzleType::RegularPuzzle);
    world.StepFor(12.0);
    completed.Invoke(4, PuzzleType::RegularPuzzle);
    const auto& events = Platform::AnalyticsService::Instance().Events();
    // Index 4 gives a plain and an index event for the start and the same pair for the completion.
    // The completion is therefore at position 2, with its duration after level and language.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].name, "c_complete_level");
    EXPECT_EQ(events[2].parameters[2], AnalyticsParameter("duration", 12));
    EXPECT_EQ(sent, 5);  // the back end's progress log gets the level number
    // Destroying the object must also end the subscription it took through the hook, which is
    // checked after a step has carried the destruction out.
    GameObject::Destroy(timerObject);
    world.Step();
    EXPECT_FALSE(started.HasHandlers());
    ClearTimerKeys();
}

// The puzzle type alone silences the timer: as a regular level, index 5 would be reported to
// analytics. No duration is raised for listeners either.
TEST(LevelTimerUtilTest, ADailyPuzzleIsNeitherReportedNorTimed) {
    ClearTimerKeys();
    GameRun run(5);
    run.timer->OnLevelStarted(5, PuzzleType::DailyPuzzle);
    run.world.StepFor(10);
    run.timer->OnLevelCompleted(5, PuzzleType::DailyPuzzle);
    EXPECT_TRUE(run.EventNames().empty());
    EXPECT_TRUE(run.durations.empty());
    EXPECT_TRUE(MaxEventsManager::SentEvents().empty());
    ClearTimerKeys();
}

// The first run books 30 and then 10 seconds, the second adds 20, so the level took 60. The 500
// seconds in the background and the 100 after the pause are left out.
TEST(LevelTimerUtilTest, DurationCountsOnlyGameplayTimeAcrossAPauseAndARestart) {
    ClearTimerKeys();
    {
        GameRun first(3);  // a player from before the new-user flag: not a new user
        first.timer->OnLevelStarted(3, PuzzleType::RegularPuzzle);
        first.world.StepFor(30);
        first.world.SendApplicationPause(true);  // 30 s booked
        first.world.StepFor(500);                // away: not counted
        first.world.SendApplicationPause(false);
        first.world.StepFor(10);
        first.world.SendApplicationQuit();  // 40 s booked
        // The first world closes with this block, so the second run knows of the 40 seconds only
        // through the preferences.
        PlayerPrefs::Save();
    }
    GameRun second(3);
    // No flag was stored and three levels are completed, which makes an existing player.
    EXPECT_FALSE(second.timer->IsNewUser());
    EXPECT_EQ(LevelTimerUtil::SavedTime(), 40);
    second.timer->OnLevelStarted(3, PuzzleType::RegularPuzzle);
    second.world.StepFor(20);
    second.timer->PauseTimer();  // the home screen: booked, and not counted again below
    second.world.StepFor(100);
    second.timer->OnLevelCompleted(3, PuzzleType::RegularPuzzle);
    EXPECT_EQ(second.timer->LevelDuration(), 60);
    const AnalyticsEvent& complete = second.Last("c_complete_level");
    ASSERT_EQ(complete.parameters.size(), 3u);  // no total_duration for an old player
    EXPECT_EQ(complete.parameters[2], AnalyticsParameter("duration", 60));
    ClearTimerKeys();
}

// No level is reported here; the gameplay entry on the back-button stack is enough to start the
// timer, and taking it off stops it.
TEST(LevelTimerUtilTest, FollowsTheGameplayScreenAndRoundsSegmentsHalfToEven) {
    ClearTimerKeys();
    GameRun run(0, "en", true);
    auto ui = Manager::UIManager::instance();
    ASSERT_TRUE(ui);
    int owner = 0;
    // The same action is used to add and to remove the entry, so the removal refers to the screen
    // opened above.
    Manager::BackAction close(Engine::Action::Named(&owner, "close gameplay", [] {}), "close gameplay");
    EXPECT_FALSE(run.timer->IsActive());
    ui->AddToBackButtonStack(close, Manager::MenuType::Gameplay);
    run.world.Step();  // the screen change is seen once per frame
    ASSERT_TRUE(run.timer->IsActive());
    // One frame of 2.5 seconds, an exact half, which tells the two roundings apart: rounding
    // halves up would book 3.
    run.world.Step(2.5);
    ui->RemoveFromBackButtonStack(close, false);
    // A frame of no length lets the timer notice the closed screen without adding time to the
    // segment.
    run.world.Step(0);
    EXPECT_FALSE(run.timer->IsActive());
    EXPECT_EQ(LevelTimerUtil::SavedTime(), 2);  // 2.5 s rounds to the even 2
    ClearTimerKeys();
}

}  // namespace
