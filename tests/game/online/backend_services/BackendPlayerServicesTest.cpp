// The back end's profile, user-tag and test services against the fake back end: what each
// holds before and after its fetch, a save's record and log lines, and failures that change
// nothing.

#include "tests/game/online/backend_services/NewDevice.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeBackend.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/backend/client/Configuration.h"
#include "game/backend/model/Model.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/online/backend_services/ProfileService.h"
#include "game/online/backend_services/TarvoApi.h"
#include "game/online/backend_services/TestService.h"
#include "game/online/backend_services/UserTagService.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Tarvo::Api::Core::TarvoApi;
using Tarvo::Api::Core::Services::ProfileService;
using Tarvo::Api::Core::Services::TestService;
using Tarvo::Api::Core::Services::UserTagService;

// Signs in before each test, so the tests can build their own service objects on top of a live
// account. The members are constructed before SetUp runs, so the fake's URL is ready there, and
// the fake, declared first, is destroyed last.
class PlayerServices : public ::testing::Test {
protected:
    void SetUp() override {
        OnlineTest::StartAsANewDevice(backend.Url());
        Engine::Task<void> start = TarvoApi::InitAsync("b94e07fd-1c5b-4f8a-9e26-3d80c5f1a7b4");
        ASSERT_TRUE(TestSupport::AwaitTask(world, start, 60.0));
        // The start's task also ends when the sign-in fails, so its end alone does not show that
        // an account is held.
        ASSERT_TRUE(TarvoApi::IsAuthenticated());
    }
    void TearDown() override {
        OnlineTest::ForgetTheDevice();
    }
    template <typename T>
    void Await(const Engine::Task<T>& task) {
        // A task that ended in a failure also counts as awaited; callers check
        // IsCompletedSuccessfully or IsFaulted themselves. A timeout here returns from this helper
        // only, not from the test.
        ASSERT_TRUE(TestSupport::AwaitTask(world, task, 30.0));
    }

    TestSupport::FakeBackend backend;
    Engine::World world;
    Engine::ScopedLogCapture log;
};

TEST_F(PlayerServices, TheUserTagIsFetchedSavedAndKeepsItsCompany) {
    UserTagService tags;
    std::vector<std::string> heard;
    auto token = tags.UserTagUpdated().Subscribe([&](const UserTagService::UserTagPtr& t) { heard.push_back(t->Tag.value_or("")); });
    EXPECT_FALSE(tags.HasTag());
    EXPECT_EQ(tags.Tag(), "");
    EXPECT_EQ(tags.Company(), "");
    tags.Init();
    ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return backend.RequestsTo("/game-api/v1/user-tags").size() == 1; }));
    // The count above shows only that the request arrived. The extra half second lets its answer
    // come back before the test checks that nothing changed.
    world.StepFor(0.5);
    EXPECT_FALSE(tags.HasTag()) << "no record yet: nothing changes";
    EXPECT_TRUE(log.Contains("UserTagService \xE2\x86\x92 Setting tag and company..."));

    // Nothing held: an empty company stays empty.
    Engine::Task<void> first = tags.UpdateUserTag("bronze", "");
    Await(first);
    EXPECT_EQ(tags.Company(), "");
    EXPECT_FALSE(backend.RequestsTo("/game-api/v1/user-tags").back().query.count("company")) << "tag only";

    Engine::Task<void> save = tags.UpdateUserTag("gold", "acme");
    Await(save);
    ASSERT_TRUE(save.IsCompletedSuccessfully());
    EXPECT_EQ(tags.Tag(), "gold");
    EXPECT_EQ(tags.Company(), "acme");
    EXPECT_EQ(backend.RequestsTo("/game-api/v1/user-tags").back().query.at("company"), "acme");
    EXPECT_TRUE(log.Contains("UserTagService \xE2\x86\x92 Company updated: acme"));

    // This second capture starts empty. The first one already holds the "Company updated" line of
    // the gold save, so it could not show that the silver save writes none.
    Engine::ScopedLogCapture oneLine;
    Engine::Task<void> keep = tags.UpdateUserTag("silver", "");
    Await(keep);
    EXPECT_EQ(tags.Tag(), "silver");
    EXPECT_EQ(tags.Company(), "acme") << "the company already held";
    EXPECT_TRUE(oneLine.Contains("UserTagService \xE2\x86\x92 Tag updated: silver"));
    EXPECT_FALSE(oneLine.Contains("Company updated"));
    // One event for each successful save, in order; the fetch that found no record raised none.
    EXPECT_EQ(heard, (std::vector<std::string>{"bronze", "gold", "silver"}));

    // A failed save ends the task with the failure and changes nothing.
    backend.FailNext("/game-api/v1/user-tags", 500);
    Engine::Task<void> failed = tags.UpdateUserTag("platinum", "other");
    Await(failed);
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_EQ(tags.Tag(), "silver");
    // Still three: the refused save raised no event either.
    EXPECT_EQ(heard.size(), 3u);

    // A later service fetches the saved record.
    UserTagService later;
    std::string fetched;
    auto laterToken = later.UserTagUpdated().Subscribe([&](const UserTagService::UserTagPtr& t) { fetched = t->Tag.value_or(""); });
    later.Init();
    // HasTag turns true only through the fetch, since this service saves nothing itself.
    ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return later.HasTag(); }));
    EXPECT_EQ(fetched, "silver") << "the failed save stored nothing";
    EXPECT_EQ(later.Tag(), "silver");
}

