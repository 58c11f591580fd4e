/*
 * Tests the downloads of section backgrounds: the registry that runs one download per key, the
 * manager that picks and schedules the keys ahead of the player, and the loading of a background
 * for play. The fixture builds the game objects these need and a content server whose downloads
 * advance with the world's frames, so nothing moves until a test steps the world. The player's
 * position is set through the level index, from which the keys follow. Tests then compare the
 * server's count of started downloads with the registry's records, the log and the waiting panel.
 */
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/composition/Wiring.h"
#include "game/core/data/GameDataController.h"
#include "game/core/media/AddressablesDependencyDownloadManager.h"
#include "game/core/media/RemoteBackgroundDownloadManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "tests/platform/content/ContentFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Lexora::AddressablesDependencyDownloadManager;
using Lexora::RemoteBackgroundDownloadManager;
using Result = AddressablesDependencyDownloadManager::OperationResult;
using Registry = AddressablesDependencyDownloadManager;

// The level index at which a player stands in the given 0-based city and section.
int LevelIndexOf(int city, int section) {
    // Sections are numbered through all cities, and their length grows in steps: 4 levels each for
    // the first two, then 8, 12, 16 and, from section 84 on, 24. Each constant is the sum of the
    // levels before its range, such as 112 = 2*4 + 4*8 + 6*12. City 3, section 4 gives s = 22 and
    // so level 112 + 10*16 = 272.
    const int s = city * 6 + section;
    if (s < 2) return 4 * s;
    if (s < 6) return 8 + (s - 2) * 8;
    if (s < 12) return 40 + (s - 6) * 12;
    if (s < 84) return 112 + (s - 12) * 16;
    return 1264 + (s - 84) * 24;
}

// Counts how often its object is shown.
class ShowCounter : public Engine::Behaviour {
public:
    // Grows over the whole test, so compare it with an earlier reading instead of expecting a
    // fixed value.
    int shown = 0;

protected:
    void OnEnable() override { ++shown; }
};

// A world with the counters, the current puzzle's holder, the navigation manager with its
// waiting panel, and a content server holding the given keys (100 bytes a frame).
class BackgroundDownloadTest : public ::testing::Test {
protected:
    // The folders are installed before the body runs, since content_ refers to what Install
    // returns. In the body, the holders of the level index and the puzzle data come before the
    // first step, so components that start in it find them.
    explicit BackgroundDownloadTest(const std::vector<TestContent::Key>& keys = DefaultKeys())
        : folders_(keys), content_(folders_.Install()) {
        Game::WireModules();
        Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        AddPuzzleMetaData(Engine::GameObject::Create("PuzzleMetaData"));
        Engine::GameObject* panel = Engine::GameObject::Create("WaitingPanel", nullptr, false);
        panelShows_ = panel->AddComponent<ShowCounter>();
        // Created inactive so that WaitingPanel is already set when the manager is activated.
        Engine::GameObject* ui = Engine::GameObject::Create("UIManager", nullptr, false);
        ui->AddComponent<Manager::UIManager>()->WaitingPanel = Engine::Ref<Engine::GameObject>(panel);
        ui->SetActive(true);
        panel_ = panel;
        world_.Step();
    }
    // Covers cities 1 to 6, which is as far as a player in city 4 looks ahead. At 1000 bytes a key
    // and 100 bytes a frame, a download takes about ten frames, which leaves room to look at it
    // halfway.
    static std::vector<TestContent::Key> DefaultKeys() {
        std::vector<TestContent::Key> keys;
        for (int city = 1; city <= 6; ++city) {
            for (int section = 1; section <= 6; ++section) {
                keys.push_back({"city_" + std::to_string(city) + "_section_" + std::to_string(section), 1000});
            }
        }
        keys.push_back({"master_section", 1000});
        return keys;
    }
    void SetLevelIndex(int index) { GameDataController::instance()->HighestPuzzleIndex = index; }
    // Downloads the key to its end and releases the handle, so later checks for zero open handles
    // still hold. The download does count as a start for that key.
    void Cache(const std::string& key) {
        Platform::Content::DownloadHandle op = content_.DownloadDependenciesAsync(key);
        world_.StepUntil([&] { return op->IsDone(); });
        content_.Release(op);
    }
    template <typename T>
    T Await(Engine::Task<T> task) {
        // The task needs frames to get on, so the world is stepped until it completes, and only
        // then is the result read.
        world_.StepUntil([&] { return task.IsCompleted(); }, 2000);
        return task.Result();
    }

    Engine::World world_;
    TestContent::ContentFolders folders_;
    Platform::Content::AddressableContent& content_;
    Engine::GameObject* panel_ = nullptr;
    ShowCounter* panelShows_ = nullptr;
};

