// The race controller against the fake back end and its race socket: the status decision,
// the socket's messages, and a whole match from the join to the rank screen queued behind the
// level-end popups.

#include "game/competition/nest_quest/NestQuestController.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/api/facade/ApiUtil.h"
#include "game/backend/client/Configuration.h"
#include "game/competition/nest_quest/NestQuestRules.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/online/backend_services/TarvoApi.h"
#include "tests/game/online/backend_services/NewDevice.h"
#include "game/telemetry/attribution/AdjustAdapter.h"
#include "tests/game/core/config/RemoteConfigRig.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeBackend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using Tarvo::Api::Core::TarvoApi;
using Local = NestQuest::NestQuestLocalDataController;
using Match = TestSupport::FakeBackend::RaceMatch;

namespace {

// The sign-in passes this id to the service, and the match test looks for the same value in the
// race socket's address, so both have to come from this constant.
constexpr const char* kGameId = "b94e07fd-1c5b-4f8a-9e26-3d80c5f1a7b4";
// Calls appends an operation name to this prefix and FailNext takes the same joined path, so the
// trailing slash has to stay.
constexpr const char* kTournamentPath = "/tournament-api/v1/tournaments/";

// Fixture for the race tests: a fake back end, a world and a signed-in player, but no race
// controller yet. A test first sets levels, matches and the event, then calls StartRace, because
// the controller checks its status as soon as it starts. The level event and the rank screen are
// replaced through Services, so a test completes levels by invoking levelCompleted and reads
// openings from rankScreenOpened.
class RaceRig : public ::testing::Test {
protected:
    void SetUp() override {
        // The device and the socket address are set before any game object exists, so everything
        // created below already points at the fake back end.
        OnlineTest::StartAsANewDevice(backend.Url());
        setenv("LEXORA_TOURNAMENT_NOTIFICATION_URL", backend.RaceSocketUrl().c_str(), 1);
        // The popup queue is static and outlives a test, so it is emptied here and again in
        // TearDown; a leftover popup would change the queue sizes that tests compare.
        LevelEndScreenController::popupQueue().clear();
        rig = std::make_unique<RemoteConfigRig>();
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        Manager::AddUIManager(Engine::GameObject::Create("UIManager"));
        queue = Engine::GameObject::Create("LevelEndScreenController")->AddComponent<LevelEndScreenController>();
        // Services is static too. It is reset first so that the hooks set below are the ones in
        // force and none remain from another test.
        NestQuestController::Services() = {};
        NestQuestController::Services().subscribeLevelCompleted = [this](NestQuestController::LevelHandler handler) {
            return levelCompleted.Subscribe(std::move(handler));
        };
        // The fake screen reports success at once and keeps the close callback. Nothing counts as
        // closed until a test calls that callback itself.
        NestQuestController::Services().openRankScreen = [this](Engine::Action onClose) {
            rankScreenOpened.push_back(onClose);
            return Engine::Tasks::FromResult(true);
        };
        // Subscribed before any controller exists, so the status from a controller's very first
        // check is recorded as well.
        statusToken = NestQuestController::StatusSet().Subscribe([this](NestQuestStatus status) { statuses.push_back(status); });
        world.StepFrames(1);
        // Signing in comes before StartRace; a controller created earlier would still have to wait
        // for the sign-in. A fatal failure here makes the test framework skip the test body.
        Engine::Task<void> start = TarvoApi::InitAsync(kGameId);
        ASSERT_TRUE(TestSupport::AwaitTask(world, start, 60.0));
        ASSERT_TRUE(TarvoApi::IsAuthenticated());
        // The sign-in creates the account, so its id can be read no earlier than this.
        me = backend.Accounts().front().id;
    }
    void TearDown() override {
        // The captured log is printed for failed tests alone, which keeps passing runs quiet.
        if (HasFailure()) {
            for (const Engine::LogEntry& entry : log.Sink().Entries()) std::printf("log: %s\n", entry.message.c_str());
        }
        // The controller is destroyed and given a frame to go before the queue, the services and
        // the environment it works with are taken away.
        if (race) Engine::GameObject::Destroy(race->gameObject());
        world.StepFrames(1);
        LevelEndScreenController::popupQueue().clear();
        NestQuestController::Services() = {};
        unsetenv("LEXORA_TOURNAMENT_NOTIFICATION_URL");
        OnlineTest::ForgetTheDevice();
    }

