// The saved level progress: the progress text both ways, tolerance of malformed stored text,
// the regular and daily keys with the daily date, the letter recording rules and the finish
// step's stored values.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/GameDataController.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/puzzle/progress/PuzzleStateManager.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::PlayerPrefs;
using Letters = PuzzleStateMap::Letters;

// A tile as the letter boosters hand it over.
struct Tile {
    // The two lists run in parallel: characterIndexes[i] is the position of this tile's letter
    // inside puzzleWordStrings[i]. A T shared by CAT and TOE is therefore {CAT, TOE} with {2, 0}.
    std::vector<std::u16string> puzzleWordStrings;
    std::vector<int32_t> characterIndexes;
};

PuzzleWord Word(std::u16string text) {
    PuzzleWord word;
    word.word = std::move(text);
    return word;
}

std::string Stored(const char* key) { return PlayerPrefs::GetString(key); }

// Counts just the entries at Error level, so information or warning lines written by the manager
// do not disturb the expected numbers.
size_t ErrorCount(Engine::ScopedLogCapture& log) {
    auto entries = log.Sink().Entries();
    return static_cast<size_t>(std::count_if(
        entries.begin(), entries.end(), [](const Engine::LogEntry& e) { return e.level == Engine::LogLevel::Error; }));
}

TEST(ProgressTextTest, ReadsFoundWordsAndRevealedLettersAndWritesThemBack) {
    // '-' separates the words, ':' ends a word and ',' separates letter positions. Nothing after
    // the colon means the whole word is found, held as an empty optional; DOG:0,2 means that
    // letters 0 and 2 are revealed and the word is still open.
    PuzzleStateMap map = PuzzleStateManager::ParseProgressText(u"CAT:-DOG:0,2");
    ASSERT_EQ(map.Count(), 2u);
    EXPECT_EQ(map.Entries()[0].first, u"CAT");
    EXPECT_FALSE(map.Entries()[0].second.has_value());
    EXPECT_EQ(map.Entries()[1].first, u"DOG");
    EXPECT_EQ(map.Entries()[1].second, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(PuzzleStateManager::ToProgressText(map), u"CAT:-DOG:0,2");
    EXPECT_EQ(PuzzleStateManager::ToProgressText(PuzzleStateMap()), u"");
}

TEST(ProgressTextTest, TolerantForms) {
    struct Case {
        const char16_t* text;
        const char16_t* canonical;
    };
    // Each text is paired with the form the writer gives for it. The reader is more lenient than
    // the writer, so loading and saving again turns a loose text into the canonical one.
    const Case cases[] = {
        {u"CAT", u"CAT:"},           // no colon: found
        {u"CAT:", u"CAT:"},          // found
        {u"--CAT:--", u"CAT:"},      // empty pieces dropped
        {u"DOG:0,,2", u"DOG:0,2"},   // empty letter pieces dropped
        {u"DOG:1:2-CAT:", u"CAT:"},  // three parts: skipped, the rest counts
        {u"::CAT::", u"CAT:"},       // empty parts dropped
        {u"DOG:,", u"DOG:,"},        // a letter list with nothing in it, written so it reads back
        {u"", u""},
        {u"ŞEKER:4-İZMİR:", u"ŞEKER:4-İZMİR:"},
    };
    for (const Case& c : cases) {
        PuzzleStateMap map = PuzzleStateManager::ParseProgressText(c.text);
        EXPECT_EQ(PuzzleStateManager::ToProgressText(map), c.canonical) << Engine::Strings::ToUtf8(c.text);
        // What is written reads back with the same meaning.
        EXPECT_EQ(PuzzleStateManager::ParseProgressText(c.canonical), map) << Engine::Strings::ToUtf8(c.text);
    }
    // "DOG:," keeps a letter list, so DOG is not found.
    EXPECT_EQ(*PuzzleStateManager::ParseProgressText(u"DOG:,").Find(u"DOG"), std::vector<int32_t>{});
}

TEST(ProgressTextTest, LongProgressReadsInOnePassAndRefusesARepeatAtTheEnd) {
    // 100,000 found words: a linear search per word made this take seconds.
    std::u16string text;
    // Even numbers get ":0", a revealed first letter, and odd ones a bare ":", a found word. That
    // is why W4 below has the list {0} and W99999 has no list.
    for (int i = 0; i < 100000; ++i) {
        if (i > 0) text += u'-';
        text += Engine::Strings::ToUtf16("W" + std::to_string(i));
        text += i % 2 ? u":" : u":0";
    }
    PuzzleStateMap map = PuzzleStateManager::ParseProgressText(text);
    ASSERT_EQ(map.Count(), 100000u);
    EXPECT_EQ(map.Entries()[99999].first, u"W99999");
    EXPECT_EQ(*map.Find(u"W4"), std::vector<int32_t>{0});
    EXPECT_FALSE(map.Find(u"W99999")->has_value());
    EXPECT_EQ(PuzzleStateManager::ToProgressText(map), text);
    map.Set(u"W5", std::vector<int32_t>{1});  // keeps its place
    EXPECT_EQ(map.Entries()[5].second, std::vector<int32_t>{1});
    // W77 sits near the start of the text, so the repeat is noticed only if the new word is
    // checked against all the earlier ones. One repeat refuses the whole text instead of dropping
    // the extra entry.
    EXPECT_THROW(PuzzleStateManager::ParseProgressText(text + u"-W77:"), ProgressFormatError);
}

TEST(ProgressTextTest, MalformedTextThrows) {
    // In order: a position that is not a number, the same word twice, a repeat whose two entries
    // differ in form, a position past the end of DOG (its last is 2), and a number too large for
    // int32_t. In contrast to the tolerated forms above, these leave no partial map, because the
    // parser throws.
    for (const char16_t* text : {u"DOG:0,x", u"CAT:-CAT:", u"CAT-DOG:1-CAT:0", u"DOG:3", u"DOG:99999999999"}) {
        EXPECT_THROW(PuzzleStateManager::ParseProgressText(text), ProgressFormatError) << Engine::Strings::ToUtf8(text);
    }
}

TEST(DailyDateTest, WritesIsoAndReadsIsoAndTheOlderCultureForms) {
    Engine::DateTime date(2026, 3, 7);
    EXPECT_EQ(PuzzleStateManager::DailyDateText(date), "2026-03-07");
    // The older forms put the month first, so 03/07/2026 is 7 March. They count as the same day as
    // the ISO text.
    for (const char* same : {"2026-03-07", "03/07/2026", "03.07.2026", "03-07-2026", "03. 07. 2026"}) {
        EXPECT_TRUE(PuzzleStateManager::IsSameDailyDate(same, date)) << same;
    }
    // A near match is refused: day before month, another year, two different separators, missing
    // leading zeros, a trailing space or a missing separator. Progress stored under such a text
    // would not be resumed.
    for (const char* other : {"", "2026-03-08", "07/03/2026", "03/07/2025", "03/07.2026", "3/7/2026", "2026-3-7",
                              "03/07/2026 ", "0307/2026"}) {
        EXPECT_FALSE(PuzzleStateManager::IsSameDailyDate(other, date)) << other;
    }
}

class PuzzleStateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The preferences are reached through static calls and so are shared by the tests. They
        // are emptied here and again in TearDown, so that no key passes from one test to the next.
        PlayerPrefs::DeleteAll();
        meta_ = Engine::GameObject::Create("PuzzleMetaData")->AddComponent<PuzzleMetaData>();
        // The callback reads selectedDate_ at the moment it is called, so a test can change or
        // reset the date halfway through and the manager sees it on its next call.
        PuzzleMetaData::Services().selectedDailyDate = [this] { return selectedDate_; };
    }
    void TearDown() override { PlayerPrefs::DeleteAll(); }

    // The type held here decides which key the manager loads from and saves to, so tests call this
    // before their first load or save.
    void Play(PuzzleType type) { meta_->CurrentPuzzleType = type; }

    // As the first member it is constructed before the others and destroyed after them. It already
    // exists when SetUp creates the game object.
    Engine::World world_;
    Engine::ScopedLogCapture log_;
    // Does not own the component. The pointer is of use only while its game object lives, and one
    // test below destroys that object.
    PuzzleMetaData* meta_ = nullptr;
    std::optional<Engine::DateTime> selectedDate_ = Engine::DateTime(2026, 5, 1);
};

