// The leaderboards in the whole game against the fake game server with 300 other players:
// finished levels post their scores, home's leaderboard button and the profile's card open the
// screen, which shows the player's rank and pinned row, scrolls its recycled rows, switches
// boards and closes with the back key; looked at in a phone and a tablet shape, upright and
// sideways.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/competition/leaderboard/LeaderboardRules.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/navigation/UIManager.h"
#include "game/online/connection/DeviceIdentity.h"
#include "game/online/connection/NakamaManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/home/MainScreenRewardedButton.h"
#include "game/screens/leaderboard/LeaderboardListController.h"
#include "game/screens/leaderboard/LeaderboardScreenController.h"
#include "game/screens/leaderboard/LeaderboardTabButtons.h"
#include "game/screens/profile/NamePopUpScreenManager.h"
#include "game/screens/profile/ProfileScreenManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/OnlineGame.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/FakeTournamentSeason.h"
#include "tests/support/LayoutCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

using Leaderboard::LeaderboardListController;
using Leaderboard::LeaderboardScreenController;
using TestSupport::StepUntil;

constexpr const char* kDevice = "leaderboard-player-device-1";
constexpr int kCompleted = 40;
// Between the 103rd and the 104th of the others (30000 - 97 (k - 1)): ranked 104.
constexpr int kScore = 30000 - 97 * 103 + 10;

// The whole game for a player past the unlock level whose account the fake holds (name,
// avatar, region), among 300 other players on the four boards.
struct LeaderboardGame {
    TestSupport::FakeGameServer& fake = TestSupport::ProcessGameServer();
    std::unique_ptr<Engine::World> world;
    std::string user;

    explicit LeaderboardGame(int width = 0, int height = 0, int autoplayLevels = 0) {
        CompositionTest::PointTheGameAtTheFakeServer();
        fake.SeedLeaderboardPlayers(300, "TR");
        std::optional<TestSupport::FakeGameServer::Account> known = fake.AccountOfDevice(kDevice);
        user = known ? known->userId : fake.AddAccount(kDevice, "Mira").userId;
        // A player the boards already know from an earlier test keeps that record; one new to
        // them gets the record a connection post would give.
        if (fake.RankOnBoard("global_lifetime_leaderboard", user) == 0) {
            const std::string card = R"({"displayName":"Mira","avatarIndex":4,"crownPoint":0})";
            for (const char* board : {"global_lifetime_leaderboard", "regional_lifetime_leaderboard_TR"})
                fake.SetBoardRow(board, {user, user, kScore, card});
            for (const char* board : {"global_periodic_leaderboard", "regional_periodic_leaderboard_TR"})
                fake.SetBoardRow(board, {user, user, 0, card});
        }
        fake.EditAccount(user, [](TestSupport::FakeGameServer::Account& a) {
            a.displayName = "Mira";
            a.location = "TR";
            a.avatarUrl = "4";
        });
        world = std::make_unique<Engine::World>();
        if (width > 0) Engine::Screen::SetSize(width, height);
        if (!Engine::PlayerPrefs::HasKey(GameDataController::kHighestPuzzleIndexKey)) {
            Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, kCompleted);
            Engine::PlayerPrefs::SetInt(GameDataController::kScoreKey, kScore);
            Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
            Engine::PlayerPrefs::SetString(TarvoStudio::Auth::DeviceIdentity::kDeviceIdKey, kDevice);
            CompositionTest::StoreHomeTutorialsSeen();
            Engine::PlayerPrefs::SetInt(Booster::LeaderboardButton::kTutorialShowedPrefKey, 1);
            // Today's rewarded video is taken, so the leaderboard button has its place.
            Engine::PlayerPrefs::SetInt(DailyRewarded::MainScreenRewardedButton::DAILY_REWARDED_DAY_OF_YEAR,
                                        DailyRewarded::MainScreenRewardedButton::DayKey(DailyRewarded::MainScreenRewardedButton::Today()));
            Engine::PlayerPrefs::Save();
        }
        CompositionTest::LoadTheGame(*world, autoplayLevels > 0 ? autoplayLevels : -1);
    }

    ::testing::AssertionResult ReachHome() {
        return CompositionTest::ReachHomeOnline(*world, [] {
            auto screen = LeaderboardScreenController::instance();
            return screen && screen->Boards().has_value();
        }, "the game never connected");
    }

    LeaderboardScreenController* Screen() { return LeaderboardScreenController::instance().Get(); }
    LeaderboardListController* List() { return Screen()->leaderboardListController.Get(); }

    void Tap(Engine::Button* button) { CompositionTest::Tap(*world, button); }
    static bool Shown(Engine::Button* button) {
        return button && button->IsActiveAndEnabled() && button->IsInteractable() &&
               Engine::CanvasGroup::EffectiveAlpha(button->gameObject()) > 0.95f;
    }
    Engine::Button* HomeLeaderboardButton() {
        auto* object = Engine::GameObject::Find("LeaderboardButton");
        return object ? object->GetComponent<Engine::Button>() : nullptr;
    }
    // Waits for the screen to show a finished read.
    ::testing::AssertionResult Loaded() {
        // The read comes from the fake server's thread: the wait gives it real time, not a count
        // of frames (which a fast frame uses up in a quarter of a second).
        if (!StepUntil(*world, [&] { return Screen()->IsOpen() && !Screen()->IsLoading(); }, 20) ||
            !StepUntil(*world, [&] { return !Screen()->IsLoading() && List()->customLeaderboardRecords.has_value(); }, 20))
            return ::testing::AssertionFailure() << "no read was shown";
        world->StepFor(1.0);
        return ::testing::AssertionSuccess();
    }
    bool PinnedShown() {
        auto* pinned = List()->fixedLeaderboardItemController.Get();
        return pinned && !pinned->IsHidden() && pinned->canvasGroup->alpha > 0.95f;
    }
};