    // Writes the count both to the stored preference and to the live counter, so that code reading
    // either one sees the same number of completed levels.
    void SetCompletedLevels(int levels) {
        Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, levels);
        data->HighestPuzzleIndex = levels;
    }
    // A fresh controller; being signed in already, it checks the status at once.
    void StartRace() {
        // A second call stands for a new start of the game: the old controller goes first, so that
        // two of them do not both answer the same level event. Stored preferences are kept, which
        // is what the owed-point test relies on.
        if (race) Engine::GameObject::Destroy(race->gameObject());
        world.StepFrames(1);
        // Cleared after the old controller's last frame and before the new one is created, so the
        // first entry belongs to the new controller.
        statuses.clear();
        race = Engine::GameObject::Create("NestQuestController")->AddComponent<NestQuestController>();
        ASSERT_TRUE(TestSupport::StepUntil(world, [this] { return !statuses.empty(); }, 30.0));
    }
    // Counts requests whose path begins with the given operation, so "ranks/" matches the rank
    // reads of every match. The count runs from the start of the fixture; tests that need one
    // step's calls take the number before it and compare.
    size_t Calls(const std::string& operation) const {
        size_t count = 0;
        for (const auto& request : backend.Requests()) {
            if (request.path.rfind(std::string(kTournamentPath) + operation, 0) == 0) ++count;
        }
        return count;
    }
    // Counts requests to any tournament operation, which shows whether a status check went to the
    // network at all. The comparison adds 0 or 1 for each request.
    size_t TournamentCalls() const {
        size_t count = 0;
        for (const auto& request : backend.Requests()) count += request.path.rfind(kTournamentPath, 0) == 0;
        return count;
    }
    // A match with this player alone, holding 2 points. The player id differs from the account id
    // in me, so a mix-up of the two shows in the checks. Passing left as true marks the player as
    // having quit.
    Match MatchOfMine(const std::string& status, bool left = false) {
        return Match{"7d3c9a10-5b2e-4f61-8e0a-2c4b6d8f0a1c", status, {{me, "a1b2c3d4-0000-4000-8000-000000000001", 2, left}}};
    }
    // Puts a level-end entry with an empty action on the back-button stack, which makes the level
    // end the active menu without building a screen.
    void PushLevelEnd() {
        auto* ui = Manager::UIManager::instance().Get();
        ui->AddToBackButtonStackWithoutBackButtonDisabled(
            Manager::BackAction(Engine::Action::Named(queue, "LevelEnd", [] {}), "LevelEnd"), Manager::MenuType::LevelEnd);
    }

    // Members are destroyed in reverse order, so the back end declared first outlives the world
    // and whatever in it may still be talking to the server.
    TestSupport::FakeBackend backend;
    Engine::World world;
    Engine::ScopedLogCapture log;
    std::unique_ptr<RemoteConfigRig> rig;
    GameDataController* data = nullptr;
    LevelEndScreenController* queue = nullptr;
    NestQuestController* race = nullptr;
    // Stands in for the game's own level-completed event: the first argument is the level index,
    // the second the kind of puzzle.
    Engine::Event<int, PuzzleType> levelCompleted;
    Engine::EventToken statusToken;
    // Statuses in the order they were raised since the last clear; its size therefore also tells
    // how many times a check reported.
    std::vector<NestQuestStatus> statuses;
    // One close callback for each time the rank screen was opened.
    std::vector<Engine::Action> rankScreenOpened;
    // The account id, used as the user id in matches and as the key of this player's entry in
    // MatchUserInfos.
    std::string me;
};

}  // namespace