TEST_F(PuzzleStateManagerTest, ARegularLevelLeftAfterTwoWordsResumesWithThem) {
    Play(PuzzleType::RegularPuzzle);
    // Loads the stored progress into the shared map first. SetPuzzleState then adds to that map
    // and writes the whole of it back, which is why the text after the second word still holds the
    // first.
    PuzzleStateManager::GetPuzzleState();
    PuzzleStateManager::SetPuzzleState(Word(u"CAT"));
    PuzzleStateManager::SetPuzzleState(Word(u"DOG"));
    EXPECT_EQ(Stored(PuzzleStateManager::PUZZLE_STATE_PREF_KEY), "CAT:-DOG:");
    // A restart: the store is read from its file again and the map afresh.
    PlayerPrefs::Save();
    PlayerPrefs::ReloadForTests();
    // The map is static and would outlive the simulated restart. Without this the two words could
    // come from memory and the test would not show that they were read from the store.
    PuzzleStateManager::foundPuzzleWords().Clear();
    const PuzzleStateMap& map = PuzzleStateManager::GetPuzzleState();
    ASSERT_EQ(map.Count(), 2u);
    EXPECT_TRUE(map.Contains(u"CAT"));
    EXPECT_TRUE(map.Contains(u"DOG"));
    // The daily progress is separate.
    EXPECT_EQ(Stored(PuzzleStateManager::DAILY_PUZZLE_STATE_PREF_KEY), "");
}