class LeaderboardInTheGame : public ::testing::Test {
protected:
    void SetUp() override { Engine::PlayerPrefs::DeleteAll(); }
    void TearDown() override {
        Engine::PlayerPrefs::DeleteAll();
        Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
    }
};

TEST_F(LeaderboardInTheGame, LevelsPostTheirScoresAndHomesButtonOpensTheBoardsWithThePlayersRow) {
    const size_t postsBefore = TestSupport::ProcessGameServer().ScorePosts().size();
    {
        // Two levels played by the automated player: each posts the total with its score.
        LeaderboardGame game(0, 0, 2);
        ASSERT_TRUE(StepUntil(*game.world, [&] { return game.world->ActiveScene().Name() == "Main"; }));
        auto* player = CompositionTest::TheAutomatedPlayer(*game.world, false);
        std::vector<int> scores;
        auto token = Manager::GameManager::LevelCompleted().Subscribe([&](int, PuzzleType) {
            scores.push_back(PuzzleMetaData::instance()->currentPuzzle->GetScore());
        });
        ASSERT_TRUE(StepUntil(*game.world, [&] { return player->IsDone() && game.fake.ScorePosts().size() >= postsBefore + 3; }, 120));
        std::vector<nlohmann::json> levelPosts;
        for (size_t i = postsBefore; i < game.fake.ScorePosts().size(); ++i)
            if (game.fake.ScorePosts()[i]["periodicScore"] != 0) levelPosts.push_back(game.fake.ScorePosts()[i]);
        ASSERT_EQ(scores.size(), 2u);
        ASSERT_EQ(levelPosts.size(), 2u) << "and one connection post with zeros";
        EXPECT_EQ(levelPosts[0]["periodicScore"], scores[0]);
        EXPECT_EQ(levelPosts[0]["lifetimeScore"], kScore + scores[0]);
        EXPECT_EQ(levelPosts[1]["periodicScore"], scores[1]);
        EXPECT_EQ(levelPosts[1]["lifetimeScore"], kScore + scores[0] + scores[1]);
        EXPECT_EQ(levelPosts[1]["regionSuffix"], "TR");
        EXPECT_EQ(levelPosts[1]["leaderboardRecordMetadata"]["displayName"], "Mira");
    }

    // The next start, on home: the button opens the all-time world board.
    LeaderboardGame game;
    ASSERT_TRUE(game.ReachHome());
    ASSERT_TRUE(StepUntil(*game.world, [&] { return LeaderboardGame::Shown(game.HomeLeaderboardButton()); }));
    game.Tap(game.HomeLeaderboardButton());
    ASSERT_TRUE(game.Loaded());
    EXPECT_EQ(game.Screen()->ActiveLeaderBoardTab, Leaderboard::LeaderBoardTab::AllTime);
    const int64_t rank = game.fake.RankOnBoard("global_lifetime_leaderboard", game.user);
    ASSERT_GT(rank, 100);
    LeaderboardListController* list = game.List();
    ASSERT_GE(list->yourListIndex, 0);
    const CustomLeaderboardRecord& own = list->leaderboardListItemModels[list->yourListIndex].customLeaderboardRecord;
    EXPECT_EQ(own.Rank, rank);
    EXPECT_TRUE(list->leaderboardListItemModels[list->yourListIndex].isMe);
    // The top 100, then the window around the player without the rows already shown.
    std::set<std::string> owners;
    for (const auto& row : list->leaderboardListItemModels) EXPECT_TRUE(owners.insert(row.customLeaderboardRecord.OwnerId).second);
    EXPECT_EQ(list->leaderboardListItemModels.front().customLeaderboardRecord.Rank, 1);
    // At the top of the list the player's row is out of sight: the pinned row shows it.
    ASSERT_TRUE(StepUntil(*game.world, [&] { return game.PinnedShown(); }));
    auto* pinned = list->fixedLeaderboardItemController.Get();
    EXPECT_EQ(pinned->parts.rankText->GetText(), std::to_string(rank));
    EXPECT_EQ(pinned->parts.nameTextWithoutCrown->GetText(), "Mira");
    // A fixed pool of row views serves the whole list.
    auto* adapter = list->leaderboardListAdapter.Get();
    EXPECT_GT(adapter->ItemCount(), 150);
    EXPECT_LT(adapter->ViewCount(), 25);
    TestSupport::CheckLayoutAndKeepFrame(*game.world, "leaderboard-home-top");

    // Scrolled by a drag to the player's row: the pinned row goes.
    Engine::RectTransform* viewport = adapter->Viewport();
    auto corners = viewport->GetWorldCorners();
    const float x = (corners[0].x + corners[2].x) / 2;
    for (int drag = 0; drag < 40 && !list->IsOwnRowVisible(); ++drag) {
        Engine::Input::SimulatePointerDown(x, corners[0].y + 40);
        game.world->Step();
        for (int i = 1; i <= 8; ++i) {
            Engine::Input::SimulatePointerMove(x, corners[0].y + 40 + (corners[2].y - corners[0].y - 80) * i / 8.0f);
            game.world->Step();
        }
        Engine::Input::SimulatePointerUp(x, corners[2].y - 40);
        game.world->StepFor(0.3);
    }
    ASSERT_TRUE(list->IsOwnRowVisible());
    // The drag's end settles with the player's row whole in sight.
    adapter->ScrollTo(list->yourListIndex);
    ASSERT_TRUE(StepUntil(*game.world, [&] { return pinned->IsHidden() && pinned->canvasGroup->alpha <= 0.001f; }));
    EXPECT_LT(adapter->ViewCount(), 25);
    TestSupport::CheckLayoutAndKeepFrame(*game.world, "leaderboard-home-own-row");

    // The region's board of this month.
    game.Tap(game.Screen()->ThisMotnthTabButton->button.Get());
    ASSERT_TRUE(game.Loaded());
    game.Tap(game.Screen()->RegionButton->button.Get());
    ASSERT_TRUE(game.Loaded());
    EXPECT_EQ(game.Screen()->ActiveLeaderBoardButton, Leaderboard::LeaderBoardButton::Region);
    EXPECT_GE(list->yourListIndex, 0);
    EXPECT_EQ(game.fake.Count("GET", "/v2/leaderboard/regional_periodic_leaderboard_TR/owner/" + game.user), 1);

    // The back key closes it, and home is back.
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    game.world->StepFor(1.5);
    EXPECT_FALSE(game.Screen()->IsOpen());
    EXPECT_FALSE(game.Screen()->canvasGroup->gameObject()->ActiveSelf());
    EXPECT_EQ(Manager::UIManager::instance()->ActiveMenu(), Manager::MenuType::MainMenu);
    ASSERT_TRUE(StepUntil(*game.world, [&] { return LeaderboardGame::Shown(game.HomeLeaderboardButton()); }));

    // Opened again: all time, with the region kept from the last visit.
    game.Tap(game.HomeLeaderboardButton());
    ASSERT_TRUE(game.Loaded());
    EXPECT_EQ(game.Screen()->ActiveLeaderBoardTab, Leaderboard::LeaderBoardTab::AllTime);
    EXPECT_EQ(game.Screen()->ActiveLeaderBoardButton, Leaderboard::LeaderBoardButton::Region);
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    game.world->StepFor(1.5);
    EXPECT_FALSE(game.Screen()->IsOpen());
}