TEST_F(PlayerServices, TheProfileIsFetchedAndUpdatedWithTheServersAnswer) {
    ProfileService profiles;
    int updates = 0;
    auto token = profiles.ProfileUpdated().Subscribe([&](const ProfileService::ProfilePtr&) { ++updates; });
    profiles.Init();
    // Init returns before the answer is in, so the world is stepped until the profile is there.
    ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return profiles.Profile != nullptr; }));
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(log.Contains("ProfileService \xE2\x86\x92 Set profile... "));

    // UpdateProfile takes no argument: it sends the profile the service holds, so the change is
    // made on that object first.
    profiles.Profile->DisplayName = "Wordsmith";
    Engine::Task<void> update = profiles.UpdateProfile();
    Await(update);
    ASSERT_TRUE(update.IsCompletedSuccessfully());
    EXPECT_EQ(backend.RequestsTo("/profile-api/v1/profiles").back().method, "PUT");
    EXPECT_EQ(backend.Accounts().front().profile["displayName"], "Wordsmith");
    EXPECT_EQ(profiles.Profile->DisplayName.value_or(""), "Wordsmith");
    // The fetch raised the first event and the answered update the second.
    EXPECT_EQ(updates, 2);

    backend.FailNext("/profile-api/v1/profiles", 503);
    const auto held = profiles.Profile;
    Engine::Task<void> failed = profiles.UpdateProfile();
    Await(failed);
    EXPECT_TRUE(failed.IsFaulted());
    // Pointers are compared, so the service must keep the very same object, not an equal copy.
    EXPECT_EQ(profiles.Profile, held);
    EXPECT_EQ(updates, 2);

    // A fetch that fails is logged and keeps what is held.
    backend.FailNext("/profile-api/v1/profiles", 500);
    Engine::Task<void> fetch = profiles.InitializeProfile();
    Await(fetch);
    // Unlike UpdateProfile, a failed fetch does not fault its task; a caller sees the failure only
    // in the log.
    EXPECT_TRUE(fetch.IsCompletedSuccessfully());
    EXPECT_EQ(profiles.Profile, held);
}

TEST_F(PlayerServices, TheTestServiceBuildsItsClientsAndSendsNothing) {
    // The start's own profile read reaches the fake on a network thread, in real time.
    ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return !backend.RequestsTo("/profile-api/v1/profiles").empty(); }));
    world.StepFor(1.0);
    // The baseline is taken once the start's own traffic has arrived; a late request of the start
    // would otherwise be counted against the test service.
    const size_t before = backend.Requests().size();
    TestService test;
    test.Init();
    world.StepFor(0.5);
    EXPECT_NE(test.EventLogApi(), nullptr);
    EXPECT_NE(test.SessionApi(), nullptr);
    EXPECT_EQ(backend.Requests().size(), before);
}

}  // namespace