TEST_F(PuzzleStateManagerTest, FindingAWordAfterRevealingOneOfItsLettersKeepsItsPlace) {
    Play(PuzzleType::RegularPuzzle);
    PuzzleStateManager::GetPuzzleState();
    // Records position 1 of DOG, which creates the entry "DOG:1" ahead of CAT.
    PuzzleStateManager::SetPuzzleState(Tile{{u"DOG"}, {1}});
    PuzzleStateManager::SetPuzzleState(Word(u"CAT"));
    EXPECT_EQ(Stored(PuzzleStateManager::PUZZLE_STATE_PREF_KEY), "DOG:1-CAT:");
    // Finding the word replaces its letter list with the found mark in the same entry. Removing
    // and adding it again would give "CAT:-DOG:".
    PuzzleStateManager::SetPuzzleState(Word(u"DOG"));
    EXPECT_EQ(Stored(PuzzleStateManager::PUZZLE_STATE_PREF_KEY), "DOG:-CAT:");
}

TEST_F(PuzzleStateManagerTest, LettersGoUnderTheTilesFirstWordInTheOrderRevealed) {
    Play(PuzzleType::RegularPuzzle);
    PuzzleStateManager::GetPuzzleState();
    // A letter shared by two words is stored under the first one only.
    Tile shared{{u"CAT", u"TOE"}, {2, 0}};
    // These two tiles go into the list below with position 2 ahead of position 0, so the stored
    // "2,0" shows that positions are kept in the order given and are not sorted.
    Tile emu0{{u"EMU"}, {0}};
    Tile emu2{{u"EMU"}, {2}};
    std::vector<const Tile*> several{&emu2, &emu0};
    PuzzleStateManager::SetPuzzleState(shared);
    PuzzleStateManager::SetPuzzleState(several);
    EXPECT_EQ(Stored(PuzzleStateManager::PUZZLE_STATE_PREF_KEY), "CAT:2-EMU:2,0");
    // Words completed by revealed letters are recorded found together.
    PuzzleStateManager::SetPuzzleState(std::vector<PuzzleWord>{Word(u"EMU"), Word(u"TOE")});
    // The found mark replaces EMU's letters in place and TOE is added at the end. CAT keeps its 2,
    // since finding TOE does not touch another word's entry.
    EXPECT_EQ(Stored(PuzzleStateManager::PUZZLE_STATE_PREF_KEY), "CAT:2-EMU:-TOE:");
}

