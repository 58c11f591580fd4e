// The reminders' life in a run: the level gate, the channel, the permission by API level, the
// launch report and the schedule the notification stand-in keeps in the data folder.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/config/FirebaseRemoteConfigManager.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/telemetry/analytics/FirebaseManager.h"
#include "game/telemetry/notifications/NotificationManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/system/SystemShell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::DateTime;
using Engine::GameObject;
using Platform::NotificationCenter;
using Platform::SystemShell;

// A run of the game as far as the reminders see it: analytics ready, the counters, the texts,
// the settings toggle through the hook, a fixed clock at UTC+3, and the manager, which starts
// in the first frame. The schedule file outlives the run, as it outlives a launch.
struct ReminderRun {
    struct Options {
        int completedLevels = 10;
        bool toggleOn = true;
        int apiLevel = 33;
        std::optional<int> launchedBy;
        DateTime utcNow = DateTime(2027, 1, 6, 12, 0, 0, 0, Engine::DateTimeKind::Utc);
        // A later launch on the same data: the schedule the last run left stays.
        bool keepSchedule = false;
    };
    explicit ReminderRun(Options options) : toggle(options.toggleOn) {
        if (!options.keepSchedule) std::filesystem::remove(NotificationCenter::SchedulePath());
        Tarvo::Utilities::ThreadDispatcher::Init();
        GameObject* analytics = GameObject::Create(FirebaseManager::kObjectName);
        analytics->AddComponent<FirebaseManager>();
        analytics->AddComponent<Lexora::FirebaseRemoteConfigManager>();
        init = FirebaseManager::InitAsync();
        world.StepFor(0.2);

        data = GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        data->HighestPuzzleIndex = options.completedLevels;
        GameObject* loc = GameObject::Create("LocalizationManager", nullptr, false);
        auto* localization = loc->AddComponent<Manager::LocalizationManager>();
        localization->language = "en";
        localization->translations = {{"game_name", "Lexora"},
                                      {"nest_quest_noti_title1", "Nest Quest"},
                                      {"nest_quest_noti_text1", "The race is on"},
                                      {"noti_weekly_1", "A new week"}};
        loc->SetActive(true);

        SystemShell::Instance().ScriptApiLevel(options.apiLevel);
        SystemShell::Instance().ScriptNotificationsAllowed(false);
        SystemShell::Instance().ScriptPermissionAnswer(true, 1.0);
        NotificationCenter::Instance().ScriptLaunchNotification(options.launchedBy);
        NotificationManager::Services().isNotificationOn = [this] { return toggle; };
        const DateTime now = options.utcNow;
        NotificationManager::InstallClock([now] { return now; }, *LocalTimeZone::FromId("Etc/GMT-3"));
        manager = GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    }
    std::vector<int> PendingIds() const {
        std::vector<int> ids;
        for (const auto& n : NotificationCenter::Instance().Pending()) ids.push_back(n.id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    int PermissionDialogs() const {
        const auto& requests = SystemShell::Instance().Requests();
        return static_cast<int>(std::count_if(requests.begin(), requests.end(), [](const auto& r) {
            return r.kind == SystemShell::RequestKind::PermissionDialog;
        }));
    }
    std::vector<Platform::AnalyticsEvent> LaunchEvents() const {
        std::vector<Platform::AnalyticsEvent> found;
        for (const auto& e : Platform::AnalyticsService::Instance().Events())
            if (e.name == NotificationManager::kLaunchEvent) found.push_back(e);
        return found;
    }

    Engine::World world;
    Engine::ScopedLogCapture log;
    Engine::Task<void> init;
    bool toggle;
    GameDataController* data = nullptr;
    NotificationManager* manager = nullptr;
};

const std::vector<int> kAllNine = {11, 12, 13, 21, 22, 31, 32, 33, 41};

TEST(NotificationManager, BelowTheLevelGateNothingHappensUntilTheCounterReachesIt) {
    ReminderRun run({.completedLevels = 3});
    run.world.StepFor(20);
    EXPECT_FALSE(run.manager->Initialized());
    EXPECT_TRUE(NotificationCenter::Instance().Channels().empty());
    EXPECT_EQ(run.PermissionDialogs(), 0);
    EXPECT_TRUE(run.PendingIds().empty());

    run.data->HighestPuzzleIndex = 4;  // the default gate
    run.world.StepFor(3.0);            // the next check
    EXPECT_TRUE(run.manager->Initialized());
    run.world.StepFor(5.0);            // permission answered, then the 2 s before scheduling
    ASSERT_EQ(NotificationCenter::Instance().Channels().size(), 1u);
    EXPECT_EQ(run.PendingIds(), kAllNine);
}

TEST(NotificationManager, RegistersTheOneChannelAsTheGameDefinesIt) {
    ReminderRun run({});
    run.world.StepFor(5);
    ASSERT_EQ(NotificationCenter::Instance().Channels().size(), 1u);
    const auto& channel = NotificationCenter::Instance().Channels().front();
    EXPECT_EQ(channel.id, "channel_id");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, 4);
    EXPECT_FALSE(channel.canBypassDoNotDisturb);
    EXPECT_TRUE(channel.canShowBadge && channel.enableLights && channel.enableVibration);
    EXPECT_EQ(channel.vibrationPattern, (std::vector<int>{500, 500, 500}));
    EXPECT_EQ(channel.lockScreenVisibility, 1);
}

TEST(NotificationManager, AsksForThePermissionFromApiLevel33AndPostsEitherWay) {
    struct Case {
        int apiLevel;
        int dialogs;
    };
    for (const Case c : {Case{32, 0}, Case{33, 1}, Case{34, 1}}) {
        SCOPED_TRACE(c.apiLevel);
        ReminderRun run({.apiLevel = c.apiLevel});
        run.world.StepFor(0.5);
        EXPECT_EQ(run.PermissionDialogs(), c.dialogs);
        EXPECT_TRUE(run.log.Contains(NotificationManager::kPermissionLog));
        // Nothing is scheduled while the dialog waits for the player.
        if (c.dialogs) {
            EXPECT_TRUE(run.PendingIds().empty());
        }
        run.world.StepFor(4);
        EXPECT_EQ(run.PendingIds(), kAllNine);
        EXPECT_EQ(NotificationManager::ApiLevel(), c.apiLevel);
    }
}

TEST(NotificationManager, ReportsALaunchFromATappedReminderByItsName) {
    struct Case {
        std::optional<int> id;
        std::optional<std::string> name;  // nothing: no event
    };
    const Case cases[] = {{11, "weekly1"}, {33, "tournament3"}, {1, "daily1"}, {41, ""}, {std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.value_or(-1));
        ReminderRun run({.launchedBy = c.id});
        run.world.StepFor(5);
        const auto events = run.LaunchEvents();
        if (!c.name) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].parameters, (std::vector<Platform::AnalyticsParameter>{{"notiId", *c.name}, {"language", "en"}}));
    }
}

