// The level end on the virtual clock: the last word runs the sequence once, step by step with
// its waits, for a regular level and a daily puzzle, with and without a ready interstitial
// (and its break screen), with the start-ads popup held open; a late or repeated check never
// starts a second level end; the leaderboard score from its first level on.

#include "tests/game/board/BoardTestSupport.h"

#include "engine/async/Tasks.h"
#include "engine/core/Time.h"
#include "game/core/navigation/UIManager.h"

#include <cmath>
#include <map>

namespace {

using BoardTest::BoardFixture;

constexpr double kTolerance = 0.1;  // each wait may end up to a frame late

class LevelEndTimelineTest : public BoardFixture {
protected:
    bool UseShippedSupply() const override { return true; }

    struct Mark {
        std::string what;
        double at;
    };

    struct Script {
        bool daily = false;
        bool interstitialReady = false;
        bool startAdsPopup = false;
        float beatPercentSeconds = 1.0f;  // how long the beat-percent popup plays
    };

    void Record(const std::string& what) { marks.push_back({what, Engine::Time::time()}); }

    void Install(const Script& script) {
        auto& h = Manager::GameManager::Hooks();
        h.resetCombo = [this] { Record("combo reset"); };
        h.disableShopButtons = [this] { Record("shop buttons off"); };
        h.extraWords = [] { return std::vector<std::u16string>{u"SAT"}; };
        h.sendLeaderboardScore = [this](int score) { Record("leaderboard " + std::to_string(score)); };
        const int popupMs = static_cast<int>(script.beatPercentSeconds * 1000);
        h.beatPercentPopup = [this, popupMs]() -> Engine::Task<void> {
            Record("beat percent");
            return Engine::Tasks::Delay(popupMs);
        };
        h.hideBeatPercentPopup = [this] { Record("beat percent hidden"); };
        const bool startAds = script.startAdsPopup;
        h.decideStartAdsPopup = [this, startAds] {
            Record("start ads decided");
            return startAds;
        };
        h.openStartAdsPopup = [this](std::function<void()> onClose) {
            Record("start ads open");
            startAdsClose = std::move(onClose);
        };
        const bool ready = script.interstitialReady;
        h.decideBreakScreen = [this, ready] {
            Record("break decided");
            return ready;
        };
        h.openBreakScreenBeforeAds = [this] {
            Record("break before");
            return 0.5f;
        };
        h.openBreakScreenAfterAds = [this] { Record("break after"); };
        h.closeBreakScreen = [this] { Record("break closed"); };
        h.interstitialShowedState = [this] { return interstitialState; };
        h.setInterstitialShowedState = [this](int state) { interstitialState = state; };
        h.showInterstitial = [this, ready](std::function<void(bool)> onComplete) -> Engine::Task<bool> {
            Record("interstitial");
            if (!ready) {
                onComplete(false);
                return Engine::Tasks::FromResult(false);
            }
            // A two-second ad, then its result.
            interstitialDone = Engine::TaskCompletionSource<bool>();
            Engine::TaskCompletionSource<bool> done = interstitialDone;
            std::function<void(bool)> report = onComplete;
            game->StartCoroutine(AdRoutine(done, report));
            return done.Task();
        };
        h.openLevelEndScreen = [this]() -> Engine::Task<void> {
            Record("level-end screen");
            return Engine::Tasks::CompletedTask();
        };
        h.openDailyPuzzleScreenFromEnd = [this] { Record("daily screen"); };
    }

    static Engine::Routine AdRoutine(Engine::TaskCompletionSource<bool> done, std::function<void(bool)> report) {
        co_await Engine::WaitForSeconds{2.0f};
        report(true);
        done.TrySetResult(true);
    }

    // Starts a level of the shipped supply, waits for its start, then finds every word as the
    // judge does and asks for the level end. Returns the time of the last word.
    double PlayToTheEnd(int levelIndex, bool daily) {
        data->HighestPuzzleIndex = levelIndex;
        Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, levelIndex);
        int started = 0;
        Engine::EventToken token = Manager::GameManager::LevelStarted().Subscribe([&](int, PuzzleType) { ++started; });
        completedToken = Manager::GameManager::LevelCompleted().Subscribe([this](int level, PuzzleType type) {
            Record("completed " + std::to_string(level) + (type == PuzzleType::DailyPuzzle ? " daily" : ""));
        });
        game->StartGameOnNext();
        EXPECT_TRUE(world.StepUntil([&] { return started == 1; }, 600));
        if (daily) holder->CurrentPuzzleType = PuzzleType::DailyPuzzle;
        // One second after the start: the delayed check of the start comes 2 s into the end.
        world.StepFor(1.0);
        for (PuzzleWord& w : holder->currentPuzzle->puzzleWords) w.isFound = true;
        marks.clear();
        const double t0 = Engine::Time::time();
        game->CheckGameOver();
        return t0;
    }