TEST_F(PuzzleStateManagerTest, ALetterOfAFoundWordIsRefusedUnsaved) {
    Play(PuzzleType::RegularPuzzle);
    PuzzleStateManager::GetPuzzleState();
    PuzzleStateManager::SetPuzzleState(Word(u"CAT"));
    // Overwrites the store behind the manager's back. A save would replace this text with the
    // map's, so finding "marker" afterwards shows that nothing was written.
    PlayerPrefs::SetString(PuzzleStateManager::PUZZLE_STATE_PREF_KEY, "marker");
    PuzzleStateManager::SetPuzzleState(Tile{{u"CAT"}, {0}});
    EXPECT_EQ(Stored(PuzzleStateManager::PUZZLE_STATE_PREF_KEY), "marker");
    // A tile that belongs to no word has no entry to go under. It is refused in the same way, with
    // an error and without a save.
    PuzzleStateManager::SetPuzzleState(Tile{{}, {}});
    EXPECT_EQ(Stored(PuzzleStateManager::PUZZLE_STATE_PREF_KEY), "marker");
    EXPECT_EQ(ErrorCount(log_), 2u);
    // In a list the refused tile is left out and the others are saved.
    PuzzleStateManager::SetPuzzleState(std::vector<Tile>{{{u"CAT"}, {1}}, {{u"DOG"}, {0}}});
    // The text is built from the map in memory, where CAT is still found, and not from the
    // "marker" in the store. One accepted tile is enough to cause the save.
    EXPECT_EQ(Stored(PuzzleStateManager::PUZZLE_STATE_PREF_KEY), "CAT:-DOG:0");
}

TEST_F(PuzzleStateManagerTest, MalformedStoredProgressReadsAsNoneLogsOnceAndStays) {
    Play(PuzzleType::RegularPuzzle);
    for (const char* bad : {"DOG:0,x", "CAT:-CAT:"}) {
        // Starts each round with an empty log, so the count of one below belongs to this text
        // alone.
        log_.Sink().Clear();
        PlayerPrefs::SetString(PuzzleStateManager::PUZZLE_STATE_PREF_KEY, bad);
        // Puts a leftover word in memory. The failed read has to empty the map; if it merely
        // returned early, OLD would remain and be written out with the next save.
        PuzzleStateManager::foundPuzzleWords().Set(u"OLD", std::nullopt);
        EXPECT_TRUE(PuzzleStateManager::GetPuzzleState().Empty()) << bad;
        EXPECT_TRUE(PuzzleStateManager::foundPuzzleWords().Empty());
        EXPECT_EQ(ErrorCount(log_), 1u) << bad;
        // The stored text stays until the next save overwrites it.
        EXPECT_EQ(Stored(PuzzleStateManager::PUZZLE_STATE_PREF_KEY), bad);
    }
    // The save builds on the emptied map, so the bad text is replaced by CAT alone and nothing of
    // it is carried over.
    PuzzleStateManager::SetPuzzleState(Word(u"CAT"));
    EXPECT_EQ(Stored(PuzzleStateManager::PUZZLE_STATE_PREF_KEY), "CAT:");
}

