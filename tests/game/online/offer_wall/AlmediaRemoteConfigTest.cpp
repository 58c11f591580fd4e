// The offer wall's configuration document: members missing take their type's default, a text
// that is not a config is refused (read as all defaults), and the debug override takes the
// place of the remote value until it is cleared.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/config/FirebaseRemoteConfigManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/telemetry/analytics/FirebaseManager.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "game/online/offer_wall/AlmediaPopupScheduler.h"
#include "game/online/offer_wall/AlmediaRemoteConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Lexora::Almedia::AlmediaConfig;
using Lexora::Almedia::AlmediaRemoteConfig;

// Each text goes through Parse directly, and then through the debug override, which accepts just
// the texts that parse to a configuration.
TEST(OfferWallConfig, TheDocumentIsReadMemberByMember) {
    Engine::World world;
    // parsed and warned are separate because null is neither a configuration nor an error.
    struct Case {
        const char* name;
        std::string json;
        bool parsed, warned;
        AlmediaConfig expected;
    };
    // Written out by hand, so a change to the built-in document has to be made here as well.
    // UnlinkedActive is left at its default, which keeps the offer wall off.
    AlmediaConfig builtIn;
    builtIn.StartLevel = 10;
    builtIn.ShowInfoFirst = true;
    builtIn.LinkReward = 25;
    builtIn.CashReward = "$5";
    builtIn.ReshowAfterDays = 3;
    builtIn.ReshowIntervalDays = 7;
    builtIn.DailyShowCount = 2;
    builtIn.LevelInterval = 3;
    // Members that the text leaves out take the default of their type and not the value from the
    // built-in document: StartLevel here is not 10.
    AlmediaConfig partial;
    partial.UnlinkedActive = true;
    partial.LinkReward = 40;
    const std::vector<Case> cases = {
        {"the built-in default", Lexora::FirebaseRemoteConfigController::kAlmediaConfigDefault, true, false, builtIn},
        {"an empty object", "{}", true, false, AlmediaConfig{}},
        {"null", "null", false, false, AlmediaConfig{}},
        {"some members, others unknown", R"({"unlinked_active":true,"link_reward":40,"extra":[1,2]})", true, false, partial},
        {"not JSON", "{unlinked_active:", false, true, AlmediaConfig{}},
        {"a member of another type", R"({"start_level":"ten"})", false, true, AlmediaConfig{}},
        {"an array", "[1]", false, true, AlmediaConfig{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One capture for each case, so a warning from one text cannot be counted for the next.
        Engine::ScopedLogCapture log;
        AlmediaRemoteConfig::ParseResult parsed = AlmediaRemoteConfig::Parse(c.json);
        EXPECT_EQ(parsed.config.has_value(), c.parsed);
        std::string error;
        if (c.parsed) {
            ASSERT_TRUE(AlmediaRemoteConfig::TrySetDebugConfigOverride(c.json, error));
        } else {
            // The override refuses what the remote value would read as all defaults; put the
            // text in as if the remote configuration served it.
            AlmediaRemoteConfig::ClearDebugConfigOverride();
            // A refusal must come with a message. Parse gives none for null, so the override
            // supplies kNullPayload itself.
            EXPECT_FALSE(AlmediaRemoteConfig::TrySetDebugConfigOverride(c.json, error));
            EXPECT_EQ(error.empty(), false);
            if (c.json == "null") {
                EXPECT_EQ(error, AlmediaRemoteConfig::kNullPayload);
            }
            EXPECT_EQ(parsed.error.empty(), !c.warned) << "null is no error, only no config";
            // The refused text did not become the override, so Current would say nothing about it.
            continue;
        }
        // Only texts that parse come this far, so the check on the log below proves that reading a
        // good configuration gives no warning.
        EXPECT_EQ(AlmediaRemoteConfig::Current(), c.expected);
        EXPECT_EQ(log.Contains(AlmediaRemoteConfig::kParseFailedLog), c.warned);
    }
}

TEST(OfferWallConfig, ARemoteTextThatIsNotAConfigWarnsAndReadsAsAllDefaults) {
    Engine::World world;
    Engine::ScopedLogCapture log;
    // The override belongs to the class and not to the world, so one left by an earlier test would
    // hide the remote value.
    AlmediaRemoteConfig::ClearDebugConfigOverride();
    // Before remote configuration is ready the built-in default applies: the offer wall is off.
    EXPECT_EQ(AlmediaRemoteConfig::RawJson(), Lexora::FirebaseRemoteConfigController::kAlmediaConfigDefault);
    EXPECT_FALSE(AlmediaRemoteConfig::Current().UnlinkedActive);
    EXPECT_FALSE(log.Contains(AlmediaRemoteConfig::kParseFailedLog));

    auto remote = std::make_shared<Platform::LocalRemoteConfig>(
        (std::filesystem::path(Engine::Application::persistentDataPath()) / "offer_wall_bad_remote.json").string());
    // The file itself is valid JSON; the broken part is the string inside it, which lacks its
    // closing brace. The remote configuration therefore loads normally and the failure comes only
    // when that value is parsed.
    std::ofstream(remote->FilePath()) << R"({"almedia_config": "{unlinked_active: true"})";
    // Put in place before InitAsync runs, so that the start-up reads this file.
    Platform::RemoteConfigService::SetDefaultInstance(remote);
    Tarvo::Utilities::ThreadDispatcher::Init();
    Engine::GameObject* firebase = Engine::GameObject::Create(FirebaseManager::kObjectName);
    firebase->AddComponent<FirebaseManager>();
    firebase->AddComponent<Lexora::FirebaseRemoteConfigManager>();
    Engine::Task<void> init = FirebaseManager::InitAsync();
    // The start-up needs the world to move; three seconds of game time let it finish.
    world.StepFor(3.0);
    // Fatal because before this point RawJson still gives the built-in default, and the checks
    // below would be looking at the wrong text.
    ASSERT_TRUE(FirebaseManager::IsRemoteConfigInitialized());
    // RawJson hands out the served text as it is; it is Current that parses it and warns.
    EXPECT_EQ(AlmediaRemoteConfig::RawJson(), "{unlinked_active: true");
    // A broken remote value does not fall back to the built-in document. It reads as an empty
    // configuration, so the link reward is not 25 and the offer wall stays off.
    EXPECT_EQ(AlmediaRemoteConfig::Current(), AlmediaConfig{});
    EXPECT_TRUE(log.Contains(AlmediaRemoteConfig::kParseFailedLog, Engine::LogLevel::Warning));
    // A debug override takes its place until cleared.
    std::string error;
    ASSERT_TRUE(AlmediaRemoteConfig::TrySetDebugConfigOverride(R"({"unlinked_active":true})", error));
    EXPECT_TRUE(AlmediaRemoteConfig::Current().UnlinkedActive);
    AlmediaRemoteConfig::ClearDebugConfigOverride();
    // With the override gone the broken remote text is read again, and so the value is false.
    EXPECT_FALSE(AlmediaRemoteConfig::Current().UnlinkedActive);
}

TEST(OfferWallConfig, TheDebugOverrideIsSetClearedAndRefused) {
    Engine::World world;
    std::string error;
    ASSERT_TRUE(AlmediaRemoteConfig::TrySetDebugConfigOverride(R"({"start_level": 4})", error));
    // The space after the colon is still there: the text is stored and not written anew from the
    // parsed configuration.
    EXPECT_EQ(AlmediaRemoteConfig::RawJson(), R"({"start_level": 4})") << "kept as given";
    EXPECT_FALSE(AlmediaRemoteConfig::TrySetDebugConfigOverride("{broken", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(AlmediaRemoteConfig::Current().StartLevel, 4) << "the previous override stays live";
    // Blank text is a request to clear and not a broken configuration, so the call succeeds. It
    // also empties error, which still held the message of the refusal above.
    EXPECT_TRUE(AlmediaRemoteConfig::TrySetDebugConfigOverride(" \t\n", error));
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(AlmediaRemoteConfig::DebugConfigJsonOverride().has_value());
    // The scheduler takes its five settings from the document.
    const auto config = Lexora::Almedia::AlmediaPopupScheduler::FromRemoteConfig(AlmediaRemoteConfig::Current());
    // With no override left, 10 and 3 come from the built-in document. An empty configuration
    // would not give them.
    EXPECT_EQ(config.StartLevel, 10);
    EXPECT_EQ(config.LevelInterval, 3);
}

}  // namespace
