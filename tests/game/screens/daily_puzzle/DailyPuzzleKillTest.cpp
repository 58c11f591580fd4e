// The daily puzzle's grants killed at their worst moments and started again on the same data:
// the solved day with its pieces and coins, and a frame gift's claim, each given exactly once;
// a kill before the completion reaches the disk keeps the day's saved progress to play again.

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/Grants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/progression/level_menu/LevelMenuInfoHolder.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/puzzle/progress/PuzzleStateManager.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "game/screens/daily_puzzle/DailyPuzzleScreenManager.h"
#include "tests/game/core/config/RemoteConfigRig.h"
#include "tests/support/KillRestart.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace DailyPuzzle;
using Engine::DateTime;
using Engine::PlayerPrefs;
using ScreenManager::DailyPuzzleScreenManager;
using States = FrameDailyPuzzlePiecesStateManager;

constexpr int kCoins = 100;
// May 2026 with every day but the 20th solved with 5 pieces (150 in all): today's 14 pieces
// fill the frame's 160 with 10 and turn 4 into coins.
constexpr int kTodaysPieces = 14;
constexpr int kPiecesAsCoins = 4;

class DailyPuzzleKillTest : public TestSupport::KillRestartTest {
protected:
    void TearDown() override {
        DailyPuzzleScreenManager::Services() = {};
        PuzzleStateManager::Services().recordSolvedDailyPuzzle = nullptr;
        PuzzleMetaData::Services().selectedDailyDate = nullptr;
        States::SetTodayForTests(std::nullopt);
        KillRestartTest::TearDown();
    }
    // A start of the game's pieces on the shared folder: the counters, the texts, the art, the
    // puzzle holder on a daily puzzle, the gift box and the calendar, wired as the game wires them.
    void Start() {
        World();
        States::SetTodayForTests(DateTime(2026, 5, 20, 10, 0));
        rig = std::make_unique<RemoteConfigRig>();
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>()->ChangeLanguage("en");
        AddLevelMenuInfoHolder(Engine::GameObject::Create("LevelMenuInfoHolder"));
        holder = Engine::GameObject::Create("PuzzleMetaData")->AddComponent<PuzzleMetaData>();
        Engine::GameObject::Create("GenericGiftBoxScreenManager")->AddComponent<GenericGiftBoxScreenManager>();
        Engine::GameObject* object = Engine::GameObject::Create("DailyPuzzleScreenManager");
        AddDailyPuzzleScreenManager(object);
        screen = object->GetComponent<DailyPuzzleScreenManager>();
        DailyPuzzleScreenManager::Services() = {};
        PuzzleStateManager::Services().recordSolvedDailyPuzzle = [] {
            if (auto* daily = DailyPuzzleScreenManager::instance().Get()) daily->RecordSolvedDay();
        };
        PuzzleMetaData::Services().selectedDailyDate = []() -> std::optional<DateTime> {
            auto* daily = DailyPuzzleScreenManager::instance().Get();
            return daily ? daily->SelectedDate() : std::nullopt;
        };
        world_->Step();
        holder->CurrentPuzzleType = PuzzleType::DailyPuzzle;
    }
    // The month so far, and today's puzzle played up to its last word with its pieces saved.
    void FreshMonth() {
        Start();
        FreshStore({{GameDataController::kCoinCreditKey, kCoins}, {GameDataController::kHighestPuzzleIndexKey, 210}});
        std::vector<int> states(31, 5);
        states[19] = 0;
        States::SaveState(States::GetDailyPuzzlePrefKey(2026, 5), states);
        SaveTodaysProgress();
    }
    static void SaveTodaysProgress() {
        PlayerPrefs::SetString(PuzzleStateManager::DAILY_PUZZLE_STATE_PREF_KEY, "saved progress");
        PlayerPrefs::SetInt(PuzzleStateManager::PUZZLE_STATE_COLLECTED_PUZZLE_PIECES_PREF_KEY, kTodaysPieces);
        PlayerPrefs::SetString(PuzzleStateManager::DAILY_PUZZLE_STATE_DATETIME_PREF_KEY, "2026-05-20");
        PlayerPrefs::SaveAndWait();
    }
    // Today chosen on the calendar and its puzzle solved: the completion, then its end shown.
    void SolveToday() {
        screen->OpenScreenFromMainButton();
        Pass(0.6);
        screen->CloseScreenAndPlayDailyPuzzle();
        ASSERT_EQ(screen->collectedPuzzlePieces, kTodaysPieces);
        PuzzleStateManager::SetPuzzleStateAfterLevelFinish();
        screen->OpenScreenFromGameplayPuzzleEnd();
        Pass(15);
    }
    // Today two pieces short, solved, and the last word's two pieces flown off; the end not shown.
    void CollectTheLastWordsPieces() {
        FreshMonth();
        PlayerPrefs::SetInt(PuzzleStateManager::PUZZLE_STATE_COLLECTED_PUZZLE_PIECES_PREF_KEY, kTodaysPieces - 2);
        PlayerPrefs::SaveAndWait();
        Start();
        screen->OpenScreenFromMainButton();
        Pass(0.6);
        screen->CloseScreenAndPlayDailyPuzzle();
        PuzzleStateManager::SetPuzzleStateAfterLevelFinish();
        screen->AddCollectedPuzzlePiece();
        screen->AddCollectedPuzzlePiece();
    }
    static int TodaysStoredPieces() { return States::GetState(DateTime(2026, 5, 1))[19]; }
    static int Coins() { return PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0); }

    std::unique_ptr<RemoteConfigRig> rig;
    GameDataController* data = nullptr;
    PuzzleMetaData* holder = nullptr;
    DailyPuzzleScreenManager* screen = nullptr;
};