TEST_F(PuzzleStateManagerTest, DailyProgressBelongsToItsDate) {
    Play(PuzzleType::DailyPuzzle);
    // The piece count is not handed to SetPuzzleState; the manager asks this service for it when
    // it saves daily progress.
    PuzzleStateManager::Services().collectedPuzzlePieces = [] { return 3; };
    PuzzleStateManager::GetPuzzleState();
    // A single daily save writes three values: the word text, the selected date and the piece
    // count. The regular key is not created.
    PuzzleStateManager::SetPuzzleState(Word(u"SUN"));
    EXPECT_EQ(Stored(PuzzleStateManager::DAILY_PUZZLE_STATE_PREF_KEY), "SUN:");
    EXPECT_EQ(Stored(PuzzleStateManager::DAILY_PUZZLE_STATE_DATETIME_PREF_KEY), "2026-05-01");
    EXPECT_EQ(PlayerPrefs::GetInt(PuzzleStateManager::PUZZLE_STATE_COLLECTED_PUZZLE_PIECES_PREF_KEY), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey(PuzzleStateManager::PUZZLE_STATE_PREF_KEY));

    EXPECT_EQ(PuzzleStateManager::GetPuzzleState().Count(), 1u);
    EXPECT_EQ(PuzzleStateManager::GetCollectedPuzzlePieces(), 3);

    // The stored date is still 2026-05-01, so moving the selection to 2 May makes the words read
    // as none and the pieces as 0. Progress from one day is not offered on another.
    selectedDate_ = Engine::DateTime(2026, 5, 2);
    EXPECT_TRUE(PuzzleStateManager::GetPuzzleState().Empty());
    EXPECT_EQ(PuzzleStateManager::GetCollectedPuzzlePieces(), 0);

    // With no date selected there is nothing to compare with the stored one, and that counts as no
    // match.
    selectedDate_.reset();
    EXPECT_TRUE(PuzzleStateManager::GetPuzzleState().Empty());
    EXPECT_EQ(PuzzleStateManager::GetCollectedPuzzlePieces(), 0);
}

TEST_F(PuzzleStateManagerTest, DailyProgressSavedInTheOlderCultureFormStillResumes) {
    Play(PuzzleType::DailyPuzzle);
    PlayerPrefs::SetString(PuzzleStateManager::DAILY_PUZZLE_STATE_PREF_KEY, "SUN:-MOON:1");
    // Month first, so this is 1 May 2026, the date the fixture selects.
    PlayerPrefs::SetString(PuzzleStateManager::DAILY_PUZZLE_STATE_DATETIME_PREF_KEY, "05.01.2026");
    PlayerPrefs::SetInt(PuzzleStateManager::PUZZLE_STATE_COLLECTED_PUZZLE_PIECES_PREF_KEY, 2);
    EXPECT_EQ(PuzzleStateManager::GetPuzzleState().Count(), 2u);
    EXPECT_EQ(PuzzleStateManager::GetCollectedPuzzlePieces(), 2);
    // The next save writes the fixed form.
    PuzzleStateManager::SetPuzzleState(Word(u"MOON"));
    EXPECT_EQ(Stored(PuzzleStateManager::DAILY_PUZZLE_STATE_DATETIME_PREF_KEY), "2026-05-01");
}