TEST_F(BackgroundDownloadTest, ACachedKeyEndsWithNothingToDownloadAndLeavesTheRegistry) {
    Cache("city_2_section_1");
    // This record is made directly and never registered, which shows the result of a run on a
    // cached key; the registry drops its own record as soon as such a run ends.
    auto info = std::make_shared<Registry::DownloadInfo>("city_2_section_1");
    EXPECT_EQ(info->OperationResult(), Result::InProgress) << "a new record";
    Engine::Task<void> run = info->DownloadAsync();
    // With nothing to fetch, the task is complete on return, without a single frame.
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_EQ(info->OperationResult(), Result::NothingToDownload);

    Registry::DownloadBackground("city_2_section_1");
    EXPECT_EQ(Registry::GetDownloadInfo("city_2_section_1"), nullptr);
    EXPECT_EQ(content_.DownloadsStarted("city_2_section_1"), 1) << "only the caching download above";
    EXPECT_EQ(content_.OpenHandles(), 0);
}

TEST_F(BackgroundDownloadTest, RequestsForAKeyInProgressShareItsRunAndProgressKeepsItsLastReading) {
    Registry::DownloadBackground("city_3_section_2");
    std::shared_ptr<Registry::DownloadInfo> record = Registry::GetDownloadInfo("city_3_section_2");
    ASSERT_NE(record, nullptr) << "registered while it runs";
    // Four of about ten frames leave the download unfinished, so the second request meets a
    // running record and joins it instead of starting another download.
    world_.StepFrames(4);
    Registry::DownloadBackground("city_3_section_2");
    EXPECT_EQ(Registry::GetDownloadInfo("city_3_section_2"), record);
    EXPECT_EQ(record->OperationResult(), Result::InProgress);
    EXPECT_GT(record->Progress(), 0.f);
    world_.StepUntil([&] { return record->OperationResult() != Result::InProgress; });
    EXPECT_EQ(record->OperationResult(), Result::Succeeded);
    EXPECT_EQ(content_.DownloadsStarted("city_3_section_2"), 1);
    // Progress is read only while the download runs: the last reading is 900 of 1000 bytes, and it
    // is not raised to 1 at the end. Use the result, not the progress, to tell that a run is done.
    EXPECT_FLOAT_EQ(record->Progress(), 0.9f) << "the last reading before the end, not 1";
    // A successful record leaves the registry, so its result can be read only through the pointer
    // taken earlier.
    EXPECT_EQ(Registry::GetDownloadInfo("city_3_section_2"), nullptr);
    EXPECT_EQ(content_.OpenHandles(), 0) << "the operation is released";
}

TEST_F(BackgroundDownloadTest, AFailedRunStaysRegisteredUntilTheNextRequestRunsTheSameRecordAgain) {
    // Only the next download of this key fails, halfway through, so the repeated request further
    // down can succeed.
    content_.FailNextDownload("city_4_section_1", 0.5f, "server error");
    Engine::ScopedLogCapture log;
    Registry::DownloadBackground("city_4_section_1");
    std::shared_ptr<Registry::DownloadInfo> record = Registry::GetDownloadInfo("city_4_section_1");
    world_.StepFrames(10);
    ASSERT_EQ(Registry::GetDownloadInfo("city_4_section_1"), record);
    EXPECT_EQ(record->OperationResult(), Result::Failed);
    EXPECT_TRUE(
        log.Contains("AddressablesDependencyDownloadManager --> DownloadAsync --> Unable to download "
                     "\"city_4_section_1\": server error",
                     Engine::LogLevel::Error));
    world_.StepFrames(30);
    EXPECT_EQ(Registry::GetDownloadInfo("city_4_section_1"), record) << "nothing retries on its own";
    EXPECT_EQ(content_.DownloadsStarted("city_4_section_1"), 1);

    Registry::DownloadBackground("city_4_section_1");
    // The failed record is reused, so whoever holds the old pointer sees it go back to InProgress
    // and then to the new result.
    EXPECT_EQ(Registry::GetDownloadInfo("city_4_section_1"), record);
    EXPECT_EQ(record->OperationResult(), Result::InProgress);
    world_.StepUntil([&] { return record->OperationResult() != Result::InProgress; });
    EXPECT_EQ(record->OperationResult(), Result::Succeeded);
    EXPECT_EQ(Registry::GetDownloadInfo("city_4_section_1"), nullptr);
    EXPECT_EQ(content_.DownloadsStarted("city_4_section_1"), 2);

    Registry::DownloadBackground("city_99_section_1");
    // The failure comes during the request itself, without a frame, and the record stays
    // registered, so the pointer is not null here.
    EXPECT_EQ(Registry::GetDownloadInfo("city_99_section_1")->OperationResult(), Result::Failed)
        << "a key the server does not know fails at the size query";
}