TEST_F(DailyPuzzleKillTest, ASolvedDayKilledAnywhereInItsCompletionIsStoredAndPaidOnce) {
    struct Case {
        const char* point;  // empty: the world ends while the end shows the day
        bool stored;
    };
    // In the day's grant, and after it with the completion not yet on disk: nothing of it is
    // kept, the progress included, so the day is played again; while the end shows the day,
    // the completion is on disk: all of it is kept.
    for (const Case& c : {Case{"grant:daily_puzzle_day:written", false}, Case{PuzzleStateManager::kCompletionKillPoint, false},
                          Case{"", true}}) {
        SCOPED_TRACE(*c.point ? c.point : "ended during the end");
        FreshMonth();
        if (*c.point) {
            EXPECT_KILLED_AT(c.point, {
                Start();
                SolveToday();
            });
        } else {
            Start();
            screen->OpenScreenFromMainButton();
            Pass(0.6);
            screen->CloseScreenAndPlayDailyPuzzle();
            PuzzleStateManager::SetPuzzleStateAfterLevelFinish();
            screen->OpenScreenFromGameplayPuzzleEnd();
            Pass(1.0);
            world_.reset();
        }
        Start();
        EXPECT_EQ(TodaysStoredPieces(), c.stored ? kTodaysPieces : 0);
        EXPECT_EQ(Coins(), kCoins + (c.stored ? kPiecesAsCoins * kCoinsPerPiece : 0));
        // The day's saved progress: kept to play again, or cleared with the solved day.
        EXPECT_EQ(PlayerPrefs::GetInt(PuzzleStateManager::PUZZLE_STATE_COLLECTED_PUZZLE_PIECES_PREF_KEY, 0),
                  c.stored ? 0 : kTodaysPieces);
        EXPECT_EQ(PlayerPrefs::GetString(PuzzleStateManager::DAILY_PUZZLE_STATE_PREF_KEY, ""), c.stored ? "" : "saved progress");
        EXPECT_EQ(Lexora::Grants::IsGranted(Lexora::Grants::Id(DailyPuzzleScreenManager::kSolvedDayGrant, 20260520)), c.stored);

        // Solved (again) with the same pieces: the day is stored with its coins, once in all.
        SaveTodaysProgress();
        Start();
        SolveToday();
        Start();
        EXPECT_EQ(TodaysStoredPieces(), kTodaysPieces);
        EXPECT_EQ(Coins(), kCoins + kPiecesAsCoins * kCoinsPerPiece);
    }
}

// The last word's pieces fly off after the completion stored the day: each is added to the
// stored day as it flies, so a game ended before the end is shown keeps them, and the end then
// pays nothing more.
TEST_F(DailyPuzzleKillTest, TheLastWordsPiecesAreKeptWhenTheGameEndsBeforeThePuzzleEnd) {
    CollectTheLastWordsPieces();
    world_.reset();
    Start();
    EXPECT_EQ(TodaysStoredPieces(), kTodaysPieces);
    EXPECT_EQ(Coins(), kCoins + kPiecesAsCoins * kCoinsPerPiece);

    // Not ended: the end shows the same day and pays nothing more.
    CollectTheLastWordsPieces();
    screen->OpenScreenFromGameplayPuzzleEnd();
    Pass(15);
    Start();
    EXPECT_EQ(TodaysStoredPieces(), kTodaysPieces);
    EXPECT_EQ(Coins(), kCoins + kPiecesAsCoins * kCoinsPerPiece);
}

TEST_F(DailyPuzzleKillTest, AFrameGiftKilledInItsCollectIsClaimedOnce) {
    for (const char* point : {"grant:daily_frame_gift:written", "grant:daily_frame_gift:saved"}) {
        SCOPED_TRACE(point);
        const bool saved = std::string(point) == "grant:daily_frame_gift:saved";
        FreshMonth();
        auto claim = [this] {
            screen->OpenScreenFromMainButton();
            Pass(0.6);
            ASSERT_TRUE(screen->giftButtons[0]->Interactable()) << "150 pieces make the first gift ready";
            screen->OnClickGift(0);
            GenericGiftBoxScreenManager* box = GenericGiftBoxScreenManager::instance().Get();
            ASSERT_TRUE(world_->StepUntil([&] { return box->IsCollectButtonReady(); }, 1200));
            box->OnClickCollectButton();
            Pass(2.5);
        };
        EXPECT_KILLED_AT(point, {
            Start();
            claim();
        });
        Start();
        EXPECT_EQ(Coins(), kCoins + (saved ? 50 : 0));
        EXPECT_EQ(FrameGiftStateManager::IsClaimed(2026, 5, 1), saved);
        screen->OpenScreenFromMainButton();
        Pass(0.6);
        EXPECT_EQ(screen->giftButtons[0]->Interactable(), !saved) << "offered again only while not claimed";
        if (!saved) {
            claim();
            Start();
        }
        EXPECT_EQ(Coins(), kCoins + 50);
        EXPECT_TRUE(FrameGiftStateManager::IsClaimed(2026, 5, 1));
    }
}

}  // namespace