TEST_F(PuzzleStateManagerTest, AFailedDailyRestoreClearsTheDailyProgressNotTheRegular) {
    // The regular progress is stored before the daily reset so that the check further down can
    // show it survived.
    PlayerPrefs::SetString(PuzzleStateManager::PUZZLE_STATE_PREF_KEY, "CAT:");
    PlayerPrefs::SetString(PuzzleStateManager::DAILY_PUZZLE_STATE_PREF_KEY, "NOPE:");
    PlayerPrefs::SetString(PuzzleStateManager::DAILY_PUZZLE_STATE_DATETIME_PREF_KEY, "2026-05-01");
    PlayerPrefs::SetInt(PuzzleStateManager::PUZZLE_STATE_COLLECTED_PUZZLE_PIECES_PREF_KEY, 4);
    Play(PuzzleType::DailyPuzzle);
    PuzzleStateManager::GetPuzzleState();
    // The reset empties the daily words, both in memory and in the store, and sets the pieces to
    // 0. The date stays, which does no harm to a later load: an empty text reads as no words even
    // when the date matches.
    PuzzleStateManager::ResetPuzzleState(PuzzleType::DailyPuzzle);
    EXPECT_TRUE(PuzzleStateManager::foundPuzzleWords().Empty());
    EXPECT_EQ(Stored(PuzzleStateManager::DAILY_PUZZLE_STATE_PREF_KEY), "");
    EXPECT_EQ(PlayerPrefs::GetInt(PuzzleStateManager::PUZZLE_STATE_COLLECTED_PUZZLE_PIECES_PREF_KEY), 0);
    EXPECT_EQ(Stored(PuzzleStateManager::DAILY_PUZZLE_STATE_DATETIME_PREF_KEY), "2026-05-01");
    EXPECT_EQ(Stored(PuzzleStateManager::PUZZLE_STATE_PREF_KEY), "CAT:");
    // The reset saves at once and does not leave its changes waiting for a later Save.
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());

    // The daily type is still the current one here, so the argument, and not the current type,
    // chooses which progress is cleared.
    PuzzleStateManager::ResetPuzzleState(PuzzleType::RegularPuzzle);
    EXPECT_EQ(Stored(PuzzleStateManager::PUZZLE_STATE_PREF_KEY), "");
}

TEST_F(PuzzleStateManagerTest, ResetRegularPuzzleStateEmptiesAndFlushes) {
    Play(PuzzleType::RegularPuzzle);
    PuzzleStateManager::SetPuzzleState(Word(u"CAT"));
    PuzzleStateManager::ResetRegularPuzzleState();
    EXPECT_TRUE(PuzzleStateManager::foundPuzzleWords().Empty());
    EXPECT_EQ(Stored(PuzzleStateManager::PUZZLE_STATE_PREF_KEY), "");
    // The key is set to an empty text and not deleted. Code that asks HasKey cannot use it to tell
    // a reset level from one with progress; the text itself has to be looked at.
    EXPECT_TRUE(PlayerPrefs::HasKey(PuzzleStateManager::PUZZLE_STATE_PREF_KEY));
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
}

TEST_F(PuzzleStateManagerTest, FinishingADailyPuzzleClearsItsProgressAndSendsItsEvent) {
    Play(PuzzleType::DailyPuzzle);
    int resets = 0;
    // Counts the calls, because the extra word list has to be cleared exactly once for each
    // finished puzzle.
    PuzzleStateManager::Services().resetExtraWordList = [&resets] { ++resets; };
    PuzzleStateManager::Services().collectedPuzzlePieces = [] { return 5; };
    // This save stores "SUN:" and 5 pieces, so the empty text and the 0 checked below come from
    // the finish step and were not simply there from the start.
    PuzzleStateManager::SetPuzzleState(Word(u"SUN"));
    // Written directly, without the manager, to show that finishing a daily puzzle leaves the
    // regular level's progress alone.
    PlayerPrefs::SetString(PuzzleStateManager::PUZZLE_STATE_PREF_KEY, "CAT:");
    PuzzleStateManager::SetPuzzleStateAfterLevelFinish();
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(PuzzleStateManager::foundPuzzleWords().Empty());
    EXPECT_EQ(Stored(PuzzleStateManager::DAILY_PUZZLE_STATE_PREF_KEY), "");
    EXPECT_EQ(PlayerPrefs::GetInt(PuzzleStateManager::PUZZLE_STATE_COLLECTED_PUZZLE_PIECES_PREF_KEY), 0);
    EXPECT_EQ(Stored(PuzzleStateManager::DAILY_PUZZLE_STATE_DATETIME_PREF_KEY), "2026-05-01");
    EXPECT_EQ(Stored(PuzzleStateManager::PUZZLE_STATE_PREF_KEY), "CAT:");
    // The analytics SDK is not up in a test world: the event waits in the list.
    const auto& waiting = FirebaseEventController::ListWillSendFirebaseEvent();
    EXPECT_NE(std::find(waiting.begin(), waiting.end(), "c_dailypuzzle_solved"), waiting.end());
}