    double At(const std::string& what) const {
        for (const Mark& m : marks) {
            if (m.what == what) return m.at;
        }
        return -1;
    }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count_if(marks.begin(), marks.end(), [&](const Mark& m) { return m.what == what; }));
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (const Mark& m : marks) out.push_back(m.what);
        return out;
    }

    std::vector<Mark> marks;
    std::function<void()> startAdsClose;
    int interstitialState = 0;
    Engine::TaskCompletionSource<bool> interstitialDone;
    Engine::EventToken completedToken;
};

TEST_F(LevelEndTimelineTest, EachKindOfLevelEndRunsItsStepsOnceWithTheirWaits) {
    struct Case {
        const char* name;
        Script script;
        int level;
        // Each expected step with its time after the last word.
        std::vector<std::pair<std::string, double>> steps;
    };
    // 0.8 s for the letters to land, the popup's own 1 s, 0.15 s, 0.5 s, the break screen's
    // twice 0.5 s, the ad's 2 s, 0.2 s, then 1 s for the grid and plate to leave.
    const Case cases[] = {
        {"regular, no interstitial",
         {false, false, false, 1.0f},
         4,
         {{"completed 4", 0}, {"combo reset", 1 / 60.0}, {"shop buttons off", 1 / 60.0}, {"beat percent", 0.8},
          {"start ads decided", 1.95}, {"break decided", 2.45}, {"interstitial", 2.45}, {"break closed", 2.45},
          {"beat percent hidden", 2.65}, {"level-end screen", 3.65}}},
        {"regular, interstitial with its break screen",
         {false, true, false, 1.0f},
         4,
         {{"completed 4", 0}, {"beat percent", 0.8}, {"start ads decided", 1.95}, {"break decided", 2.45},
          {"break before", 2.45}, {"interstitial", 3.45}, {"break after", 5.45}, {"beat percent hidden", 5.65},
          {"level-end screen", 6.65}}},
        {"daily puzzle, no interstitial",
         {true, false, false, 1.0f},
         4,
         {{"completed 4 daily", 0}, {"combo reset", 1 / 60.0}, {"start ads decided", 0.95}, {"break decided", 1.45},
          {"interstitial", 1.45}, {"daily screen", 2.65}}},
        {"daily puzzle, interstitial",
         {true, true, false, 1.0f},
         4,
         {{"completed 4 daily", 0}, {"start ads decided", 0.95}, {"break before", 1.45}, {"interstitial", 2.45},
          {"break after", 4.45}, {"daily screen", 5.65}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install(c.script);
        interstitialState = 0;
        const double t0 = PlayToTheEnd(c.level, c.script.daily);
        world.StepFor(8.0);
        for (const auto& [what, when] : c.steps) {
            EXPECT_EQ(Count(what), 1) << what;
            EXPECT_NEAR(At(what) - t0, when, kTolerance) << what;
        }
        // The steps come in the listed order.
        std::vector<std::string> listed, seen;
        for (const auto& s : c.steps) listed.push_back(s.first);
        for (const std::string& m : Order()) {
            if (std::find(listed.begin(), listed.end(), m) != listed.end()) seen.push_back(m);
        }
        EXPECT_EQ(seen, listed);
        // Nothing from the other kind of level, and the late check of the start began no
        // second level end.
        EXPECT_EQ(Count("level-end screen") + Count("daily screen"), 1);
        EXPECT_EQ(Count("beat percent"), c.script.daily ? 0 : 1);
        EXPECT_EQ(Count("completed 4") + Count("completed 4 daily"), 1);
        EXPECT_EQ(Count("leaderboard 8"), 0);  // level 5 sends no leaderboard score
        // The first interstitial arms the start-ads popup; without one it stays unarmed.
        EXPECT_EQ(interstitialState, c.script.interstitialReady ? 1 : 0);
        // The plate stays blocked and the back key off until the next screen takes over.
        EXPECT_EQ(swipe->collectingState, CollectingState::Blocked);
        EXPECT_TRUE(log.Contains(Manager::GameManager::kGameOverLog));
        completedToken = {};
        holder->CurrentPuzzleType = PuzzleType::RegularPuzzle;
        game->LeaveLevelEnd();
    }
}

TEST_F(LevelEndTimelineTest, TheStartAdsPopupHoldsTheSequenceUntilItCloses) {
    Install({false, false, true, 0.5f});
    const double t0 = PlayToTheEnd(4, false);
    world.StepFor(3.0);
    ASSERT_TRUE(startAdsClose);
    EXPECT_NEAR(At("start ads open") - t0, 0.8 + 0.5 + 0.15, kTolerance);
    EXPECT_EQ(Count("break decided"), 0);
    startAdsClose();
    const double closedAt = Engine::Time::time();
    world.StepFor(3.0);
    EXPECT_NEAR(At("break decided") - closedAt, 0.5, kTolerance);
    EXPECT_NEAR(At("level-end screen") - closedAt, 0.5 + 0.2 + 1.0, kTolerance);
}

TEST_F(LevelEndTimelineTest, ARepeatedCheckDuringTheEndStartsNoSecondOne) {
    Install({});
    const double t0 = PlayToTheEnd(4, false);
    for (int i = 0; i < 3; ++i) {
        world.StepFor(0.4);
        game->CheckGameOver();
    }
    world.StepFor(6.0);
    EXPECT_EQ(Count("completed 4"), 1);
    EXPECT_EQ(Count("level-end screen"), 1);
    EXPECT_NEAR(At("level-end screen") - t0, 3.65, kTolerance);
}

// Leaving the level while it ends (the gameplay settings' home button): the stored counters the
// level end advanced come back into memory, so home offers the next level, and the level end
// lets go of the board and the back key.
TEST_F(LevelEndTimelineTest, LeavingDuringTheLevelEndReadsBackTheCountersItAdvanced) {
    Install({});
    Manager::GameManager::Hooks().openMainScreen = [this] { Record("home"); };
    PlayToTheEnd(4, false);
    world.StepFor(0.5);
    EXPECT_TRUE(ui->IsBackButtonDisabled());
    EXPECT_EQ(data->HighestPuzzleIndex, 4) << "memory keeps the level's index during its end";
    game->OnBackButtonClicked();
    world.StepFor(6.0);
    EXPECT_EQ(Count("home"), 1);
    EXPECT_EQ(Count("level-end screen"), 0);
    EXPECT_EQ(data->HighestPuzzleIndex, 5);
    EXPECT_EQ(data->HighestPuzzleIndex, data->GetHighestPuzzleIndexFromPlayerPrefs());
    EXPECT_EQ(data->Score, Engine::PlayerPrefs::GetInt(GameDataController::kScoreKey, 0));
    EXPECT_TRUE(game->LevelEndHold().Held().Empty());
    EXPECT_FALSE(ui->IsBackButtonDisabled());
}

TEST_F(LevelEndTimelineTest, TheLeaderboardScoreIsSentFromLevelThirtyFourOn) {
    // Level 33 sends nothing; level 34 sends its words' letters plus its extra words.
    for (int level : {32, 33}) {
        SCOPED_TRACE(level);
        Install({});
        PlayToTheEnd(level, false);
        world.StepFor(5.0);
        int expected = static_cast<int>(holder->currentPuzzle->GetScore()) + 1;
        EXPECT_EQ(Count("leaderboard " + std::to_string(expected)), level == 33 ? 1 : 0);
        if (level == 33) {
            EXPECT_LT(At("leaderboard " + std::to_string(expected)) - At("completed 33"), kTolerance);
        }
        completedToken = {};
        game->LeaveLevelEnd();
    }
}

TEST_F(LevelEndTimelineTest, WithOneWordLeftTheLastWordIsHintedAfterThreeSeconds) {
    Install({});
    data->HighestPuzzleIndex = 4;
    int started = 0;
    Engine::EventToken token = Manager::GameManager::LevelStarted().Subscribe([&](int, PuzzleType) { ++started; });
    game->StartGameOnNext();
    ASSERT_TRUE(world.StepUntil([&] { return started == 1; }, 600));
    world.StepFor(3.5);  // past the check of the start
    auto& words = holder->currentPuzzle->puzzleWords;
    ASSERT_GE(words.size(), 2u);
    for (size_t i = 0; i + 2 < words.size(); ++i) words[i].isFound = true;
    game->CheckGameOver();
    world.StepFor(2.0);
    // Another word found before the hint: its wait starts again.
    words[words.size() - 2].isFound = true;
    game->CheckGameOver();
    const std::u16string last = words.back().word;
    auto highlight = [&] {
        Engine::SpriteRenderer* h = grid->tilesDic.at(last).front()->highlight.Get();
        return h ? h->color.a : -1.0f;
    };
    const float before = highlight();
    world.StepFor(2.9);
    EXPECT_EQ(highlight(), before);
    world.StepFor(0.5);  // the hint at 3 s fades the highlight in over 0.2 s
    EXPECT_FLOAT_EQ(highlight(), 1.0f);
    EXPECT_LT(before, 1.0f);
    EXPECT_EQ(Count("completed 4"), 0);
}

}  // namespace
