// The tournament screens in the whole game against the fake game server: each status's screen
// as a player opens it (looked at in four shapes), and a finished season's prize collected
// through the pointer: paid once, the result marked seen, across a kill after the collect too.

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/ParticleSystem.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/competition/TournamentController.h"
#include "game/competition/TournamentPrizeController.h"
#include "game/competition/TournamentRPCManager.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/online/connection/NakamaManager.h"
#include "game/screens/profile/ProfileScreenManager.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/home/MainScreenRewardedButton.h"
#include "game/screens/leaderboard/LeaderboardScreenController.h"
#include "game/screens/tournament/CompassPanelController.h"
#include "game/screens/tournament/CrownScroller.h"
#include "game/screens/tournament/TournamentButton.h"
#include "game/screens/tournament/TournamentGrantedCrownController.h"
#include "game/screens/tournament/TournamentListController.h"
#include "game/screens/tournament/TournamentPrizePopupController.h"
#include "game/screens/tournament/TournamentScreen.h"
#include "game/screens/tournament/TournamentStartPopup.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/game/composition/OnlineGame.h"
#include "tests/support/Artifacts.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/FakeTournamentSeason.h"
#include "tests/support/KillRestart.h"
#include "tests/support/ScreenshotFonts.h"
#include "tests/support/VisibleButtons.h"

#include <gtest/gtest.h>

#include <set>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Tournament::TournamentController;
using Tournament::TournamentStatus;
using TestSupport::StepUntil;

constexpr int kCompleted = 40;

// The whole game on a fake game server, started on the home screen with a player past the
// tournament's start level.
struct TournamentGame {
    TestSupport::FakeGameServer& fake = TestSupport::ProcessGameServer();
    TestSupport::SeasonOnServer season{fake};
    std::unique_ptr<Engine::World> world;

