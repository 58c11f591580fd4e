// The race in the whole game against the fake back end and its race socket: the player joins at
// a level end by tapping the join popup's button, plays levels while the other players' scores
// arrive on the socket, wins (the prize paid at the match end), and the rank screen shows it; a
// restart after the collect (before the rank screen closed) shows the prize again and pays
// nothing more.

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "game/backend/client/Configuration.h"
#include "game/board/level/AutoPlayer.h"
#include "game/competition/nest_quest/NestQuestController.h"
#include "game/competition/nest_quest/NestQuestRules.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/nest_quest/NestQuestPopUp.h"
#include "game/online/backend_services/TarvoApi.h"
#include "game/screens/nest_quest/NestQuestEventButton.h"
#include "game/screens/nest_quest/NestQuestGiftScreenManager.h"
#include "game/screens/nest_quest/NestQuestPlayer.h"
#include "game/screens/nest_quest/NestQuestRankScreen.h"
#include "platform/consent/ConsentService.h"
#include "platform/net/WebSocketClient.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/game/telemetry/consent/PointerTaps.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using Tarvo::Api::Core::TarvoApi;
using TestSupport::StepUntil;

constexpr const char* kTaggedRival = "<b>Mia</b>";
constexpr const char* kRival = "Oskar";

NestQuestController* Race() { return NestQuestController::instance().Get(); }

NestQuest::NestQuestRankScreen* RankScreen() {
    LayoutScreenManager* layouts = LayoutScreenManager::instance().Get();
    if (!layouts) return nullptr;
    auto found = layouts->layouts.find(Manager::MenuType::NestQuestRankScreen);
    return found == layouts->layouts.end() ? nullptr : dynamic_cast<NestQuest::NestQuestRankScreen*>(found->second.Get());
}

PopupScreenBase* JoinPopup() {
    PopupScreenManager* popups = PopupScreenManager::instance().Get();
    if (!popups) return nullptr;
    auto found = popups->popUps.find(Manager::MenuType::NestQuestPopUp);
    return found == popups->popUps.end() ? nullptr : found->second.Get();
}

bool Tappable(Engine::Button* button) {
    return button && button->IsInteractable() && button->gameObject()->ActiveInHierarchy() &&
           Engine::CanvasGroup::EffectiveAlpha(button->gameObject()) > 0.95f;
}

void Tap(Engine::World& world, Engine::Button* button) { PointerTaps::Tap(world, PointerTaps::Centre(button->gameObject())); }

int64_t ServiceScoreOf(const TestSupport::FakeBackend& backend, const std::string& userId) {
    auto matches = backend.RaceMatches();
    if (matches.empty()) return -1;
    for (const auto& entry : matches.back().players)
        if (entry.userId == userId) return entry.score;
    return -1;
}

class RaceInTheGame : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::KeepNetworkServicesOnTheMachine();
        ::setenv("LEXORA_GAME_SERVER_URL", "http://127.0.0.1:9", 1);
        TarvoApi::ResetForTests();
        world = std::make_unique<Engine::World>();
        std::filesystem::remove_all(std::filesystem::path(Engine::Application::persistentDataPath()) / TarvoApi::kAccountFolder);
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 20);
        Engine::PlayerPrefs::Save();
        Backend::Client::SetBackendRoot(backend.Url());
        ::setenv("LEXORA_TOURNAMENT_NOTIFICATION_URL", backend.RaceSocketUrl().c_str(), 1);
        backend.SetRaceRivals({{kTaggedRival, 0}, {kRival, 0}});
    }
    void TearDown() override {
        if (HasFailure()) {
            for (const Engine::LogEntry& entry : log.Sink().Entries()) {
                const std::string& m = entry.message;
                if (m.find("NestQuest") != std::string::npos || m.find("Match") != std::string::npos ||
                    m.find("Rank") != std::string::npos || m.find("LevelEnd") != std::string::npos || m.find("race") != std::string::npos)
                    std::printf("log: %s\n", m.substr(0, 300).c_str());
            }
        }
        Engine::PlayerPrefs::DeleteAll();
        world.reset();
        ::unsetenv("LEXORA_TOURNAMENT_NOTIFICATION_URL");
        TarvoApi::ResetForTests();
        Backend::Client::SetBackendRoot("");
        Backend::Model::SerializerSettings::SetDefaults({});
    }

    // A start of the game on the stored data; the automated player plays `levels` levels.
    Board::AutoPlayer* StartGame(int levels) {
        if (!world) world = std::make_unique<Engine::World>();
        Platform::ConsentService::Instance().SetScript(Platform::ConsentScript::Obtained);
        Board::AutoPlayer::Request(levels);
        Game::RegisterScenes();
        world->LoadScene(Game::kStartupSceneIndex);
        EXPECT_TRUE(StepUntil(*world, [&] { return world->ActiveScene().Name() == "Main"; }));
        world->Step();
        Engine::GameObject* object = Engine::GameObject::Find(Board::AutoPlayer::kObjectName);
        Board::AutoPlayer* player = object ? object->GetComponent<Board::AutoPlayer>() : nullptr;
        if (player) player->quitWhenDone = false;
        return player;
    }

    TestSupport::FakeBackend backend;
    std::unique_ptr<Engine::World> world;
    Engine::ScopedLogCapture log;
};