TEST_F(BackgroundDownloadTest, KeysAheadRunFromTheCurrentSectionThroughTwoMoreCities) {
    struct Case {
        const char* what;
        int city, section;  // 0-based
        size_t count;
        const char* first;
        const char* last;
    };
    // The list takes the rest of the current city and two whole cities after it, cut off at city
    // 22. From city 4, section 5 that is 2 + 6 + 6 = 14 keys; from city 21, section 6 it is 1 + 6
    // = 7, because there is no city 23 to add.
    for (Case c : {
             Case{"fifth section of the fourth city", 3, 4, 14, "city_4_section_5", "city_6_section_6"},
             Case{"a new player", 0, 0, 18, "city_1_section_1", "city_3_section_6"},
             Case{"the city before the last counted one", 20, 5, 7, "city_21_section_6", "city_22_section_6"},
             Case{"the last counted city", 21, 2, 4, "city_22_section_3", "city_22_section_6"},
             Case{"past the last counted city", 22, 0, 0, "", ""},
         }) {
        SetLevelIndex(LevelIndexOf(c.city, c.section));
        RemoteBackgroundDownloadManager manager;
        std::vector<std::string> keys = manager.GetCityBackgroundImageNamesToDownload();
        ASSERT_EQ(keys.size(), c.count) << c.what;
        // front() and back() are undefined on an empty vector, so the case without keys ends here.
        if (keys.empty()) continue;
        EXPECT_EQ(keys.front(), c.first) << c.what;
        EXPECT_EQ(keys.back(), c.last) << c.what;
    }
    SetLevelIndex(LevelIndexOf(3, 4));
    std::vector<std::string> keys = RemoteBackgroundDownloadManager().GetCityBackgroundImageNamesToDownload();
    // Sections run out before the city moves on: index 1 is the last one of city 4, indexes 2 to 7
    // are city 5, and index 8 opens city 6.
    EXPECT_EQ(keys[1], "city_4_section_6");
    EXPECT_EQ(keys[2], "city_5_section_1");
    EXPECT_EQ(keys[8], "city_6_section_1");
}

TEST_F(BackgroundDownloadTest, TheScheduleStartsFifteenSecondsInAndSpacesTheKeysTenSecondsApart) {
    SetLevelIndex(LevelIndexOf(3, 4));
    const std::vector<std::string> keys = RemoteBackgroundDownloadManager().GetCityBackgroundImageNamesToDownload();
    ASSERT_EQ(keys.size(), 14u);
    Engine::ScopedLogCapture log;
    const double start = Engine::Time::time();
    CreateRemoteBackgroundDownloadManager();
    std::map<std::string, double> startedAt;
    double logAt = -1;
    // The last of the 14 keys is due at 15 + 13*10 = 145 seconds and the closing message ten
    // seconds later, at 155, so 170 seconds cover the whole schedule with some to spare.
    while (Engine::Time::time() - start < 170) {
        world_.Step();
        for (const std::string& key : keys) {
            // Only the first frame in which a key's count is above zero is kept, so each time may
            // be about a frame late. The tolerances below allow for that.
            if (!startedAt.contains(key) && content_.DownloadsStarted(key) > 0)
                startedAt[key] = Engine::Time::time() - start;
        }
        if (logAt < 0 && log.Contains("Download levels between city_4_section_5 - city_6_section_6")) {
            logAt = Engine::Time::time() - start;
        }
    }
    // Has to hold before the lookups below, since operator[] on the map would add a missing key
    // with time 0.
    ASSERT_EQ(startedAt.size(), keys.size());
    const double frame = 1.0 / 60;
    EXPECT_NEAR(startedAt[keys.front()], 15, 2 * frame);
    for (size_t i = 1; i < keys.size(); ++i) {
        EXPECT_NEAR(startedAt[keys[i]] - startedAt[keys[i - 1]], 10, 2 * frame) << keys[i];
    }
    // Thirteen gaps of ten seconds. The tolerance is far smaller than it would be if every gap
    // could add its own delay, so the schedule must not drift.
    EXPECT_NEAR(startedAt[keys.back()] - startedAt[keys.front()], 130, 3 * frame);
    EXPECT_NEAR(logAt, startedAt[keys.back()] + 10, 2 * frame) << "the wait also follows the last key";
}