    // `autoplayLevels` of 0 or more starts the automated player with the game.
    explicit TournamentGame(const std::string& dataFolder = {}, int width = 0, int height = 0, int autoplayLevels = -1) {
        CompositionTest::PointTheGameAtTheFakeServer();
        // Rivals above and below the player: the player ends third, with the table's prize.
        for (int i = 0; i < 12; ++i)
            season.AddRival("rival-" + std::to_string(i), "Player " + std::to_string(i + 1), i < 2 ? 400 - 50 * i : 1, 30 * i);
        season.SetPrizes(nlohmann::json::parse(
            R"({"rank1":{"CrownPoint":100,"Coin":1000},"rank2":{"CrownPoint":80,"Coin":500},"rank3":{"CrownPoint":60,"Coin":300}})"));
        world = std::make_unique<Engine::World>();
        if (width > 0) Engine::Screen::SetSize(width, height);
        if (!dataFolder.empty()) {
            world->App().persistentDataPath = dataFolder;
            Engine::PlayerPrefs::ReloadForTests();
        }
        if (!Engine::PlayerPrefs::HasKey(GameDataController::kHighestPuzzleIndexKey)) {
            Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, kCompleted);
            Engine::PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
            CompositionTest::StoreHomeTutorialsSeen();
            Engine::PlayerPrefs::Save();
        }
        CompositionTest::LoadTheGame(*world, autoplayLevels);
    }

    ::testing::AssertionResult ReachHome() {
        return CompositionTest::ReachHomeOnline(*world, [] {
            auto t = TournamentController::instance();
            auto p = Tournament::TournamentPrizeController::instance();
            return t && p && p->ready && t->TournamentInfo.TournamentStatus != TournamentStatus::DontShow;
        }, "the tournament's status never came");
    }

    TournamentController* Tournament() { return TournamentController::instance().Get(); }
    std::string User() { return TarvoStudio::Auth::NakamaManager::instance()->Session()->UserId(); }
    TournamentStatus Status() { return Tournament()->TournamentInfo.TournamentStatus; }

    // Joined by a finished level, the season ends with the player third (its prize: 300 coins
    // and 60 crown points), and the status check finds it played.
    ::testing::AssertionResult PlayASeasonToItsEnd() {
        Tournament()->OnLevelCompleted(kCompleted, PuzzleType::RegularPuzzle);
        if (!StepUntil(*world, [&] { return Status() == TournamentStatus::Playing; }))
            return ::testing::AssertionFailure() << "not joined: " << Tournament::ToString(Status());
        season.SetScore(User(), 30);
        season.End(User());
        return CheckAgainAndSee(TournamentStatus::Played);
    }

    ::testing::AssertionResult CheckAgainAndSee(TournamentStatus status) {
        Tournament()->CheckAndSetTournamentEvent();
        if (StepUntil(*world, [&] { return Status() == status; })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "status " << Tournament::ToString(Status());
    }

    // A tap through the pointer input at the button's centre.
    void Tap(Engine::Button* button) { CompositionTest::Tap(*world, button); }

    // A tap once no screen holds the input: a screen waiting for its data from the fake
    // server's thread holds it for as long as that takes, in real time, and drops taps.
    void TapWhenFree(Engine::Button* button) {
        ASSERT_TRUE(StepUntil(*world, [] { return !Manager::UIManager::instance()->IsInputBlocked(); })) << "the input stays held";
        Tap(button);
    }

    Tournament::TournamentButton* Button() {
        auto* object = Engine::GameObject::Find("TournamentButton");
        return object ? object->GetComponent<Tournament::TournamentButton>() : nullptr;
    }
    Tournament::TournamentScreen* Screen() {
        auto* object = Engine::GameObject::Find(Manager::MenuTypeName(Tournament()->GetActiveTournamentScreen()));
        return object ? object->GetComponent<Tournament::TournamentScreen>() : nullptr;
    }
    std::string Describe() {
        Tournament::TournamentScreen* screen = Screen();
        if (!screen) return "no screen";
        auto* list = screen->tournamentListController.Get();
        auto* popup = screen->tournamentPrizePopupController.Get();
        return "shown " + std::to_string(screen->IsShown()) + " rows " + std::to_string(list->tournamentListItemModels.size()) +
               " own " + std::to_string(list->yourListIndex) + " popup " + std::to_string(popup->IsOpen()) + " alpha " +
               std::to_string(Engine::CanvasGroup::EffectiveAlpha(popup->collectButton->gameObject())) + " status " +
               Tournament::ToString(Status());
    }
    bool Shown(Engine::Button* button) {
        return button && button->IsActiveAndEnabled() && button->IsInteractable() &&
               Engine::CanvasGroup::EffectiveAlpha(button->gameObject()) > 0.95f && button->transform()->localScale.x > 0.99f;
    }
    // The season's screen is made when it first opens: until then there is no prize popup.
    bool CollectShown() {
        Tournament::TournamentScreen* screen = Screen();
        auto* popup = screen ? screen->tournamentPrizePopupController.Get() : nullptr;
        return popup && Shown(popup->collectButton.Get());
    }
};

// Each status's screen, looked at in a phone and a tablet shape, upright and sideways.
using CompositionTest::Shape;
class TournamentScreenLooks : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override { Engine::PlayerPrefs::DeleteAll(); }
    void TearDown() override {
        Engine::PlayerPrefs::DeleteAll();
        Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
    }
    void Look(Engine::World& world, const std::string& name) {
        const std::string file = "tournament-" + name + "-" + CompositionTest::ShapeName(GetParam());
        TestSupport::CheckLayoutAndKeepFrame(world, file);
    }
};

