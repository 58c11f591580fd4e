#include "game/progression/achievements/AchievementEventHandler.h"
#include "game/progression/achievements/AchievementProgress.h"
#include "game/progression/achievements/AchievementService.h"
#include "game/puzzle/model/PuzzleWord.h"
#include "platform/achievements/GamesPlatform.h"
#include "tests/game/progression/ProgressionRig.h"

#include <gtest/gtest.h>

namespace {

using namespace ProgressionTest;
using Platform::Achievements::GamesPlatform;

class AchievementsTest : public ProgressionRig {
protected:
    void SetUp() override {
        ProgressionRig::SetUp();
        auto& hooks = AchievementEventHandler::Services();
        // Clears whatever hooks were there, so the handler hears only the four events wired below.
        hooks = {};
        hooks.subscribeLevelCompleted = [this](std::function<void(int, PuzzleType)> h) { return levelCompleted.Subscribe(std::move(h)); };
        hooks.subscribeWordFound = [this](std::function<void(const PuzzleWord&)> h) { return wordFound.Subscribe(std::move(h)); };
        hooks.subscribeBoosterWordFound = [this](std::function<void(const PuzzleWord&)> h) { return boosterWord.Subscribe(std::move(h)); };
        hooks.subscribeExtraWordFound = [this](std::function<void(const std::u16string&)> h) { return extraWord.Subscribe(std::move(h)); };
    }
    void TearDown() override {
        // The hooks capture this fixture, so they are dropped before its events are destroyed.
        AchievementEventHandler::Services() = {};
        AchievementManager::SetService(nullptr);
        ProgressionRig::TearDown();
    }
    void StartHandler(bool signInSucceeds = true) {
        // The result is scripted before the handler exists, since its start is what signs in.
        GamesPlatform::Instance().ScriptSignIn(signInSucceeds);
        Engine::GameObject::Create("AchievementEventHandler")->AddComponent<AchievementEventHandler>();
        Pass(0.3);  // sign-in answers after the start's evaluation: the next one sends
        // With -1 no level count is passed and the stored counter decides; Evaluate(5) further
        // down meets WarmUp although only one level is stored.
        AchievementEventHandler::Evaluate(-1);
        Pass(0.3);
    }
    bool Unlocked(AchievementType type) {
        return GamesPlatform::Instance().Unlocked().contains(*AndroidAchievementService::GetId(type));
    }
    // Counts attempts, failed ones included.
    int Requests(AchievementType type) {
        const auto& all = GamesPlatform::Instance().UnlockRequests();
        return static_cast<int>(std::count(all.begin(), all.end(), *AndroidAchievementService::GetId(type)));
    }

