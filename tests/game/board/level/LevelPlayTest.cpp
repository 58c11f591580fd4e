// A whole ready-made level played through the engine's pointer input (an invalid word, an
// extra word, a repeat and every puzzle word), the broadcasts in their order, the stored
// counter and the saved progress after each word; the swipe's rules; overlapping flights.

#include "tests/game/board/BoardTestSupport.h"

#include "engine/core/Strings.h"
#include "engine/device/Haptics.h"
#include "game/board/plate/AnimatedLetter.h"
#include "game/board/plate/AnimatedLetterManager.h"
#include "game/board/plate/CollectedWord.h"
#include "game/board/plate/LineManager.h"

namespace {

using BoardTest::BoardFixture;

class ShippedLevelTest : public BoardFixture {
protected:
    bool UseShippedSupply() const override { return true; }
};

// A valid English word the plate can spell that is not in the puzzle, or empty.
std::u16string ExtraWordFor(const Puzzle& puzzle) {
    const std::u16string candidates[] = {u"ACE", u"ATE", u"EAT", u"TEA", u"TEN", u"NET", u"ONE", u"TOE", u"DOT",
                                         u"RAT", u"ART", u"TAR", u"EAR", u"ERA", u"ARE", u"SEA", u"SET", u"TIE",
                                         u"LIE", u"LET", u"OLD", u"NOT", u"TON", u"RED", u"END", u"DEN"};
    for (const std::u16string& w : candidates) {
        bool inPuzzle = false;
        for (const PuzzleWord& p : puzzle.puzzleWords) inPuzzle |= p.word == w;
        std::u16string left = puzzle.letters;
        bool spelled = true;
        for (char16_t c : w) {
            auto at = left.find(c);
            if (at == std::u16string::npos) spelled = false;
            else left.erase(at, 1);
        }
        if (!inPuzzle && spelled && Lexora::DictionaryManager::CheckIfWordIsValid(w)) return w;
    }
    return {};
}

TEST_F(ShippedLevelTest, AWholeLevelPlayedWithTheMouseEndsAndStartsTheNext) {
    std::vector<std::string> calls;
    Engine::EventToken started = Manager::GameManager::LevelStarted().Subscribe(
        [&](int level, PuzzleType) { calls.push_back("started " + std::to_string(level)); });
    Engine::EventToken completed = Manager::GameManager::LevelCompleted().Subscribe(
        [&](int level, PuzzleType) { calls.push_back("completed " + std::to_string(level)); });
    Engine::EventToken found = Manager::GameManager::WordFound().Subscribe(
        [&](const PuzzleWord& w) { calls.push_back("word " + Engine::Strings::ToUtf8(w.word)); });
    Engine::EventToken extra = Manager::GameManager::ExtraWordFound().Subscribe(
        [&](const std::u16string& w) { calls.push_back("extra " + Engine::Strings::ToUtf8(w)); });

    // Level 2 of the English ready-made levels.
    data->HighestPuzzleIndex = 1;
    Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 1);
    game->OpenGamePlayAndStartGame();
    ASSERT_TRUE(world.StepUntil([&] { return !calls.empty(); }, 600));
    ASSERT_TRUE(WaitForPlate());
    const Puzzle level = *holder->currentPuzzle;
    ASSERT_GE(level.puzzleWords.size(), 2u);
    EXPECT_EQ(calls, std::vector<std::string>{"started 1"});
    EXPECT_EQ(ui->ActiveMenu(), Manager::MenuType::Gameplay);

    // Not a word: nothing is saved, the label shakes.
    std::u16string invalid = level.letters.substr(0, 3);
    while (Lexora::DictionaryManager::CheckIfWordIsValid(invalid)) std::swap(invalid[0], invalid[1]);
    Engine::Haptics::ClearPlayed();
    Swipe(invalid);
    world.StepFor(0.3);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(SavedProgress().empty());
    ASSERT_FALSE(Engine::Haptics::Played().empty());
    EXPECT_EQ(Engine::Haptics::Played().back().preset, Engine::HapticPreset::Failure);