TEST_P(TournamentScreenLooks, EveryStatusShowsItsPanelsAndButtons) {
    TournamentGame game({}, GetParam().width, GetParam().height);
    ASSERT_TRUE(game.ReachHome());
    ASSERT_EQ(game.Status(), TournamentStatus::New);
    game.world->StepFor(1.0);
    Look(*game.world, "home-new");
    // A new tournament's button opens the start popup, whose button closes it.
    game.TapWhenFree(game.Button()->mainScreenButton.Get());
    game.world->StepFor(3.5);
    auto* start = Engine::GameObject::Find(Manager::MenuTypeName(Manager::MenuType::TournamentStartPopUp))
                      ->GetComponent<Tournament::TournamentStartPopup>();
    ASSERT_TRUE(start->IsShown());
    EXPECT_EQ(start->playButtonText->GetText(), "Start");
    Look(*game.world, "start-popup");
    game.Tap(start->playButton.Get());
    game.world->StepFor(1.5);
    EXPECT_FALSE(start->IsShown());

    // Joined by a finished level: the standings with the countdown.
    game.Tournament()->OnLevelCompleted(kCompleted, PuzzleType::RegularPuzzle);
    ASSERT_TRUE(StepUntil(*game.world, [&] { return game.Status() == TournamentStatus::Playing; }));
    game.season.SetScore(game.User(), 30);
    game.world->StepFor(1.0);
    game.TapWhenFree(game.Button()->mainScreenButton.Get());
    ASSERT_TRUE(StepUntil(*game.world, [&] { return game.Screen() && game.Screen()->IsShown(); }));
    game.world->StepFor(4.0);
    auto* list = game.Screen()->tournamentListController.Get();
    // The standings come from the fake server's thread, in real time.
    ASSERT_TRUE(StepUntil(*game.world, [&] { return list->tournamentListItemModels.size() == 13u; }))
        << list->tournamentListItemModels.size() << " rows";
    EXPECT_EQ(list->yourListIndex, 2);
    EXPECT_NE(list->timeText->GetText().find("Ends in"), std::string::npos) << list->timeText->GetText();
    Look(*game.world, "playing");
    // Each crowned row wears its milestone's picture of the season, the strip its milestones'.
    const std::string season = Tournament::ToString(game.Tournament()->Season);
    std::set<std::string> worn;
    for (const Tournament::TournamentRowView& row : list->Rows()) {
        if (!row.root->ActiveSelf() || !row.crown->gameObject()->ActiveSelf()) continue;
        EXPECT_EQ(row.crown->sprite.rfind("Crowns/" + season + "_Profile_", 0), 0u) << row.crown->sprite;
        worn.insert(row.crown->sprite);
    }
    EXPECT_GT(worn.size(), 2u) << "rows of different milestones wear different crowns";
    const auto& strip = game.Screen()->crownScroller->crowns;
    ASSERT_EQ(strip.size(), 15u);
    EXPECT_EQ(strip.back()->sprite, "Crowns/" + season + "_Profile_15.svg");
    // A few row objects draw the 13 rows: scrolled to the end, they show its last rows.
    const size_t pool = list->Rows().size();
    EXPECT_LT(pool, 13u);
    list->scrollRect->SetVerticalNormalizedPosition(0);
    game.world->StepFrames(3);
    EXPECT_EQ(list->Rows().size(), pool) << "no row made for scrolling";
    bool lastShown = false;
    for (size_t k = 0; k < pool; ++k) {
        if (list->RowIndexes()[k] != 12) continue;
        lastShown = true;
        EXPECT_EQ(list->Rows()[k].rankText->GetText(), "13");
        EXPECT_TRUE(list->Rows()[k].root->ActiveSelf());
    }
    EXPECT_TRUE(lastShown);
    EXPECT_FALSE(list->IsRowInView(list->yourListIndex));
    Look(*game.world, "playing-scrolled");
    list->scrollRect->SetVerticalNormalizedPosition(1);
    game.world->StepFrames(3);
    // The compass tab, through the switch.
    game.TapWhenFree(game.Screen()->bottomSwapButton.Get());
    game.world->StepFor(4.0);
    EXPECT_EQ(game.Screen()->activeTab, Tournament::TournamentScreenTab::Compass);
    for (const Tournament::TournamentSeasonPanel& panel : game.Screen()->compassPanelController->seasons) {
        if (panel.crownImage->gameObject()->ActiveSelf()) {
            EXPECT_EQ(panel.crownImage->sprite.rfind("Crowns/" + std::string(Tournament::ToString(panel.season)) + "_Scroll_", 0), 0u)
                << panel.crownImage->sprite;
        }
    }
    Look(*game.world, "playing-compass");
    game.Tap(game.Screen()->closeButton.Get());
    game.world->StepFor(1.0);

    // Tallying: the compass, the close button and no switch.
    game.season.Tally();
    ASSERT_TRUE(game.CheckAgainAndSee(TournamentStatus::Tallying));
    // The button's tap floats the tallying notice up under it, and it fades away again.
    game.TapWhenFree(game.Button()->mainScreenButton.Get());
    game.world->StepFor(0.45);
    Engine::Text* notice = game.Button()->WarningText.Get();
    EXPECT_EQ(notice->GetText(), "The results are being tallied. Come back soon!");
    EXPECT_GT(notice->color.a, 0.9f);
    Look(*game.world, "home-tallying-notice");
    game.world->StepFor(1.0);
    EXPECT_LT(notice->color.a, 0.05f);
    Engine::Tasks::Forget(LayoutScreenManager::instance()->OpenScreen(game.Tournament()->GetActiveTournamentScreen()));
    game.world->StepFor(5.0);
    ASSERT_TRUE(StepUntil(*game.world, [] { return !Manager::UIManager::instance()->IsInputBlocked(); }));
    EXPECT_FALSE(game.Screen()->bottomSwapButton->gameObject()->ActiveSelf());
    Look(*game.world, "tallying");
    game.Tap(game.Screen()->closeButton.Get());
    game.world->StepFor(1.0);

    // Played: the final standings and the prize popup over them.
    game.season.End(game.User());
    ASSERT_TRUE(game.CheckAgainAndSee(TournamentStatus::Played));
    game.TapWhenFree(game.Button()->mainScreenButton.Get());
    ASSERT_TRUE(StepUntil(*game.world, [&] { return game.CollectShown(); })) << game.Describe();
    auto* popup = game.Screen()->tournamentPrizePopupController.Get();
    Look(*game.world, "played-prize");
    game.Tap(popup->collectButton.Get());
    ASSERT_TRUE(StepUntil(*game.world, [&] { return game.Shown(list->continueButton.Get()); }));
    Look(*game.world, "played-continue");
    game.Tap(list->continueButton.Get());
    // The crown the prize's points reached flies from the strip to the profile's crown.
    game.world->StepFor(1.6);
    auto* flight = Tournament::TournamentGrantedCrownController::Current();
    EXPECT_TRUE(flight->IsFlying());
    EXPECT_GT(flight->sourceParticleImage->particleCount(), 0) << "sparkles behind the crown";
    EXPECT_EQ(flight->targetParticleImage->particleCount(), 0) << "the landing's burst waits for the landing";
    Look(*game.world, "played-crown-flight");
    EXPECT_TRUE(StepUntil(*game.world, [&] { return flight->targetParticleImage->particleCount() > 0; }))
        << "it bursts where it lands";
    Look(*game.world, "played-crown-landing");
    ASSERT_TRUE(StepUntil(*game.world, [&] { return game.Status() == TournamentStatus::None; }));
    game.world->StepFor(2.0);
    Look(*game.world, "home-none");
}