// Reminders posted while the toggle was on stop once it is off: a start with it off cancels
// them, on the stand-in and in the schedule file the next launch reads.
TEST(NotificationManager, AStartWithTheToggleOffCancelsWhatWasPosted) {
    {
        ReminderRun first({});
        first.world.StepFor(5);
        ASSERT_EQ(first.PendingIds(), kAllNine);
    }
    ReminderRun second(
        {.toggleOn = false, .utcNow = DateTime(2027, 1, 13, 12, 0, 0, 0, Engine::DateTimeKind::Utc), .keepSchedule = true});
    ASSERT_EQ(second.PendingIds(), kAllNine) << "read back from the file";
    second.world.StepFor(5);
    EXPECT_TRUE(second.log.Contains(NotificationManager::kToggleOffLog));
    EXPECT_TRUE(second.PendingIds().empty());
    EXPECT_TRUE(NotificationCenter::ParseSchedule(*Engine::Strings::ReadFile(NotificationCenter::SchedulePath())).empty());
}

// Switched off during a run, every posted reminder is cancelled at once; switched on again,
// they are posted again.
TEST(NotificationManager, SwitchingTheToggleOffCancelsEveryReminderAndOnPostsThemAgain) {
    ReminderRun run({});
    run.world.StepFor(5);
    ASSERT_EQ(run.PendingIds(), kAllNine);
    run.toggle = false;
    NotificationManager::OnNotificationSwitched(false);
    EXPECT_TRUE(run.PendingIds().empty());
    run.toggle = true;
    NotificationManager::OnNotificationSwitched(true);
    EXPECT_EQ(run.PendingIds(), kAllNine);
}