    // An extra word counts once; forming it again is a repeat.
    const std::u16string extraWord = ExtraWordFor(level);
    if (!extraWord.empty()) {
        Swipe(extraWord);
        Swipe(extraWord);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "extra " + Engine::Strings::ToUtf8(extraWord)), 1);
        EXPECT_EQ(Engine::Haptics::Played().back().preset, Engine::HapticPreset::Warning);
        world.StepFor(0.6);
    }

    // Every puzzle word: saved as found after each; a repeat flashes and saves nothing new.
    std::u16string expectedProgress;
    for (size_t i = 0; i < level.puzzleWords.size(); ++i) {
        const PuzzleWord& w = level.puzzleWords[i];
        ASSERT_TRUE(WaitForPlate());
        Swipe(w.word);
        if (i + 1 < level.puzzleWords.size()) {
            expectedProgress += (expectedProgress.empty() ? u"" : u"-") + w.word + u":";
            EXPECT_EQ(SavedProgress(), expectedProgress);
            EXPECT_EQ(calls.back(), "word " + Engine::Strings::ToUtf8(w.word));
            world.StepFor(1.0);  // the letters land, the scan runs
        }
        if (i == 0) {
            Swipe(w.word);
            EXPECT_EQ(calls.back(), "word " + Engine::Strings::ToUtf8(w.word));
            EXPECT_EQ(SavedProgress(), expectedProgress);
            world.StepFor(0.6);
        }
    }
    // The last word: LevelCompleted comes before its WordFound; the progress is closed and
    // the stored counter raised while the one in memory still holds the level.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "completed 1");
    EXPECT_EQ(calls.back(), "word " + Engine::Strings::ToUtf8(level.puzzleWords.back().word));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kHighestPuzzleIndexKey), 2);
    EXPECT_EQ(data->HighestPuzzleIndex, 1);
    EXPECT_TRUE(PuzzleStateManager::GetPuzzleState().Empty());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "completed 1"), 1);

    // The late check 3 s after the start and the flights' scans start no second level end;
    // the next level starts with the reloaded counter.
    ASSERT_TRUE(world.StepUntil([&] { return calls.back() == "started 2"; }, 1200));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "completed 1"), 1);
    EXPECT_EQ(data->HighestPuzzleIndex, 2);
    EXPECT_EQ(ui->ActiveMenu(), Manager::MenuType::Gameplay);
}

class SwipeTest : public BoardFixture {
protected:
    // "AT" is a word of the list, so only the length rule keeps a two-letter swipe unjudged.
    std::string WordList() const override { return BoardFixture::WordList() + "\nAT"; }
    void SetUp() override {
        BoardFixture::SetUp();
        ASSERT_TRUE(ShowTheLevel(BoardTest::CatsPuzzle()));
        lines = LineManager::instance().Get();
        word = game->collectedWord.Get();
    }
    LineManager* lines = nullptr;
    CollectedWord* word = nullptr;
};

TEST_F(SwipeTest, StepsBackOnlyOntoTheSecondToLastLetter) {
    PlateLetter *c = Letter(u'C'), *a = Letter(u'A'), *t = Letter(u'T'), *s = Letter(u'S');
    Press(c);
    DragTo(a);
    DragTo(t);
    EXPECT_EQ(swipe->collectedString, u"CAT");
    EXPECT_EQ(lines->lines.size(), 2u);
    EXPECT_EQ(word->Shown(), "CAT");
    // Onto the first letter again: nothing (a letter is never used twice).
    DragTo(c);
    EXPECT_EQ(swipe->collectedString, u"CAT");
    // Onto the second-to-last: the last letter, its character and its segment go.
    DragTo(a);
    EXPECT_EQ(swipe->collectedString, u"CA");
    EXPECT_EQ(lines->lines.size(), 1u);
    EXPECT_FALSE(t->IsSelectedLook());
    EXPECT_EQ(word->Shown(), "CA");
    DragTo(t);
    DragTo(s);
    EXPECT_EQ(swipe->collectedString, u"CATS");
    // Every plate letter chosen: no moving line.
    EXPECT_FALSE(lines->IsMovingLineShown());
    EXPECT_EQ(swipe->selectBoxIndex, 4);
}

TEST_F(SwipeTest, ReleaseAnywhereJudgesAndShortWordsAreNot) {
    struct Case {
        std::u16string letters;
        bool outside;  // lift the finger off the plate
        bool judged;
    };
    const Case cases[] = {{u"ACT", true, true}, {u"AT", false, false}, {u"SAT", false, true}};
    int wordsFound = 0;
    Engine::EventToken token = Manager::GameManager::WordFound().Subscribe([&](const PuzzleWord&) { ++wordsFound; });
    int extras = 0;
    Engine::EventToken extraToken = Manager::GameManager::ExtraWordFound().Subscribe([&](const std::u16string&) { ++extras; });
    for (const Case& c : cases) {
        std::vector<PlateLetter*> path = Board::AutoPlayer::LettersFor(c.letters, plate->collectableLetters);
        Press(path.front());
        for (size_t i = 1; i < path.size(); ++i) DragTo(path[i]);
        Lift(c.outside ? Engine::Vector2{5, 1900} : At(path.back()));
        EXPECT_EQ(swipe->collectingState, CollectingState::Released);
        EXPECT_TRUE(lines->lines.empty());
        EXPECT_FALSE(lines->IsMovingLineShown());
        world.StepFor(0.5);
    }
    EXPECT_EQ(wordsFound, 1);  // ACT, released off the plate
    EXPECT_EQ(extras, 1);      // SAT; AT, a listed word, was too short to judge
    EXPECT_EQ(word->Opacity(), 0);
}