TEST_F(RaceRig, TheStatusFollowsTheConfigurationTheLevelCountAndTheLastMatch) {
    // The state of the player's last match before the check. The two finished kinds differ in
    // whether the locally stored match id equals the finished match's id.
    enum class Last { None, FinishedStored, FinishedOther, Started, StartedButLeft, Pending };
    struct Case {
        const char* what;
        const char* remote;
        int levels;
        bool eventActive;
        Last last;
        NestQuestStatus status;
        // Whether the check is expected to send any tournament request; the first two cases must
        // be settled from the configuration and the level count alone.
        bool queried;
        const char* matchIdAfter;  // nullptr: as before the check
    };
    const char* const kMatch = "7d3c9a10-5b2e-4f61-8e0a-2c4b6d8f0a1c";
    // With the default configuration 13 levels are still Locked and 14 are enough to play. Locked
    // does not stop the check from storing the id of a started match, and a match the player left
    // is stored as well although its status is WillPlay.
    const Case cases[] = {
        {"the race switched off", R"({"nest_quest_enabled_android":false})", 20, true, Last::None, NestQuestStatus::None, false, nullptr},
        {"below the show level", "{}", 3, true, Last::None, NestQuestStatus::None, false, nullptr},
        {"between show and start level", "{}", 10, true, Last::None, NestQuestStatus::Locked, true, nullptr},
        {"locked even with a started match", "{}", 13, true, Last::Started, NestQuestStatus::Locked, true, kMatch},
        {"no match, event running", "{}", 14, true, Last::None, NestQuestStatus::New, true, nullptr},
        {"no match, no event", "{}", 20, false, Last::None, NestQuestStatus::WillPlay, true, nullptr},
        {"the stored match finished", "{}", 20, true, Last::FinishedStored, NestQuestStatus::Played, true, kMatch},
        {"another match finished", "{}", 20, true, Last::FinishedOther, NestQuestStatus::New, true, ""},
        {"a started match", "{}", 20, true, Last::Started, NestQuestStatus::Playing, true, kMatch},
        {"a started match the player left", "{}", 20, false, Last::StartedButLeft, NestQuestStatus::WillPlay, true, kMatch},
        {"a pending match keeps a fresh None", "{}", 20, true, Last::Pending, NestQuestStatus::None, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig->Activate(c.remote);
        SetCompletedLevels(c.levels);
        // The event ends three hours from now whether active or not, so the flag alone makes the
        // difference between New and WillPlay.
        backend.SetRaceEvent(c.eventActive, std::time(nullptr) + 3 * 3600);
        // Stored match data survives from one case to the next. It is wiped before the switch,
        // because two of the branches then store ids of their own.
        Local::ResetAllMatchInfos();
        switch (c.last) {
            case Last::None: backend.SetRaceMatches({}); break;
            case Last::FinishedStored:
                Local::SetMatchId(kMatch);
                backend.SetRaceMatches({MatchOfMine("FINISHED")});
                break;
            case Last::FinishedOther:
                Local::SetMatchId("0d0d0d0d-0000-4000-8000-000000000000");
                // A player id is stored too, so that finding it empty afterwards proves the check
                // removed it.
                Local::SetPlayerId("0e0e0e0e-0000-4000-8000-000000000000");
                backend.SetRaceMatches({MatchOfMine("FINISHED")});
                break;
            case Last::Started: backend.SetRaceMatches({MatchOfMine("STARTED")}); break;
            case Last::StartedButLeft: backend.SetRaceMatches({MatchOfMine("STARTED", true)}); break;
            case Last::Pending: backend.SetRaceMatches({MatchOfMine("PENDING")}); break;
        }
        // Read after the switch has stored its ids, so a case with nullptr compares against
        // exactly what the controller found at its start.
        std::string before = Local::GetMatchId();
        size_t callsBefore = TournamentCalls();
        StartRace();
        // A check raises its status once, even when the answer is None.
        ASSERT_EQ(statuses.size(), 1u);
        EXPECT_EQ(statuses.front(), c.status);
        EXPECT_EQ(race->NestQuestInfo.Status, c.status);
        EXPECT_EQ(TournamentCalls() > callsBefore, c.queried);
        EXPECT_EQ(Local::GetMatchId(), c.matchIdAfter ? std::string(c.matchIdAfter) : before);
        if (c.last == Last::FinishedOther) {
            EXPECT_EQ(Local::GetPlayerId(), "");
        }
        // The stored player id comes from the player's entry in the match, not from the account.
        if (c.status == NestQuestStatus::Playing) {
            EXPECT_EQ(Local::GetPlayerId(), "a1b2c3d4-0000-4000-8000-000000000001");
        }
        if (c.last == Last::StartedButLeft) {
            EXPECT_TRUE(log.Contains(NestQuestController::kPlayerNullLog));
        }
        // A socket opens for Locked, Playing, WillPlay and New only.
        bool listens = c.status != NestQuestStatus::None && c.status != NestQuestStatus::Played;
        EXPECT_EQ(race->Socket() != nullptr, listens);
    }
}

TEST_F(RaceRig, AFailedQueryEndsInNoneAndAnOvertakenCheckWritesNothing) {
    SetCompletedLevels(20);
    // Fails the next event request, so the check cannot finish its decision. It must still raise
    // None and log an error, or whoever waits for a status would wait on.
    backend.FailNext(std::string(kTournamentPath) + "event-info/" + Local::NEST_QUEST_EVENT_TOURNAMENT_ID, 500);
    StartRace();
    EXPECT_EQ(statuses, std::vector<NestQuestStatus>{NestQuestStatus::None});
    EXPECT_TRUE(log.Contains("SetStatus() ", Engine::LogLevel::Error));

    // Two checks overlap: the first one's answers come back after the second has started, so
    // only the second decides and raises the status.
    statuses.clear();
    // Deciding on this match would give Playing and store its id. A first check that still wrote
    // after being overtaken would therefore show up in the status list or in the stored id below.
    backend.SetRaceMatches({MatchOfMine("STARTED")});
    Engine::Task<void> first = race->CheckAndSetEventAsync();
    backend.SetRaceMatches({});
    Engine::Task<void> second = race->CheckAndSetEventAsync();
    // Both checks are awaited, since the overtaken one has to finish as well; once it has, no late
    // write can slip in after the expectations.
    ASSERT_TRUE(TestSupport::AwaitTask(world, first));
    ASSERT_TRUE(TestSupport::AwaitTask(world, second));
    EXPECT_EQ(statuses, std::vector<NestQuestStatus>{NestQuestStatus::New});
    EXPECT_EQ(Local::GetMatchId(), "") << "the overtaken check stored no match";
}

TEST_F(RaceRig, SocketMessagesMergeRefreshEndOrAreIgnoredByTypeAndMatch) {
    SetCompletedLevels(20);
    backend.SetRaceRivals({{"Rita", 1}, {"Omar", 0}});
    StartRace();
    // The join refreshes the ranks twice: itself, and the Playing status it sets, without
    // waiting. Both land before the messages, or the second overwrites a merged score.
    int refreshes = 0;
    Engine::EventToken refreshToken = NestQuestController::MatchRankStatusChanged().Subscribe([&](int) { ++refreshes; });
    Engine::Task<void> join = race->JoinNestQuestAsync();
    ASSERT_TRUE(TestSupport::AwaitTask(world, join, 30.0));
    ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return refreshes >= 2; }));
    // Dropping the token ends the subscription, so the counter that served the wait above takes no
    // further part.
    refreshToken = {};
    const std::string stored = Local::GetMatchId();
    ASSERT_FALSE(stored.empty());
    // The same id in capitals, used to show that ids are compared letter by letter. The cast to
    // unsigned char is needed because toupper is undefined for negative char values.
    std::string upper = stored;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    std::vector<MatchFinishedReason> ended;
    std::vector<int> rankEvents;
    Engine::EventToken endToken = NestQuestController::MatchFinished().Subscribe([&](MatchFinishedReason r) { ended.push_back(r); });
    Engine::EventToken rankToken = NestQuestController::MatchRankStatusChanged().Subscribe([&](int rank) { rankEvents.push_back(rank); });

    // Builds the message with the match id nested at content.match.id, whereas the join and event
    // messages below carry it at content.matchId. It gives this player 4 points and rank 1.
    auto scoreSubmit = [&](const std::string& matchId) {
        return R"({"type":"score-submit","content":{"deviceId":"x","match":{"id":")" + matchId +
               R"(","name":"n","status":"STARTED","dateRange":{"startDate":"2026-12-28T00:00:00Z","endDate":"2026-12-28T06:00:00Z",)"
               R"("remainingTime":1,"currentUtcTime":"2026-12-28T00:00:00Z"}},"scores":[{"score":4,"rank":1,"userId":")" +
               me + R"("}]}})";
    };
    // Merged takes the scores from the message itself, Refreshed reads the ranks again from the
    // service, Ended raises MatchFinished, and Ignored does none of these.
    enum class Outcome { Merged, Refreshed, Ended, Ignored };
    struct Case {
        const char* what;
        std::string text;
        Outcome outcome;
    };
    const std::string other = "0d0d0d0d-0000-4000-8000-000000000000";
    // The event for the stored match stands last because it ends the match the other cases need
    // running. It ends it although its status reads STARTED: the message type and the match id
    // decide, not the status text.
    const Case cases[] = {
        {"score-submit, the stored match", scoreSubmit(stored), Outcome::Merged},
        {"score-submit, another match", scoreSubmit(other), Outcome::Ignored},
        {"match-join, the stored match", R"({"type":"match-join","content":{"matchId":")" + stored + R"(","matchStatus":"STARTED"}})",
         Outcome::Refreshed},
        {"match-join, the stored id in capitals", R"({"type":"match-join","content":{"matchId":")" + upper + R"("}})", Outcome::Ignored},
        {"match-event, another match", R"({"type":"match-event","content":{"matchId":")" + other + R"(","status":"FINISHED"}})",
         Outcome::Ignored},
        {"an unknown type", R"({"type":"chat","content":{}})", Outcome::Ignored},
        {"not JSON", "{{", Outcome::Ignored},
        {"match-event, the stored match, reading STARTED", R"({"type":"match-event","content":{"matchId":")" + stored +
                                                               R"(","status":"STARTED"}})",
         Outcome::Ended},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ended.clear();
        rankEvents.clear();
        // Set back to 0 so that a score of 4 afterwards can only have come from this case's
        // message.
        race->NestQuestInfo.Details.MatchRankStatus.MatchUserInfos[me].Score = 0;
        size_t ranksBefore = Calls("ranks/");
        race->HandleSocketMessage(c.text);
        // A few frames let an unwanted effect of an ignored message appear. A refresh takes a
        // request and its answer, so that outcome is waited for separately.
        world.StepFrames(3);
        if (c.outcome == Outcome::Refreshed) {
            ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return Calls("ranks/") > ranksBefore && !rankEvents.empty(); }));
        }
        EXPECT_EQ(race->NestQuestInfo.Details.MatchRankStatus.MatchUserInfos[me].Score == 4, c.outcome == Outcome::Merged);
        if (c.outcome == Outcome::Merged) {
                    // The event carries the rank from the message.
                    EXPECT_EQ(rankEvents, std::vector{1});
        }
        EXPECT_EQ(Calls("ranks/") > ranksBefore, c.outcome == Outcome::Refreshed);
        EXPECT_EQ(!rankEvents.empty(), c.outcome == Outcome::Merged || c.outcome == Outcome::Refreshed);
        EXPECT_EQ(ended, c.outcome == Outcome::Ended ? std::vector{MatchFinishedReason::TimesUpOrOthersWin}
                                                     : std::vector<MatchFinishedReason>{});
    }
    // Unknown types are dropped but logged with their name.
    EXPECT_TRUE(log.Contains(std::string(NestQuestController::kUnknownMessageLog) + "chat"));
    // With no stored match, a message without a match id is about no match of ours.
    Local::DeleteMatchId();
    // The last case ended the match, so it is set running again. What keeps the next message out
    // is then the missing id: an absent id must not count as equal to an empty stored one.
    race->NestQuestInfo.Details.Match->Status = RaceMatch::StatusEnum::STARTED;
    ended.clear();
    race->HandleSocketMessage(R"({"type":"match-event","content":{"status":"FINISHED"}})");
    EXPECT_TRUE(ended.empty());
    // The rivals' names came from their public profiles.
    std::vector<std::string> names;
    // The names are gathered first because the map is keyed by user id, and the rivals' ids are
    // not known to the test.
    for (const auto& [id, info] : race->NestQuestInfo.Details.MatchRankStatus.MatchUserInfos) names.push_back(info.DisplayName);
    EXPECT_NE(std::find(names.begin(), names.end(), "Rita"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Omar"), names.end());
}

TEST_F(RaceRig, AMatchFromTheJoinToTheRankScreenQueuedBehindTheLevelEndPopups) {
    SetCompletedLevels(20);
    // The balance before the match; the prize is checked as a difference, so the starting amount
    // does not matter.
    const int coins = data->CoinCredit;
    backend.SetRaceRivals({{"Rita", 3}});
    StartRace();
    ASSERT_EQ(statuses, std::vector<NestQuestStatus>{NestQuestStatus::New});
    // The status is New and no match is joined yet, but the socket is already open.
    ASSERT_TRUE(TestSupport::StepUntil(world, [this] { return backend.RaceSocket().OpenConnections() == 1; }));
    const std::string target = backend.RaceSocket().Targets().front();
    EXPECT_EQ(target.rfind("/v1.0.11/ws?token=", 0), 0u) << target;
    EXPECT_NE(target.find("&gameId=" + std::string(kGameId)), std::string::npos) << target;

    // The join popup would ask for this; it comes later.
    Engine::Task<void> join = race->JoinNestQuestAsync();
    ASSERT_TRUE(TestSupport::AwaitTask(world, join, 30.0));
    ASSERT_EQ(backend.RaceMatches().size(), 1u);
    // Held as the match stood right after the join; its id is needed further down, after the local
    // copy has been reset.
    const Match joined = backend.RaceMatches().front();
    EXPECT_EQ(race->NestQuestInfo.Status, NestQuestStatus::Playing);
    EXPECT_EQ(Local::GetMatchId(), joined.id);
    EXPECT_EQ(Local::GetPlayerId(), joined.players.front().playerId);
    // The join fixes this at 34 for 20 completed levels, and the same value is checked again after
    // the reset.
    EXPECT_EQ(Local::GetNextMatchLevel(), 20 + 9 + 5);
    EXPECT_EQ(Calls("ranks/"), 2u) << "once from the Playing handling, once from the join";
    // Rita starts with 3 points and the player with none, hence second place.
    EXPECT_EQ(race->NestQuestInfo.Details.MatchRankStatus.Rank, 2);

    // Five regular levels, a point each; the daily puzzle between them scores nothing.
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        if (level == 5) {
            // The level end's popups are showing when the last point lands.
            PushLevelEnd();
            queue->EnqueuePopup([] { return Engine::Tasks::FromResult(true); }, 0);
            // Not awaited, because the queue stays active until OnPopupClosed is called further
            // down.
            Engine::Tasks::Forget(queue->ShowPopUpsAsync());
            ASSERT_TRUE(queue->IsPopupActive);
        }
        // The daily puzzle is sent first with the same index. If it scored, the five rounds would
        // submit ten times instead of the five counted below.
        levelCompleted.Invoke(20 + level - 1, PuzzleType::DailyPuzzle);
        levelCompleted.Invoke(20 + level - 1, PuzzleType::RegularPuzzle);
        // Each round waits until the service, the rank map and the player's own entry all show the
        // new score, so the next level does not start from an older one.
        ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return backend.RaceMatches().front().players.front().score == level; }));
        // The socket's "score-submit" for this point merges into the rank map.
        ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return race->NestQuestInfo.Details.MatchRankStatus.Score == level; }));
        ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return race->NestQuestInfo.Details.Player &&
                                                                race->NestQuestInfo.Details.Player->Score == level; }));
    }
    EXPECT_EQ(Calls("submit-score"), 5u);
    EXPECT_EQ(race->NestQuestInfo.Details.MatchFinishedReason, MatchFinishedReason::ReachedScore);
    EXPECT_TRUE(race->NestQuestInfo.Details.IsMatchFinished());
    // The fifth point ends the match while a popup is showing, so the request takes the queued
    // route, and it is made once.
    EXPECT_EQ(race->rankScreenRequests, std::vector{NestQuestController::RankScreenRoute::Queued});
    // The fifth point's first place is paid at once, before any screen shows it.
    ASSERT_TRUE(TestSupport::StepUntil(world, [&] { return NestQuest::NestQuestRules::IsPaid(joined.id); }));
    // Read from the stored preference rather than the live counter, so the prize is known to have
    // been saved.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), coins + 300);
    // The prize stays on record as match, rank and amount until the rank screen has been closed.
    EXPECT_EQ(NestQuest::NestQuestRules::UnshownPrize(), (NestQuest::NestQuestRules::Prize{joined.id, 1, 300}));
    // The service's own "match-event" for the ended match follows and asks for nothing more.
    backend.FinishRaceMatch(joined.id);
    ASSERT_TRUE(TestSupport::StepUntil(world, [this] { return log.Contains("OnMatchFinished:True"); }));
    world.StepFrames(2);
    EXPECT_EQ(race->rankScreenRequests, std::vector{NestQuestController::RankScreenRoute::Queued});
    EXPECT_TRUE(rankScreenOpened.empty()) << "queued behind the popup on screen";

    // The popup on screen closes: the rank screen opens with the queue's close callback.
    queue->OnPopupClosed();
    ASSERT_TRUE(TestSupport::StepUntil(world, [this] { return rankScreenOpened.size() == 1; }));
    ASSERT_TRUE(rankScreenOpened.front());
    // Plays the player closing the rank screen. The queue stays active until this callback has
    // run.
    rankScreenOpened.front()();
    ASSERT_TRUE(TestSupport::StepUntil(world, [this] { return !queue->IsPopupActive; }));

    // The rank screen closed over the finished match: reset, then a check finds no match of ours.
    statuses.clear();
    NestQuestController::NestQuestRankScreenClosed().Invoke();
    ASSERT_TRUE(TestSupport::StepUntil(world, [this] { return !statuses.empty(); }));
    // The service still holds the finished match, but its id is no longer stored here, so it
    // counts as another match and the result is New instead of Played.
    EXPECT_EQ(statuses.front(), NestQuestStatus::New);
    EXPECT_EQ(Local::GetMatchId(), "");
    EXPECT_EQ(Local::GetNextMatchLevel(), 34) << "the next-match level survives the reset";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), coins + 300) << "paid once";
    EXPECT_FALSE(NestQuest::NestQuestRules::UnshownPrize());
}