TEST(NotificationManager, TheScheduleFileNamesEachReminderAndIsReplacedOnReschedule) {
    std::string firstText;
    {
        ReminderRun first({});
        first.world.StepFor(5);
        firstText = *Engine::Strings::ReadFile(NotificationCenter::SchedulePath());
    }
    EXPECT_NE(firstText.find("[41]\nfire: 2027-01-06 20:15:00 local, 2027-01-06 17:15:00 UTC\nrepeat: every 1 day\n"
                             "channel: channel_id\ntitle: Nest Quest\ntext: The race is on\n"),
              std::string::npos)
        << firstText;
    EXPECT_NE(firstText.find("[11]\nfire: 2027-01-11 18:15:00 local, 2027-01-11 15:15:00 UTC\nrepeat: every 7 days\n"
                             "channel: channel_id\ntitle: Lexora\ntext: A new week\nicons: icon_small icon_large\n"),
              std::string::npos)
        << firstText;
    // A text without a translation shows the missing-key marker, as every label does.
    EXPECT_NE(firstText.find("[12]\nfire: 2027-01-12 20:30:00 local"), std::string::npos);

    // A week later at UTC+8: tournament 3 would read 03:00 on Monday, so the pending one from
    // the first run stays; everything else moves on.
    ReminderRun second({.utcNow = DateTime(2027, 1, 13, 12, 0, 0, 0, Engine::DateTimeKind::Utc), .keepSchedule = true});
    NotificationManager::InstallClock([] { return DateTime(2027, 1, 13, 12, 0, 0, 0, Engine::DateTimeKind::Utc); },
                                      *LocalTimeZone::FromId("Etc/GMT-8"));
    second.world.StepFor(5);
    EXPECT_EQ(second.PendingIds(), kAllNine);
    const std::string secondText = *Engine::Strings::ReadFile(NotificationCenter::SchedulePath());
    EXPECT_NE(secondText.find("[13]\nfire: 2027-01-20 13:00:00 local, 2027-01-20 05:00:00 UTC\n"), std::string::npos)
        << secondText;
    EXPECT_NE(secondText.find("[33]\nfire: 2027-01-10 22:00:00 local, 2027-01-10 19:00:00 UTC\n"), std::string::npos)
        << secondText;
    EXPECT_EQ(secondText.find("2027-01-11 18:15:00 local"), std::string::npos);
    EXPECT_TRUE(second.log.Contains("HandleTournamentNotification3 : notification 33 not set"));
}

// Every language has the reminders' texts.
TEST(NotificationTexts, EveryLanguageHasTheRemindersTitlesAndTexts) {
    for (const auto& language : Manager::LocalizationManager::Languages()) {
        const std::string code(language.code);
        const std::optional<std::string> text = Engine::Resources::LoadText(code + "/translations");
        ASSERT_TRUE(text) << code;
        for (const auto& reminder : NotificationManager::Reminders()) {
            for (const char* key : {reminder.titleKey, reminder.textKey}) {
                EXPECT_NE(text->find("\n" + std::string(key) + "=>"), std::string::npos) << code << " lacks " << key;
            }
        }
    }
}

}  // namespace