// The profile's card opens the screen over the profile, which stays blocked under it and takes
// taps again once the screen is closed.
TEST_F(LeaderboardInTheGame, TheProfilesCardOpensItAndTheCloseHandsTheProfileBack) {
    LeaderboardGame game;
    ASSERT_TRUE(game.ReachHome());
    ProfileScreenManager* profile = ProfileScreenManager::instance().Get();
    ASSERT_NE(profile, nullptr);
    profile->OpenScreen();
    game.world->StepFor(2.0);
    auto* card = Engine::GameObject::Find("LeaderboardCard");
    ASSERT_NE(card, nullptr);
    game.Tap(card->GetComponent<Engine::Button>());
    ASSERT_TRUE(game.Loaded()) << "open " << game.Screen()->IsOpen() << " blocked " << profile->IsBlocked() << " menu "
                               << static_cast<int>(Manager::UIManager::instance()->ActiveMenu()) << " loading " << game.Screen()->IsLoading()
                               << " records " << game.List()->customLeaderboardRecords.has_value();
    EXPECT_TRUE(profile->IsBlocked());
    EXPECT_GE(game.List()->yourListIndex, 0);
    TestSupport::CheckLayoutAndKeepFrame(*game.world, "leaderboard-over-profile");
    game.Tap(game.Screen()->closeButton.Get());
    game.world->StepFor(1.5);
    EXPECT_FALSE(game.Screen()->IsOpen());
    EXPECT_FALSE(profile->IsBlocked()) << "the profile takes taps again";
    EXPECT_EQ(Manager::UIManager::instance()->ActiveMenu(), Manager::MenuType::ProfileMenu);
}