INSTANTIATE_TEST_SUITE_P(FourShapes, TournamentScreenLooks,
                         CompositionTest::PhoneAndTabletShapes(),
                         CompositionTest::ShapeCaseName);

// The played season opened from the home screen's button and collected through the pointer:
// the coins grow by the third place's prize once, and the continue marks the result seen.
// The profile's tournament card opens the season's screen over the profile, which stays blocked
// under it and takes taps again once that screen is closed.
// The automated player takes what home offers: a played season's result waits behind the
// tournament button (the season's screen collects it), and the player collects it through the
// screen's collect and continue, once, even when its first press is lost to a hold; the
// leaderboard is opened once and closed again.
TEST(TournamentAutoplay, TheAutomatedPlayerCollectsAPlayedSeasonsResultAndLooksAtTheLeaderboardOnce) {
    Engine::PlayerPrefs::DeleteAll();
    // The day's rewarded video is taken: home shows the leaderboard button in its place.
    Engine::PlayerPrefs::SetInt(DailyRewarded::MainScreenRewardedButton::DAILY_REWARDED_DAY_OF_YEAR,
                                DailyRewarded::MainScreenRewardedButton::DayKey(DailyRewarded::MainScreenRewardedButton::Today()));
    TournamentGame game({}, 0, 0, 0);
    ASSERT_TRUE(game.world->StepUntil([&] { return game.world->ActiveScene().Name() == "Main"; }, 600));
    Engine::GameObject* object = Engine::GameObject::Find(Board::AutoPlayer::kObjectName);
    ASSERT_NE(object, nullptr);
    auto* player = object->GetComponent<Board::AutoPlayer>();
    player->quitWhenDone = false;
    player->SetEnabled(false);
    ASSERT_TRUE(game.ReachHome());
    ASSERT_TRUE(game.PlayASeasonToItsEnd());
    const std::string grant = TournamentController::PrizeGrantId(game.Tournament()->TournamentInfo.Details);
    const int coins = GameDataController::instance()->CoinCredit;
    // A player with a name of their own (a generated one would make the leaderboard ask for one),
    // on the server too: a later read of the account (one follows a metadata update, from the
    // fake server's thread) replaces the game's copy.
    game.fake.EditAccount(game.User(), [](TestSupport::FakeGameServer::Account& account) { account.displayName = "Wanda"; });
    TarvoStudio::Auth::NakamaManager::instance()->UserInfo()->Account.user.displayName = "Wanda";
    ASSERT_TRUE(TestSupport::AwaitTask(*game.world, TarvoStudio::Auth::NakamaManager::instance()->RefreshUserFromServerData()));
    ASSERT_TRUE(StepUntil(*game.world, [&] { return game.Button()->IsShownInColumn(); }, 30));

    // The first press lands while a screen holds the input for a moment (as one opening over
    // home does): it is lost, and the result is still offered after the hold.
    Manager::InputHold hold("a screen opening");
    Manager::UIManager::instance()->BlockInput(hold);
    player->SetEnabled(true);
    ASSERT_TRUE(StepUntil(*game.world, [&] { return player->Swipes() > 0; }, 30));
    Manager::UIManager::instance()->UnBlockInput(hold);
    ASSERT_TRUE(StepUntil(*game.world, [&] { return Lexora::Grants::IsGranted(grant); }, 60)) << game.Describe() << " swipes " << player->Swipes();
    ASSERT_TRUE(StepUntil(*game.world, [&] { return game.Status() == TournamentStatus::None; }, 60)) << game.Describe();
    EXPECT_EQ(GameDataController::instance()->CoinCredit, coins + 300);
    EXPECT_EQ(game.Tournament()->CrownPoint, 60);
    // Home again: the leaderboard, once, then the play button.
    auto* leaderboard = Leaderboard::LeaderboardScreenController::instance().Get();
    ASSERT_TRUE(StepUntil(*game.world, [&] { return leaderboard->IsOpen(); }, 60));
    ASSERT_TRUE(StepUntil(*game.world, [&] { return !leaderboard->IsOpen(); }, 60))
        << "loading " << leaderboard->IsLoading() << " close " << (leaderboard->closeButton && leaderboard->closeButton->IsInteractable());
    ASSERT_TRUE(StepUntil(*game.world, [&] { return player->Swipes() > 0; }, 60)) << "a level is played";
    EXPECT_FALSE(Leaderboard::LeaderboardScreenController::instance()->IsOpen());
    EXPECT_EQ(GameDataController::instance()->CoinCredit, coins + 300) << "paid once";
}