TEST_F(PuzzleStateManagerTest, FinishingARegularLevelStoresTheCounterAndTheScore) {
    // Both values have to be stored before the component is created, since it takes its index from
    // the store at that point; the assertion below checks that it did.
    PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 4);
    PlayerPrefs::SetInt(GameDataController::kScoreKey, 100);
    auto* gameData = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
    ASSERT_EQ(gameData->HighestPuzzleIndex, 4);
    Play(PuzzleType::RegularPuzzle);
    // The finish step takes the score from the current puzzle, so the holder needs one: CAT, ACT
    // and TACO give 3 + 3 + 4 = 10.
    meta_->currentPuzzle = std::make_shared<Puzzle>();
    meta_->currentPuzzle->puzzleWords = {Word(u"CAT"), Word(u"ACT"), Word(u"TACO")};
    std::vector<int32_t> reached;
    PuzzleStateManager::Services().sendAdjustReachEvent = [&reached](int32_t level) { reached.push_back(level); };
    PuzzleStateManager::Services().extraWordCount = [] { return 3; };
    PuzzleStateManager::SetPuzzleState(Word(u"CAT"));
    // Daily progress waiting beside the regular level has to come through the regular finish
    // unchanged.
    PlayerPrefs::SetString(PuzzleStateManager::DAILY_PUZZLE_STATE_PREF_KEY, "SUN:");

    PuzzleStateManager::SetPuzzleStateAfterLevelFinish();
    EXPECT_TRUE(PuzzleStateManager::foundPuzzleWords().Empty());
    EXPECT_EQ(Stored(PuzzleStateManager::PUZZLE_STATE_PREF_KEY), "");
    EXPECT_EQ(Stored(PuzzleStateManager::DAILY_PUZZLE_STATE_PREF_KEY), "SUN:");
    // Score 10 and 3 extra words add 13; the counter is stored one up; memory is unchanged.
    EXPECT_EQ(PlayerPrefs::GetInt(GameDataController::kScoreKey), 113);
    EXPECT_EQ(PlayerPrefs::GetInt(GameDataController::kHighestPuzzleIndexKey), 5);
    EXPECT_EQ(gameData->HighestPuzzleIndex, 4);
    // Starting from index 4, the store moves to 5 while the reported level is 6: one above the new
    // counter, two above the index still in memory. The event is sent once.
    EXPECT_EQ(reached, std::vector<int32_t>{6});
    EXPECT_EQ(ErrorCount(log_), 0u);
}

TEST_F(PuzzleStateManagerTest, WithoutTheCurrentPuzzleHolderNothingBreaks) {
    Engine::GameObject::Destroy(meta_->gameObject());
    // The step follows Destroy so that the holder is really gone when the manager looks for it in
    // the calls below.
    world_.Step();
    EXPECT_TRUE(PuzzleStateManager::GetPuzzleState().Empty());
    PuzzleStateManager::SetPuzzleState(Word(u"CAT"));
    PuzzleStateManager::SetPuzzleStateAfterLevelFinish();
    // Without a holder there is no puzzle type and so no key to choose. The word is not saved
    // under either type by default; SetUp emptied the store, so a key here could only come from
    // these calls.
    EXPECT_FALSE(PlayerPrefs::HasKey(PuzzleStateManager::PUZZLE_STATE_PREF_KEY));
    // Loading, recording and finishing make one error each. None of the three throws or fails
    // silently.
    EXPECT_EQ(ErrorCount(log_), 3u);
}

}  // namespace