// A player who still has the generated name is asked for one after each read.
TEST_F(LeaderboardInTheGame, AGeneratedNameBringsTheNamePopUpAfterTheRead) {
    LeaderboardGame game;
    game.fake.EditAccount(game.user, [](TestSupport::FakeGameServer::Account& a) { a.displayName = "Player_x7Kq"; });
    ASSERT_TRUE(game.ReachHome());
    NamePopUpScreenManager* popup = NamePopUpScreenManager::instance().Get();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(StepUntil(*game.world, [&] { return LeaderboardGame::Shown(game.HomeLeaderboardButton()); }));
    EXPECT_FALSE(popup->IsOpen());
    game.Tap(game.HomeLeaderboardButton());
    ASSERT_TRUE(game.Loaded());
    EXPECT_TRUE(popup->IsOpen()) << "the name popup follows the read";
    game.fake.EditAccount(game.user, [](TestSupport::FakeGameServer::Account& a) { a.displayName = "Mira"; });
}

// The screen in a phone and a tablet shape, upright and sideways.
using CompositionTest::Shape;
class LeaderboardLooks : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override { Engine::PlayerPrefs::DeleteAll(); }
    void TearDown() override {
        Engine::PlayerPrefs::DeleteAll();
        Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
    }
};

TEST_P(LeaderboardLooks, TheBoardsFitTheScreen) {
    LeaderboardGame game(GetParam().width, GetParam().height);
    ASSERT_TRUE(game.ReachHome());
    const std::string shape = CompositionTest::ShapeName(GetParam());
    game.Screen()->OpenScreen();
    ASSERT_TRUE(game.Loaded());
    ASSERT_TRUE(StepUntil(*game.world, [&] { return game.PinnedShown(); }));
    TestSupport::CheckLayoutAndKeepFrame(*game.world, "leaderboard-world-" + shape);
    game.Tap(game.Screen()->RegionButton->button.Get());
    ASSERT_TRUE(game.Loaded());
    game.Tap(game.Screen()->ThisMotnthTabButton->button.Get());
    ASSERT_TRUE(game.Loaded());
    TestSupport::CheckLayoutAndKeepFrame(*game.world, "leaderboard-region-month-" + shape);
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    game.world->StepFor(1.5);
    EXPECT_FALSE(game.Screen()->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(FourShapes, LeaderboardLooks,
                         CompositionTest::PhoneAndTabletShapes(),
                         CompositionTest::ShapeCaseName);

}  // namespace