TEST(TournamentScreenFromProfile, ClosingTheScreenHandsTheProfileBack) {
    Engine::PlayerPrefs::DeleteAll();
    TournamentGame game;
    ASSERT_TRUE(game.ReachHome());
    game.Tournament()->OnLevelCompleted(kCompleted, PuzzleType::RegularPuzzle);
    ASSERT_TRUE(StepUntil(*game.world, [&] { return game.Status() == TournamentStatus::Playing; }));
    ProfileScreenManager* profile = ProfileScreenManager::instance().Get();
    ASSERT_NE(profile, nullptr);
    profile->OpenScreen();
    game.world->StepFor(2.0);
    profile->OpenTournamentFromCard();
    ASSERT_TRUE(StepUntil(*game.world, [&] { return game.Screen() && game.Screen()->IsShown(); }));
    EXPECT_TRUE(profile->IsBlocked());
    game.world->StepFor(2.0);
    // The screen holds the input while its season's data is on the way from the fake server's
    // thread: the tap waits, in real time, until it lets go.
    ASSERT_TRUE(StepUntil(*game.world, [] { return !Manager::UIManager::instance()->IsInputBlocked(); }));
    game.Tap(game.Screen()->closeButton.Get());
    game.world->StepFor(1.5);
    EXPECT_TRUE(!game.Screen() || !game.Screen()->IsShown());
    EXPECT_FALSE(profile->IsBlocked()) << "the profile takes taps again";
    Engine::PlayerPrefs::DeleteAll();
}