// When a match ends, a running popup queue takes the rank screen whatever the menu is. Without one
// the screen opens at home and at the level end, and is not requested during a level. The match is
// marked finished in all four cases.
TEST_F(RaceRig, TheMatchEndOpensAtHomeQueuesBehindPopupsOpensAtTheLevelEndAndWaitsDuringALevel) {
    SetCompletedLevels(20);
    StartRace();
    auto* ui = Manager::UIManager::instance().Get();
    struct Case {
        const char* what;
        Manager::MenuType on;
        bool queueRunning;
        std::vector<NestQuestController::RankScreenRoute> routes;
    };
    using Route = NestQuestController::RankScreenRoute;
    const Case cases[] = {
        {"at home", Manager::MenuType::MainMenu, false, {Route::Opened}},
        {"over the level end's popups", Manager::MenuType::Gameplay, true, {Route::Queued}},
        {"at the level end", Manager::MenuType::LevelEnd, false, {Route::Opened}},
        {"during a level", Manager::MenuType::Gameplay, false, {}},
    };
    // One entry is reused for every menu: it is removed at the top of each round, so at most one
    // is on the stack, and an empty stack reads as the main menu.
    const Manager::BackAction screen(Engine::Action::Named(queue, "Screen", [] {}), "Screen");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->RemoveFromBackButtonStack(screen, true);
        if (c.on != Manager::MenuType::MainMenu) ui->AddToBackButtonStackWithoutBackButtonDisabled(screen, c.on);
        ASSERT_EQ(ui->ActiveMenu(), c.on);
        // The flag is set by hand with no queue actually running, so nothing takes the queued
        // screen away before its count is checked.
        queue->IsPopupActive = c.queueRunning;
        LevelEndScreenController::popupQueue().clear();
        race->rankScreenRequests.clear();
        rankScreenOpened.clear();
        // A fresh started match each time, because the end marks it finished and an end reported
        // for a finished match asks for nothing.
        race->NestQuestInfo.Details.Match = std::make_shared<RaceMatch>();
        race->NestQuestInfo.Details.Match->Status = RaceMatch::StatusEnum::STARTED;
        NestQuestController::MatchFinished().Invoke(MatchFinishedReason::TimesUpOrOthersWin);
        EXPECT_EQ(race->rankScreenRequests, c.routes);
        EXPECT_EQ(rankScreenOpened.size(), c.routes == std::vector{Route::Opened} ? 1u : 0u);
        EXPECT_EQ(LevelEndScreenController::popupQueue().size(), c.queueRunning ? 1u : 0u);
        EXPECT_EQ(race->NestQuestInfo.Details.Match->Status, RaceMatch::StatusEnum::FINISHED);
    }
    // Lowered again so that the fixture is taken down with no popups supposedly on screen.
    queue->IsPopupActive = false;
}