TEST_F(RaceInTheGame, JoinedAtALevelEndPlayedAgainstScoresOnTheSocketWonAndPaidOnceAcrossARestart) {
    Board::AutoPlayer* player = StartGame(6);
    ASSERT_NE(player, nullptr);
    player->SetEnabled(false);
    ASSERT_TRUE(StepUntil(*world, [] { return Race() && Race()->NestQuestInfo.Status == NestQuestStatus::New; }, 60));
    const std::string me = backend.Accounts().front().id;

    // The first level's end offers the join popup; the player taps its button.
    player->SetEnabled(true);
    ASSERT_TRUE(StepUntil(*world, [] {
        PopupScreenBase* popup = JoinPopup();
        auto* button = popup ? popup->gameObject()->GetComponentInChildren<NestQuest::NestQuestPopUp>() : nullptr;
        return button && popup->IsShown() && Tappable(button->button.Get());
    }, 120));
    auto* join = JoinPopup()->gameObject()->GetComponent<NestQuest::NestQuestPopUp>();
    Tap(*world, join->button.Get());
    ASSERT_TRUE(StepUntil(*world, [] { return Race()->NestQuestInfo.Status == NestQuestStatus::Playing; }, 60));
    ASSERT_EQ(backend.RaceMatches().size(), 1u);
    const std::string matchId = backend.RaceMatches().back().id;

    // The others score between the player's levels; their scores arrive on the socket.
    bool oskarScored = false, miaScored = false;
    ASSERT_TRUE(StepUntil(*world, [&] {
        const int64_t own = ServiceScoreOf(backend, me);
        if (own >= 1 && !oskarScored) oskarScored = backend.ScoreRaceRival(kRival, 3);
        if (own >= 2 && !miaScored) miaScored = backend.ScoreRaceRival(kTaggedRival, 2);
        return miaScored && Race()->NestQuestInfo.Details.MatchRankStatus.MatchUserInfos.size() == 3;
    }, 300));
    ASSERT_TRUE(StepUntil(*world, [&] {
        const auto& infos = Race()->NestQuestInfo.Details.MatchRankStatus.MatchUserInfos;
        int others = 0;
        for (const auto& [id, info] : infos) others += id != me ? info.Score : 0;
        return others == 5;
    }, 60));

    // The fifth point ends the match; the rank screen comes at the level end with the prize,
    // which the test answers from here on (the automated player would collect and close it).
    ASSERT_TRUE(StepUntil(*world, [&] {
        NestQuest::NestQuestRankScreen* screen = RankScreen();
        if (screen && screen->IsShown()) player->SetEnabled(false);
        NestQuest::NestQuestGiftScreenManager* gift = screen ? screen->giftManager.Get() : nullptr;
        return gift && gift->IsShown() && Tappable(gift->collectButton.Get());
    }, 120));
    player->SetEnabled(false);
    NestQuest::NestQuestRankScreen* screen = RankScreen();
    EXPECT_EQ(ServiceScoreOf(backend, me), 5);
    EXPECT_EQ(Race()->NestQuestInfo.Details.MatchRankStatus.Rank, 1);
    // Rows: the player first, then the others in the order they were reported; names as written.
    ASSERT_GE(screen->players.size(), 3u);
    EXPECT_TRUE(screen->players[0]->isYou);
    std::vector<std::string> names;
    for (size_t i = 1; i < 3; ++i) names.push_back(screen->players[i]->ShownName());
    EXPECT_EQ(names, (std::vector<std::string>{kTaggedRival, kRival}));
    EXPECT_FALSE(screen->players[1]->nameText->richText);
    EXPECT_TRUE(screen->players[3]->placeholder);

    // The prize, 3 times the price, was paid when the match ended; the layer shows it. The back
    // key does nothing while it is up, and the collect flies what was paid, crediting nothing.
    const int prize = NestQuest::NestQuestRules::CoinsForRank(1, NestQuest::NestQuestRules::PrizePrice());
    EXPECT_TRUE(Lexora::Grants::IsGranted(Lexora::Grants::Id(NestQuest::NestQuestRules::kPrizeGrantKind, matchId)));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(NestQuest::NestQuestRules::PaidKey(matchId), 0), 1);
    Manager::UIManager::instance()->OnBackPressed();
    world->StepFrames(10);
    EXPECT_TRUE(screen->giftManager->IsShown());
    EXPECT_TRUE(screen->IsShown());
    Engine::Button* collect = screen->giftManager->collectButton.Get();
    EXPECT_EQ(screen->giftManager->CoinCount(), prize);
    EXPECT_TRUE(screen->giftManager->FliesPrize());
    const int coinsBefore = Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0);
    Tap(*world, collect);
    world->StepFrames(30);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), coinsBefore);

    // A restart before the rank screen closed: the finished match is shown again, from the
    // race button at home, and its collect pays nothing.
    world.reset();
    TarvoApi::ResetForTests();
    Board::AutoPlayer* again = StartGame(0);
    if (again) again->SetEnabled(false);
    ASSERT_TRUE(CompositionTest::CloseTheStartWheel(*world));
    ASSERT_TRUE(StepUntil(*world, [] { return Race() && Race()->NestQuestInfo.Status == NestQuestStatus::Played; }, 60));
    ASSERT_TRUE(StepUntil(*world, [] {
        auto* button = NestQuest::NestQuestEventButton::Current();
        return button && button->IsShownInColumn() && Tappable(button->eventButton.Get());
    }, 60));
    world->StepFrames(30);
    Tap(*world, NestQuest::NestQuestEventButton::Current()->eventButton.Get());
    ASSERT_TRUE(StepUntil(*world, [] {
        NestQuest::NestQuestRankScreen* shown = RankScreen();
        NestQuest::NestQuestGiftScreenManager* gift = shown ? shown->giftManager.Get() : nullptr;
        return gift && gift->IsShown() && Tappable(gift->collectButton.Get());
    }, 120));
    EXPECT_FALSE(RankScreen()->giftManager->FliesPrize()) << "shown before";
    Tap(*world, RankScreen()->giftManager->collectButton.Get());
    world->StepFrames(30);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), coinsBefore);

    // Closing the rank screen wraps the match up: the ids go, and the race is open again.
    ASSERT_TRUE(StepUntil(*world, [] { return Tappable(RankScreen()->closeButton.Get()); }, 30));
    Tap(*world, RankScreen()->closeButton.Get());
    ASSERT_TRUE(StepUntil(*world, [] { return Race()->NestQuestInfo.Status == NestQuestStatus::New; }, 60));
    EXPECT_EQ(NestQuest::NestQuestLocalDataController::GetMatchId(), "");
}