TEST(TournamentScreenCollect, ThePrizeIsCollectedOnceThroughThePointerAndTheResultIsSeen) {
    Engine::PlayerPrefs::DeleteAll();
    TournamentGame game;
    ASSERT_TRUE(game.ReachHome());
    ASSERT_TRUE(game.PlayASeasonToItsEnd());
    GameDataController* data = GameDataController::instance().Get();
    const int coins = data->CoinCredit;
    // The running game waits for the player's collect.
    game.world->StepFor(3.0);
    EXPECT_EQ(data->CoinCredit, coins);

    game.TapWhenFree(game.Button()->mainScreenButton.Get());
    ASSERT_TRUE(StepUntil(*game.world, [&] { return game.CollectShown(); })) << game.Describe();
    auto* popup = game.Screen()->tournamentPrizePopupController.Get();
    EXPECT_EQ(popup->prize.Coin, 300);
    EXPECT_EQ(popup->prize.CrownPoint, 60);
    game.Tap(popup->collectButton.Get());
    EXPECT_EQ(data->CoinCredit, coins + 300) << "credited at the tap, before anything flies";
    EXPECT_EQ(Engine::PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey), coins + 300);
    EXPECT_EQ(game.Tournament()->CrownPoint, 60);
    // A second tap while the pictures fly does nothing.
    game.Tap(popup->collectButton.Get());
    // Held from here: once closed the screen is no longer found by name, and the server's answer
    // below may come, in real time, after the close.
    Tournament::TournamentScreen* screen = game.Screen();
    auto* list = screen->tournamentListController.Get();
    ASSERT_TRUE(StepUntil(*game.world, [&] { return game.Shown(list->continueButton.Get()); }));
    const int deletes = game.fake.Count("PUT", "/v2/storage/delete");
    // The server does not take the crown points this time: the player's crown shows them
    // all the same, from the granted total.
    game.fake.FailNext(std::string("/v2/rpc/") + Tournament::TournamentRPCManager::UpdateUserMetadataRpc, 400, 10);
    // The server marks the result seen only after the screen has closed (as a busy one does).
    game.fake.DelayNext("/v2/storage/delete", 1500);
    game.Tap(list->continueButton.Get());
    ASSERT_TRUE(StepUntil(*game.world, [&] {
        return !game.fake.StorageValue("tournament", "played_tournament_result_info", game.User()) &&
               game.Status() == TournamentStatus::None;
    }, 20)) << game.Describe() << " deletes " << game.fake.Count("PUT", "/v2/storage/delete");
    game.world->StepFor(3.0);
    EXPECT_FALSE(screen->IsShown());
    // The crown the 60 points reached has flown to the profile's crown and faded there.
    auto* flight = Tournament::TournamentGrantedCrownController::Current();
    EXPECT_FALSE(flight->IsFlying());
    EXPECT_TRUE(flight->targetImage->gameObject()->ActiveSelf());
    EXPECT_LT(flight->canvasGroup->alpha, 0.01f);
    EXPECT_TRUE(Manager::MainScreenManager::instance()->gameObject()->ActiveInHierarchy());
    // Home's profile button wears the crown the flight brought, with no new read of the account.
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(TournamentController::kUnsyncedCrownPointKey)) << "the server has not taken them";
    EXPECT_EQ(TarvoStudio::Auth::NakamaManager::instance()->UserInfo()->UserMetadata.crownPoint, 0);
    Booster::ProfileButton* profileButton = Manager::MainScreenManager::instance()->profileButton.Get();
    ASSERT_NE(profileButton, nullptr);
    EXPECT_TRUE(profileButton->crownImage->gameObject()->ActiveSelf());
    EXPECT_EQ(profileButton->crownImage->sprite, flight->targetImage->sprite);
    EXPECT_EQ(data->CoinCredit, coins + 300);
    EXPECT_EQ(game.fake.Count("PUT", "/v2/storage/delete"), deletes + 1);
    Engine::PlayerPrefs::DeleteAll();
}