// The arguments are the current level, the level of the last offer and the frequency. The offer is
// due when the distance divides evenly: 23 - 20 = 3 and 26 - 20 = 6 are due, 21 - 20 = 1 is not.
// The distance may be zero or negative, as with 20 and 17.
TEST(RaceRules, TheJoinPopupIsDueByItsFrequencyAndTheCountdownStepsByTheHour) {
    for (int level : {20, 23, 26, 17}) EXPECT_TRUE(NestQuestController::IsJoinPopupDue(level, 20, 3)) << level;
    for (int level : {21, 22, 24, 25}) EXPECT_FALSE(NestQuestController::IsJoinPopupDue(level, 20, 3)) << level;
    EXPECT_TRUE(NestQuestController::IsJoinPopupDue(5, -1, 3)) << "never offered: due at once";
    EXPECT_TRUE(NestQuestController::IsJoinPopupDue(21, 20, 0)) << "a frequency of 0 divides nothing";
    // The text shows minutes above an hour and seconds below it, so the step is 60 or 1 second to
    // match; 61 and 59 minutes lie on either side of the change.
    EXPECT_EQ(NestQuestController::TimerStepSeconds(Engine::TimeSpan::FromHours(3)), 60.0);
    EXPECT_EQ(NestQuestController::TimerStepSeconds(Engine::TimeSpan::FromMinutes(59)), 1.0);
    EXPECT_EQ(NestQuestController::TimerStepSeconds(Engine::TimeSpan::FromMinutes(61)), 60.0);
}