// The automated player takes the race it is offered: it joins at a level end, plays the match
// to its fifth point, and the rank screen's prize (paid at the match's end) is collected and
// the screen closed, so the race is open again.
TEST_F(RaceInTheGame, TheAutomatedPlayerJoinsAnOfferedRaceAndItsWonPrizeIsPaidOnce) {
    Board::AutoPlayer* player = StartGame(9);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(StepUntil(*world, [] { return Race() && Race()->NestQuestInfo.Status == NestQuestStatus::Playing; }, 300));
    ASSERT_EQ(backend.RaceMatches().size(), 1u);
    const std::string matchId = backend.RaceMatches().back().id;
    ASSERT_TRUE(StepUntil(*world, [&] { return NestQuest::NestQuestRules::IsPaid(matchId); }, 600));
    EXPECT_TRUE(Lexora::Grants::IsGranted(Lexora::Grants::Id(NestQuest::NestQuestRules::kPrizeGrantKind, matchId)));
    ASSERT_TRUE(StepUntil(*world, [] { return NestQuest::NestQuestLocalDataController::GetMatchId().empty(); }, 300))
        << "the rank screen is answered and closed";
    EXPECT_FALSE(NestQuest::NestQuestRules::UnshownPrize()) << "its prize shown";
    EXPECT_EQ(backend.RaceMatches().size(), 1u);
}