// Killed right after the collect tap saved the prize: the next start finds the result granted,
// pays nothing more and marks it seen.
class TournamentScreenKill : public TestSupport::KillRestartTest {};

TEST_F(TournamentScreenKill, AKillAfterTheCollectTapPaysOnceAndTheRestartMarksTheResultSeen) {
    World();
    FreshStore({});
    world_.reset();
    EXPECT_KILLED_AT("grant:tournament:saved", {
        TournamentGame game(folder_);
        if (!game.ReachHome()) std::_Exit(1);
        game.Tournament()->OnLevelCompleted(kCompleted, PuzzleType::RegularPuzzle);
        StepUntil(*game.world, [&] { return game.Status() == TournamentStatus::Playing; });
        game.season.SetScore(game.User(), 30);
        game.season.End(game.User());
        // A step that does not come ends the child with its own code (2, 4, 3) rather than a crash.
        if (!game.CheckAgainAndSee(TournamentStatus::Played)) std::_Exit(2);
        // As the collect test does: the running game settles on the new status before the tap.
        game.world->StepFor(3.0);
        if (!StepUntil(*game.world, [] { return !Manager::UIManager::instance()->IsInputBlocked(); })) std::_Exit(4);
        game.Tap(game.Button()->mainScreenButton.Get());
        // The screen and its prize come from the fake server's thread, in real time.
        if (!StepUntil(*game.world, [&] { return game.CollectShown(); })) std::_Exit(3);
        game.Tap(game.Screen()->tournamentPrizePopupController->collectButton.Get());
    });
    if (InKilledChild()) return;
    TournamentGame game(folder_);
    const int stored = Engine::PlayerPrefs::StoredInt(GameDataController::kCoinCreditKey);
    EXPECT_EQ(stored, 200 + 300) << "the collect tap's prize is on disk";
    ASSERT_TRUE(game.ReachHome());
    // The server still holds the same season's result, unseen.
    const std::string user = game.User();
    game.season.SetScore(user, 30);
    game.season.End(user);
    game.Tournament()->CheckAndSetTournamentEvent();
    ASSERT_TRUE(StepUntil(*game.world, [&] {
        return !game.fake.StorageValue("tournament", "played_tournament_result_info", user) &&
               game.Status() == TournamentStatus::None;
    }, 20)) << Tournament::ToString(game.Status());
    game.world->StepFor(2.0);
    EXPECT_EQ(GameDataController::instance()->CoinCredit, stored) << "nothing paid twice";
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Tournament::TournamentController::kUnsyncedCrownPointKey)) << "crown points written";
}

}  // namespace