    Engine::Event<int, PuzzleType> levelCompleted;
    Engine::Event<const PuzzleWord&> wordFound, boosterWord;
    Engine::Event<const std::u16string&> extraWord;
};

TEST_F(AchievementsTest, EachConditionUnlocksItsAchievementOnceFromTheEventsThatCountIt) {
    // One short of WarmUp: FirstStep is met from the start, and the level event alone has to
    // supply the fifth.
    SetCompletedLevels(4);
    StartHandler();
    EXPECT_TRUE(Unlocked(AchievementType::FirstStep));  // evaluated at start
    EXPECT_FALSE(Unlocked(AchievementType::WarmUp));
    // The fifth level, before the stored counter has advanced.
    levelCompleted.Invoke(4, PuzzleType::RegularPuzzle);
    Pass(0.3);
    EXPECT_TRUE(Unlocked(AchievementType::WarmUp));
    // Still one after further evaluations, because an unlock that got through is marked as sent.
    EXPECT_EQ(Requests(AchievementType::FirstStep), 1);

    PuzzleWord word;
    // 39 words found by the player and one by a booster make the 40 checked below.
    for (int i = 0; i < 39; ++i) wordFound.Invoke(word);
    boosterWord.Invoke(word);  // a word the boosters completed counts too
    for (int i = 0; i < 7; ++i) levelCompleted.Invoke(0, PuzzleType::DailyPuzzle);
    for (int i = 0; i < 100; ++i) extraWord.Invoke(u"WORD");
    Pass(0.3);
    EXPECT_EQ(AchievementProgress::PuzzleWords(), 40);
    EXPECT_EQ(AchievementProgress::DailyPuzzles(), 7);
    for (AchievementType type : {AchievementType::WordHunter, AchievementType::DailyAdventurer, AchievementType::WordGuru}) {
        EXPECT_TRUE(Unlocked(type)) << AchievementTypeName(type);
        EXPECT_EQ(Requests(type), 1) << AchievementTypeName(type);
        EXPECT_TRUE(AchievementProgress::IsUnlockSent(type));
    }
    // Five levels completed are too few for LocalTraveler, which the reset test reaches with
    // eight.
    EXPECT_FALSE(Unlocked(AchievementType::GreatPhilologist));
    EXPECT_FALSE(Unlocked(AchievementType::LocalTraveler));
}

TEST_F(AchievementsTest, AFailedOrSignedOutUnlockIsTriedAgainAtTheNextEvaluation) {
    SetCompletedLevels(1);
    GamesPlatform::Instance().ScriptUnlockFailures(true);
    StartHandler();
    // The request did reach the platform, but its failure leaves the achievement unmarked, so the
    // next evaluation asks again.
    EXPECT_EQ(Requests(AchievementType::FirstStep), 1);
    EXPECT_FALSE(AchievementProgress::IsUnlockSent(AchievementType::FirstStep));
    GamesPlatform::Instance().ScriptUnlockFailures(false);
    AchievementEventHandler::Evaluate(-1);
    Pass(0.3);
    EXPECT_TRUE(Unlocked(AchievementType::FirstStep));
    EXPECT_TRUE(AchievementProgress::IsUnlockSent(AchievementType::FirstStep));

    GamesPlatform::Instance().SetAuthenticated(false);
    // The condition is met while signed out: the handler only logs it, and leaving it unmarked
    // keeps it open for a later evaluation.
    AchievementEventHandler::Evaluate(5);
    EXPECT_TRUE(log.Contains("Achievement WarmUp kosulu saglandi fakat giris yok"));
    EXPECT_FALSE(AchievementProgress::IsUnlockSent(AchievementType::WarmUp));
}

TEST_F(AchievementsTest, ARaceCountsOncePerMatchAndOnlyForTheTopThree) {
    StartHandler();
    struct Report {
        int rank;
        const char* matchId;
        // The running total after this report, so the order of the rows matters.
        int winsAfter;
    } reports[] = {
        {1, "A", 1}, {2, "A", 1},   // the same match twice in a row counts once
        {3, "B", 2}, {1, "A", 3},   // A, B, A: only the last match is remembered
        {0, "C", 3}, {4, "D", 3},   // no top-three finish
        {2, "", 4}, {2, "", 5},     // no match id: counts every time, remembers nothing
    };
    for (const Report& r : reports) {
        AchievementEventHandler::NotifyRaceFinished(r.rank, r.matchId);
        EXPECT_EQ(AchievementProgress::RaceWins(), r.winsAfter) << r.rank << " " << r.matchId;
    }
    // Left by the fourth row; the reports without a top-three rank or without a match id did not
    // overwrite it.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AchievementProgress::LastRaceMatchIdKey), "A");
    Pass(0.3);
    EXPECT_TRUE(Unlocked(AchievementType::MasterRacer));
}

TEST_F(AchievementsTest, AfterAResetEveryMetAchievementIsSentAgain) {
    SetCompletedLevels(8);
    StartHandler();
    EXPECT_EQ(Requests(AchievementType::LocalTraveler), 1);
    AchievementProgress::AddPuzzleWords(3);
    // Clears the counters and the sent marks but not the completed levels, so the level conditions
    // still hold at the next evaluation.
    AchievementProgress::ResetAll();
    EXPECT_EQ(AchievementProgress::PuzzleWords(), 0);
    EXPECT_FALSE(AchievementProgress::IsUnlockSent(AchievementType::FirstStep));
    AchievementEventHandler::Evaluate(-1);
    Pass(0.3);
    // The second request goes out although the platform already has the achievement unlocked: the
    // local mark decides, not the platform's state.
    EXPECT_EQ(Requests(AchievementType::LocalTraveler), 2);
}

}  // namespace