TEST(RaceCountdown, TicksEveryMinuteAboveAnHourAndEverySecondBelowItOnRealTime) {
    struct Case {
        Engine::TimeSpan left;
        double seconds;  // of real time stepped after the start
        size_t ticks;    // texts raised, the first at once
        const char* first;
    };
    // Over 150 seconds the texts come at 0, 60 and 120, which makes three; over 3.5 seconds they
    // come at 0, 1, 2 and 3, which makes four. Both spans end halfway between two ticks, so
    // rounding in the summed steps cannot change the count. A moment has passed before the first
    // text, so three hours already read as 2h 59m, and the seconds are matched by their first
    // digit alone.
    for (const Case& c : {Case{Engine::TimeSpan::FromHours(3), 150.0, 3, "2h 59m"}, Case{Engine::TimeSpan::FromMinutes(59), 3.5, 4, "58:5"}}) {
        SCOPED_TRACE(c.first);
        Engine::World world;
        Engine::PlayerPrefs::DeleteAll();
        auto* race = Engine::GameObject::Create("NestQuestController")->AddComponent<NestQuestController>();
        world.StepFrames(1);
        // The event's end arrives in UTC; the countdown measures it against the clock in UTC.
        auto event = std::make_shared<RaceEventInfo>();
        event->EventData = std::make_shared<Tarvo::BTournamentApi::Model::Event>();
        event->EventData->DateRange = std::make_shared<Tarvo::BTournamentApi::Model::DateRange>();
        event->EventData->DateRange->EndDate = Engine::DateTime::UtcNow() + c.left;
        // Set before StartTimer, since the countdown takes its end from this event.
        race->NestQuestInfo.Details.Event = event;
        std::vector<std::string> texts;
        Engine::EventToken token = NestQuestController::TimeCounting().Subscribe([&](const std::string& text) { texts.push_back(text); });
        race->StartTimer();
        // Twenty steps of 0.05 make one second, so the cases run 3000 and 70 steps.
        for (int i = 0; i < static_cast<int>(c.seconds * 20); ++i) world.Step(0.05);
        EXPECT_EQ(texts.size(), c.ticks);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front().rfind(c.first, 0), 0u) << texts.front();
        EXPECT_EQ(race->GetRemainingTime().empty(), false);
    }
}