TEST_F(BackgroundDownloadTest, EveryTwentiethRegularLevelStartsARunAndDailyPuzzlesNever) {
    Engine::Event<int, PuzzleType> levelCompleted;
    // Puts a local event in place of the game's own, so the test can report finished levels
    // itself. It has to be set before the component is added, which then subscribes to it.
    RemoteBackgroundDownloadManager::Services().subscribeLevelCompleted =
        [&levelCompleted](std::function<void(int, PuzzleType)> handler) {
            return levelCompleted.Subscribe(std::move(handler));
        };
    SetLevelIndex(0);
    Engine::GameObject::Create("Downloads")->AddComponent<RemoteBackgroundDownloadManager>();
    world_.Step();
    struct Case {
        int level;
        PuzzleType type;
        bool starts;
    };
    for (Case c : {Case{20, PuzzleType::RegularPuzzle, true}, Case{19, PuzzleType::RegularPuzzle, false},
                   Case{21, PuzzleType::RegularPuzzle, false}, Case{40, PuzzleType::RegularPuzzle, true},
                   Case{0, PuzzleType::RegularPuzzle, true}, Case{20, PuzzleType::DailyPuzzle, false}}) {
        // Each case needs the key uncached, because a cached key ends with nothing to download and
        // would not raise the count.
        content_.ClearCache();
        const int before = content_.DownloadsStarted("city_1_section_1");
        levelCompleted.Invoke(c.level, c.type);
        // A run asks for the current section's key first, at once.
        EXPECT_EQ(content_.DownloadsStarted("city_1_section_1") - before, c.starts ? 1 : 0) << c.level;
        // Waits until the key has left the registry. A request made while it is still running
        // would join that run, and the next case would count no new start. Cases that start
        // nothing pass at once.
        world_.StepUntil([] { return !Registry::GetDownloadInfo("city_1_section_1"); });
    }
    // The scheduled run begins 15 seconds in, so every start counted above was caused by a
    // finished level.
    EXPECT_LT(Engine::Time::time(), 15.0) << "the start-up run has not begun";
}

TEST_F(BackgroundDownloadTest, TheCurrentSectionsBackgroundNameAndMasterSection) {
    SetLevelIndex(LevelIndexOf(3, 4));
    EXPECT_EQ(RemoteBackgroundDownloadManager::GetSectionBackgroundImageName(), "city_4_section_5");
    // A level index equal to the number of puzzles means that all of them are done, and the player
    // then gets the master section.
    SetLevelIndex(PuzzleMetaData::instance()->AllPuzzleCount);
    EXPECT_EQ(RemoteBackgroundDownloadManager::GetSectionBackgroundImageName(), "master_section");
    // The argument counts from 0 and the name from 1, so 2 gives section 3.
    EXPECT_EQ(RemoteBackgroundDownloadManager::PackagedBackgroundSprite(2), "Backgrounds/city_1_section_3");
    EXPECT_EQ(RemoteBackgroundDownloadManager::PackagedBackgroundSprite(3), "");
}

TEST_F(BackgroundDownloadTest, GameplayBackgroundWaitsWithThePanelAndGivesNothingOnFailure) {
    Engine::Task<std::optional<std::string>> loading =
        RemoteBackgroundDownloadManager::GetGameplayBackgroundAsync("city_5_section_2");
    // Three frames are well short of the ten or so the download takes, so the panel is seen while
    // the task is still waiting.
    world_.StepFrames(3);
    EXPECT_TRUE(panel_->ActiveSelf()) << "the waiting panel shows while the download runs";
    std::optional<std::string> sprite = Await(loading);
    EXPECT_EQ(sprite, std::optional<std::string>("Content/city_5_section_2"));
    EXPECT_FALSE(panel_->ActiveSelf());

    // The panel is hidden both before and after the next call, so only the counter can tell
    // whether it was shown in between.
    const int shownBefore = panelShows_->shown;
    std::optional<std::string> cached =
        Await(RemoteBackgroundDownloadManager::GetGameplayBackgroundAsync("city_5_section_2"));
    EXPECT_EQ(cached, std::optional<std::string>("Content/city_5_section_2"));
    EXPECT_EQ(panelShows_->shown, shownBefore) << "a finished key loads at once, without the panel";

    // Failure at a fifth of the download means the panel is already up, so this also checks that
    // the error path hides it again.
    content_.FailNextDownload("city_5_section_3", 0.2f);
    Engine::ScopedLogCapture log;
    std::optional<std::string> failed =
        Await(RemoteBackgroundDownloadManager::GetGameplayBackgroundAsync("city_5_section_3"));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(log.Contains("Dependency Download Failed!", Engine::LogLevel::Error));
    EXPECT_FALSE(panel_->ActiveSelf());

    // A key the server does not know gives an empty result instead of an exception, and the panel
    // must not stay open after it.
    std::optional<std::string> unknown =
        Await(RemoteBackgroundDownloadManager::GetGameplayBackgroundAsync("no_such_key"));
    EXPECT_FALSE(unknown);
    EXPECT_FALSE(panel_->ActiveSelf());
}

}  // namespace