// The network drops the race socket in the middle of a match and keeps it away for a while: the
// race tries again every few seconds, and once a connection opens it catches up on the scores
// pushed while it was down, then follows the socket as before.
TEST_F(RaceInTheGame, ADroppedSocketIsOpenedAgainAndCatchesUpOnTheScoresMissedMeanwhile) {
    Board::AutoPlayer* player = StartGame(0);
    if (player) player->SetEnabled(false);
    ASSERT_TRUE(StepUntil(*world, [] { return Race() && Race()->NestQuestInfo.Status == NestQuestStatus::New; }, 60));
    const std::string me = backend.Accounts().front().id;
    Engine::Tasks::Forget(Race()->JoinNestQuestAsync());
    ASSERT_TRUE(StepUntil(*world, [] { return Race()->NestQuestInfo.Status == NestQuestStatus::Playing; }, 60));
    TestSupport::FakeRaceSocket& socket = backend.RaceSocket();
    auto open = [] { return Race()->Socket() && Race()->Socket()->State() == Platform::Net::WebSocketState::Open; };
    ASSERT_TRUE(StepUntil(*world, [&] { return open() && socket.OpenConnections() == 1; }, 30));
    auto othersScore = [&] {
        int64_t others = 0;
        for (const auto& [id, info] : Race()->NestQuestInfo.Details.MatchRankStatus.MatchUserInfos) others += id != me ? info.Score : 0;
        return others;
    };
    // The join and the status it sets each read the match's ranks; those reads must be back
    // before the drop, or a late one would bring the score pushed while the socket is down by
    // another road.
    auto ranksReadsInFlight = [&] {
        int started = 0, ended = 0;
        for (const Engine::LogEntry& entry : log.Sink().Entries()) {
            const std::string& m = entry.message;
            started += m == "UpdateRanksAsync";
            ended += m.rfind("MatchRankStatus Updated via UpdateRanksAsync", 0) == 0 || m == "No UpdateRanksAsync info";
        }
        return started - ended;
    };
    ASSERT_TRUE(StepUntil(*world, [&] {
        return Race()->NestQuestInfo.Details.MatchRankStatus.MatchUserInfos.size() == 3 && ranksReadsInFlight() == 0;
    }, 30));
    ASSERT_EQ(othersScore(), 0);

    socket.RefuseConnections(true);
    socket.DropConnections();
    ASSERT_TRUE(StepUntil(*world, [] { return Race()->Socket()->State() == Platform::Net::WebSocketState::Closed; }, 10));
    ASSERT_TRUE(backend.ScoreRaceRival(kRival, 2));
    ASSERT_TRUE(StepUntil(*world, [] { return Race()->Reconnects() >= 2; }, 30)) << "a try every few seconds while it is refused";
    EXPECT_EQ(othersScore(), 0) << "the push went nowhere";
    EXPECT_EQ(Race()->NestQuestInfo.Status, NestQuestStatus::Playing);

    socket.RefuseConnections(false);
    ASSERT_TRUE(StepUntil(*world, [&] { return open() && othersScore() == 2; }, 30)) << "the ranks caught up once it opened";
    EXPECT_EQ(socket.OpenConnections(), 1);
    ASSERT_TRUE(backend.ScoreRaceRival(kTaggedRival, 1));
    EXPECT_TRUE(StepUntil(*world, [&] { return othersScore() == 3; }, 30)) << "pushes arrive again";
}

}  // namespace