// A point whose submission failed (as one whose run ended before it went out) is stored as
// owed with its level and submitted by the next start's status check, from the service's own
// score: once, never lost and never counted twice.
TEST_F(RaceRig, APointThatDidNotReachTheServiceIsSubmittedOnceByTheNextStart) {
    SetCompletedLevels(30);
    const Match match = MatchOfMine("STARTED");
    backend.SetRaceMatches({match});
    StartRace();
    // The point is counted from the player's score in the match, so a level completed before that
    // has loaded would have nothing to add to.
    ASSERT_TRUE(TestSupport::StepUntil(world, [this] { return race->NestQuestInfo.Details.Player != nullptr; }));
    ASSERT_EQ(race->NestQuestInfo.Status, NestQuestStatus::Playing);
    // One failure only, so the submission made by the next start goes through.
    backend.FailNext(std::string(kTournamentPath) + "submit-score", 400, 1);
    levelCompleted.Invoke(30, PuzzleType::RegularPuzzle);
    ASSERT_TRUE(TestSupport::StepUntil(world, [this] { return log.Contains("Error while score submiting"); }));
    EXPECT_EQ(backend.RaceMatches().front().players.front().score, 2);
    // What is stored is the match id and the score to reach, 2 + 1 = 3, not the number of missing
    // points. Sending it again therefore cannot add a second point.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(NestQuestController::kOwedScoreKey), match.id + ":3");

    StartRace();  // the next start
    // The owed entry is removed once the service has taken the score, which is why its absence is
    // the thing to wait for.
    ASSERT_TRUE(TestSupport::StepUntil(world, [this] { return !Engine::PlayerPrefs::HasKey(NestQuestController::kOwedScoreKey); }));
    EXPECT_EQ(backend.RaceMatches().front().players.front().score, 3);
    const size_t submitted = Calls("submit-score");
    StartRace();
    // Gives a repeated submission time to appear before the counts are compared.
    world.StepFor(2.0);
    EXPECT_EQ(Calls("submit-score"), submitted) << "nothing more is owed";
    EXPECT_EQ(backend.RaceMatches().front().players.front().score, 3);
}