TEST_F(SwipeTest, ABlockMidSwipeAbandonsItUnjudged) {
    int judged = 0;
    Engine::EventToken token = Manager::GameManager::WordFound().Subscribe([&](const PuzzleWord&) { ++judged; });
    Press(Letter(u'A'));
    DragTo(Letter(u'C'));
    DragTo(Letter(u'T'));
    Manager::InputHold popup("popup");
    plate->BlockPlate(popup);
    EXPECT_TRUE(lines->lines.empty());
    EXPECT_FALSE(Letter(u'A')->IsSelectedLook());
    Lift(At(Letter(u'T')));
    EXPECT_EQ(judged, 0);
    EXPECT_EQ(swipe->collectingState, CollectingState::Blocked);
    world.StepFor(0.35);
    EXPECT_EQ(word->Opacity(), 0);  // hidden 0.3 s after the block
    // Unblocked, a new press starts afresh; the old chain is not judged again by a release.
    plate->UnBlockPlate(popup);
    Lift(At(Letter(u'T')));
    EXPECT_EQ(judged, 0);
}

// A lamp's letter completes CATS and ACT at once; ACT waits its turn in the scan when the player
// swipes it: the word is judged found already, and only the scan announces it.
TEST_F(SwipeTest, AWordARunningScanClaimedIsJudgedFoundAndAnnouncedOnce) {
    world.StepFor(4);  // the start's delayed check has run
    for (auto [r, c] : std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {0, 3}, {1, 1}, {2, 1}}) {
        Tile(r, c)->state = PuzzleTileState::Found;
    }
    std::vector<std::u16string> judgedNew, announced;
    Engine::EventToken judged =
        Manager::GameManager::WordFound().Subscribe([&](const PuzzleWord& w) { judgedNew.push_back(w.word); });
    Engine::EventToken scanned = GridSystem::WordFound().Subscribe([&](const PuzzleWord& w) { announced.push_back(w.word); });
    Tile(0, 1)->PlayFeedBacksForSingleRandomBooster();
    ASSERT_TRUE(grid->IsClaimedByScan(u"ACT"));
    std::vector<PlateLetter*> path = Board::AutoPlayer::LettersFor(u"ACT", plate->collectableLetters);
    Press(path.front());
    for (size_t i = 1; i < path.size(); ++i) DragTo(path[i]);
    Lift(At(path.back()));
    EXPECT_TRUE(judgedNew.empty()) << "not a new word for the swipe";
    world.StepFor(1.5);
    EXPECT_EQ(announced, (std::vector<std::u16string>{u"CATS", u"ACT"})) << "each announced once, by the scan";
    EXPECT_TRUE(judgedNew.empty());
}

TEST_F(SwipeTest, OverlappingFlightsKeepTheirOwnLetters) {
    auto* letters = Pool::AnimatedLetterPool::instance().Get();
    const size_t idle = letters->IdleCount();
    Swipe(u"CATS");
    world.StepFor(0.1);
    Swipe(u"ACT");  // found while CATS is still flying
    world.StepFor(2.0);
    EXPECT_TRUE(Puzzled(0).isFound);
    EXPECT_TRUE(Puzzled(1).isFound);
    for (PuzzleTile2D* t : grid->DistinctTiles()) EXPECT_TRUE(t->IsLetterShown());
    // Every letter went back once: the pool holds as many as before, each once.
    EXPECT_EQ(letters->IdleCount(), std::max<size_t>(idle, 7));
    std::vector<AnimatedLetter*> all = letters->inactiveInstances;
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_FALSE(log.Contains("already in the pool"));
}

TEST_F(SwipeTest, ShuffleKeepsEverySlotOccupiedOnce) {
    std::vector<Engine::Vector2> slots = plate->letterPositions;
    plate->Shuffle();
    EXPECT_EQ(swipe->collectingState, CollectingState::Blocked);
    world.StepFor(0.5);
    EXPECT_EQ(swipe->collectingState, CollectingState::Released);
    for (const Engine::Vector2& slot : slots) {
        int at = 0;
        for (PlateLetter* l : plate->collectableLetters) {
            Engine::Vector3 p = l->transform()->localPosition;
            if (std::fabs(p.x - slot.x) < 1e-4f && std::fabs(p.y - slot.y) < 1e-4f) ++at;
        }
        EXPECT_EQ(at, 1);
    }
    EXPECT_EQ(PlateSystem::AngleStep(7), 51);
    EXPECT_EQ(PlateSystem::AngleStep(8), 45);
    EXPECT_EQ(PlateSystem::AngleStep(0), 0);
}

}  // namespace