TEST_F(RaceRig, AStartedMatchWhereThePlayerHasFivePointsAlreadyIsResetAndCheckedAgain) {
    SetCompletedLevels(20);
    const int coins = data->CoinCredit;
    Match started = MatchOfMine("STARTED");
    // Five points already win the race, yet the match still reads STARTED, as when the game
    // stopped between the last point and the end of the match.
    started.players.front().score = 5;
    backend.SetRaceMatches({started});
    StartRace();
    // StartRace returns after the first status, Playing; the recovery then raises a second one,
    // which has to be waited for.
    ASSERT_TRUE(TestSupport::StepUntil(world, [this] { return statuses.size() == 2; }));
    EXPECT_EQ(statuses, (std::vector<NestQuestStatus>{NestQuestStatus::Playing, NestQuestStatus::New}));
    EXPECT_TRUE(log.Contains(NestQuestController::kRareScore5Log));
    EXPECT_EQ(Local::GetMatchId(), "");
    EXPECT_EQ(Local::GetPlayerId(), "");
    EXPECT_TRUE(race->rankScreenRequests.empty());
    // The fake still holds the started match with five points. A second check that asked for the
    // last match would find it again and come back to Playing instead of New.
    EXPECT_EQ(Calls("event-info/"), 2u) << "the recovery asks for the event alone";
    EXPECT_TRUE(NestQuest::NestQuestRules::IsPaid(started.id)) << "the fifth point's prize is paid before the match is forgotten";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), coins + 300);
}

// Runs without the fixture, since the offer needs no back end and no sign-in; it therefore sets up
// and clears the static queue and services itself.
TEST(RaceJoinOffer, TheLevelEndOffersTheJoinPopupByItsFrequencyAndNeverToAListedNetwork) {
    Engine::World world;
    Engine::PlayerPrefs::DeleteAll();
    LevelEndScreenController::popupQueue().clear();
    RemoteConfigRig rig;
    auto* data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
    Manager::AddUIManager(Engine::GameObject::Create("UIManager"));
    auto* queue = Engine::GameObject::Create("LevelEndScreenController")->AddComponent<LevelEndScreenController>();
    auto* race = Engine::GameObject::Create("NestQuestController")->AddComponent<NestQuestController>();
    world.StepFrames(1);
    int opened = 0;
    // The lambda holds a reference to a local counter, so Services must be reset before the test
    // returns.
    NestQuestController::Services().openJoinPopup = [&opened](Engine::Action) {
        ++opened;
        return Engine::Tasks::FromResult(true);
    };
    queue->IsPopupActive = true;  // the level end's popups are showing
    struct Step {
        int levels;
        bool queued;
    };
    // Nothing was offered before, so 20 is due and is stored as the last offer. 21 and 22 are too
    // close to it, and 23 is due again at 20 + 3.
    for (Step step : {Step{20, true}, Step{21, false}, Step{22, false}, Step{23, true}}) {
        SCOPED_TRACE(step.levels);
        data->HighestPuzzleIndex = step.levels;
        LevelEndScreenController::popupQueue().clear();
        // The queue is checked right after the call with no frame between, so the offer has to be
        // queued before the routine first waits.
        Engine::Tasks::Forget(race->HandleOpenPopupNew());
        EXPECT_EQ(LevelEndScreenController::popupQueue().size(), step.queued ? 1u : 0u);
        if (step.queued) {
            EXPECT_EQ(Local::GetShowedPopupLevel(), step.levels);
        }
    }
    ASSERT_EQ(LevelEndScreenController::popupQueue().size(), 1u);
    // The popup left by the last step is run by hand in place of the queue. One opening in total
    // shows that queueing alone opens nothing.
    Engine::Task<bool> open = LevelEndScreenController::popupQueue().front().popupAction();
    EXPECT_TRUE(open.IsCompleted());
    EXPECT_EQ(opened, 1);

    // A player who came through a listed network ("Test" by default) is never offered it.
    Engine::PlayerPrefs::SetString(Tarvo::AdjustService::Core::AdjustAdapter::AdjustPpKeyNetwork, "Test");
    EXPECT_TRUE(NestQuestController::NestQuestEventNetworkUser());
    // Forgetting the last offer makes the popup due again, so only the network can be what holds
    // it back.
    Local::DeleteShowedPopupLevel();
    LevelEndScreenController::popupQueue().clear();
    Engine::Tasks::Forget(race->HandleOpenPopupNew());
    EXPECT_TRUE(LevelEndScreenController::popupQueue().empty());
    // The services and the queue are static and would carry over into the next test, and the hook
    // still refers to this test's counter.
    queue->IsPopupActive = false;
    NestQuestController::Services() = {};
    LevelEndScreenController::popupQueue().clear();
}
