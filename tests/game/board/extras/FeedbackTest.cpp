// The dictionary button, the praise ribbon and the plate combo on a board played with the
// pointer: when each shows, what it hands on, and the rules that decide them.

#include "tests/game/board/BoardTestSupport.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpritePreload.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/ParticleSystem.h"
#include "game/board/WorldLabel.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/extras/ExtraWordButton.h"
#include "game/board/extras/ExtrasArt.h"
#include "game/board/extras/ExtrasServices.h"
#include "game/board/extras/MotivationAnimationController.h"
#include "game/board/extras/PlateComboController.h"
#include "game/core/localization/LocalizationManager.h"

namespace {

using Booster::DictionaryButton;
using Engine::PlayerPrefs;

class FeedbackTest : public BoardTest::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        dictionary = DictionaryButton::Current();
        praise = MotivationAnimationController::instance().Get();
        combo = PlateComboController::instance().Get();
        Board::ExtrasServices::Services().openTutorialForDictionary = [this](std::string text, float) {
            tutorials.push_back(text);
        };
        ASSERT_TRUE(ShowTheLevel(BoardTest::CatsPuzzle()));
    }
    float DictionaryY() const { return dictionary->rectTransform->AnchoredPosition().y; }

    DictionaryButton* dictionary = nullptr;
    MotivationAnimationController* praise = nullptr;
    PlateComboController* combo = nullptr;
    std::vector<std::string> tutorials;
};

class DictionaryButtonTest : public FeedbackTest {
protected:
    std::shared_ptr<WordMeaningsProviderBase> MeaningProvider() const override {
        return std::make_shared<WordMeaningsProviderBase>();
    }
};

TEST_F(DictionaryButtonTest, SlidesInAfterTheFirstFoundWordAndIsClickableOnlyOnceIn) {
    dictionary->Show();  // nothing found yet
    world.StepFor(0.6);
    EXPECT_NEAR(DictionaryY(), dictionary->hidePositionY, 0.01);
    SwipeWhenReady(u"ACT");
    world.StepFor(0.3);
    EXPECT_FALSE(dictionary->IsClickable());  // still sliding
    world.StepFor(0.3);
    EXPECT_NEAR(DictionaryY(), dictionary->showPositionY, 0.01);
    EXPECT_TRUE(dictionary->IsClickable());
    dictionary->Hide();
    EXPECT_FALSE(dictionary->IsClickable());  // at once, before the slide
}

TEST_F(DictionaryButtonTest, HandsTheFoundGridWordsFirstThenTheExtraWords) {
    SwipeWhenReady(u"CAT");  // an extra word first
    SwipeWhenReady(u"ACT");
    world.StepFor(1.0);
    EXPECT_EQ(DictionaryButton::WordsForDictionary(), (std::vector<std::u16string>{u"ACT", u"CAT"}));
    SwipeWhenReady(u"SAT");
    world.StepFor(1.0);
    EXPECT_EQ(DictionaryButton::WordsForDictionary(), (std::vector<std::u16string>{u"ACT", u"CAT", u"SAT"}));
    EXPECT_EQ(DictionaryButton::TapEventFor(Manager::MenuType::Gameplay), "c_dictionary_ingame");
    EXPECT_EQ(DictionaryButton::TapEventFor(Manager::MenuType::LevelEnd), "c_dictionary_levelend");
    EXPECT_EQ(DictionaryButton::TapEventFor(Manager::MenuType::MainMenu), std::nullopt);
}

TEST_F(DictionaryButtonTest, ItsTutorialComesOnceFromTheConfiguredLevelOn) {
    ASSERT_EQ(dictionary->TutorialIndex, 12);
    Puzzled(1).isFound = true;
    data->HighestPuzzleIndex = 11;
    dictionary->Show();
    world.StepFor(0.6);
    EXPECT_TRUE(tutorials.empty());
    data->HighestPuzzleIndex = 12;
    for (int i = 0; i < 2; ++i) {
        dictionary->Hide();
        world.StepFor(0.6);
        dictionary->Show();
        world.StepFor(0.6);
    }
    EXPECT_EQ(tutorials.size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt(DictionaryButton::FREE_BOOSTER_TUTORIAL_SHOWED_PREF_KEY, 0), 1);
}

TEST_F(FeedbackTest, WithoutWordMeaningsTheDictionaryButtonNeverComes) {
    SwipeWhenReady(u"ACT");
    world.StepFor(1.0);
    dictionary->Show();
    world.StepFor(1.0);
    EXPECT_NEAR(DictionaryY(), dictionary->hidePositionY, 0.01);
    EXPECT_FALSE(dictionary->IsClickable());
}

TEST(PraiseRulesTest, TheRulesAndTheCountOfUnpraisedWords) {
    Puzzle puzzle;
    puzzle.puzzleWords = {BoardTest::Word(u"CART", 0, 0, true), BoardTest::Word(u"ARC", 0, 1, false),
                          BoardTest::Word(u"CAR", 0, 2, false), BoardTest::Word(u"TAR", 0, 3, false),
                          BoardTest::Word(u"RAT", 0, 4, false, true), BoardTest::Word(u"ART", 0, 5, false),
                          BoardTest::Word(u"TRAC", 0, 6, false)};
    using P = MotivationAnimationController::Praise;
    struct Step {
        size_t word;
        P praise;
        int countAfter;
    } steps[] = {
        {1, P::None, 1},  {2, P::None, 2},  {3, P::None, 3},
        {5, P::Counted, 0},               // every fourth unpraised word
        {4, P::BonusWord, 0},             // a bonus word, and the count starts again
        {6, P::AsLongAsFirstWord, 0},     // four letters, as long as the first word
        {0, P::LevelComplete, 0},         // the last word
    };
    int count = 0;
    for (const Step& s : steps) {
        puzzle.puzzleWords[s.word].isFound = true;
        EXPECT_EQ(MotivationAnimationController::Decide(puzzle, puzzle.puzzleWords[s.word], count), s.praise) << s.word;
        EXPECT_EQ(count, s.countAfter) << s.word;
    }
    // Three letters as long as a three-letter first word: no length praise.
    Puzzle short3;
    short3.puzzleWords = {BoardTest::Word(u"CAT", 0, 0, true), BoardTest::Word(u"ACT", 0, 1, false),
                          BoardTest::Word(u"TAC", 0, 2, false)};
    short3.puzzleWords[1].isFound = true;
    int c = 0;
    EXPECT_EQ(MotivationAnimationController::Decide(short3, short3.puzzleWords[1], c), P::None);
}

TEST_F(FeedbackTest, APraiseWhileTheRibbonRunsStartsItAfreshAndItCloses) {
    praise->motivationWords = {"GREAT"};
    SwipeWhenReady(u"CATS");  // as long as the first word
    world.StepFor(0.5);
    ASSERT_TRUE(praise->IsBannerShowing());
    EXPECT_EQ(praise->BannersShown(), 1);
    EXPECT_EQ(praise->textMesh->text()->GetText(), "GREAT");
    SwipeWhenReady(u"ACT");  // the last word: praised while the first ribbon runs
    world.StepFor(0.5);
    EXPECT_EQ(praise->BannersShown(), 2);
    world.StepFor(0.5);
    EXPECT_TRUE(praise->IsBannerShowing());  // the second ribbon's own time, not the first's
    // The ribbon goes with its word: no empty ribbon is left once the word has faded.
    world.StepFor(0.4);
    EXPECT_FALSE(praise->IsBannerShowing());
    EXPECT_LT(praise->textMesh->Alpha(), 0.01f);
}

// A language switch drops the praise words, so the next ribbon reads the new language's list.
TEST_F(FeedbackTest, ALanguageSwitchDropsThePraiseWordsOfTheOldLanguage) {
    praise->motivationWords = {"GREAT"};
    Manager::LocalizationManager::LanguageChanged().Invoke("de");
    EXPECT_TRUE(praise->motivationWords.empty());
}


TEST(PraiseWordsTest, TheFirstListLoadedStaysAndNoWordsGiveTheFallback) {
    Engine::ScopedLogCapture log;
    std::vector<std::string> words;
    EXPECT_EQ(MotivationAnimationController::PickWord(words, ",,"), "AMAZING");
    EXPECT_TRUE(log.Contains("there are no praise words"));
    const std::string picked = MotivationAnimationController::PickWord(words, "SUPER,,GREAT");
    EXPECT_TRUE(picked == "SUPER" || picked == "GREAT");
    EXPECT_EQ(words, (std::vector<std::string>{"SUPER", "GREAT"}));
    // Another language's list later: the words loaded first stay.
    MotivationAnimationController::PickWord(words, "HARIKA");
    EXPECT_EQ(words.size(), 2u);
}

TEST_F(FeedbackTest, TheComboStartsAtTheSecondWordStepsUpAtTheThirdAndBreaksOnARejectedWord) {
    using E = PlateComboController::Effect;
    struct Step {
        std::u16string word;
        E effect;
        int count;
    } steps[] = {
        {u"ACT", E::None, 1},
        {u"XQZ", E::None, 0},   // a rejected word after one: no break
        {u"CAT", E::None, 0},   // an extra word neither raises nor breaks it
        {u"ACT", E::None, 0},   // nor does a repeat
    };
    for (const Step& s : steps) {
        if (s.word == u"XQZ") {
            combo->SetCombo(false);  // the plate holds no such letters: what the judging does
        } else {
            SwipeWhenReady(s.word);
        }
        EXPECT_EQ(combo->ComboCount, s.count);
    }
    // A run of found words, then a rejected one.
    combo->ResetCombo();
    const std::pair<bool, E> run[] = {{true, E::None}, {true, E::Start}, {true, E::StepUp}, {true, E::None}, {false, E::Break}};
    for (auto [found, effect] : run) {
        combo->SetCombo(found);
        EXPECT_EQ(combo->LastEffect(), effect);
    }
    EXPECT_EQ(combo->ComboCount, 0);
    EXPECT_TRUE(combo->ComboBreak->isPlaying());
    EXPECT_FALSE(combo->ComboStep2Parent->isPlaying());
}

// The halo's picture is slow to read: it is asked for, to be read ahead and kept, at the first
// word of a run, a word before the combo first shows it.
TEST_F(FeedbackTest, TheHaloIsReadAheadAtTheFirstWordOfARun) {
    std::vector<std::pair<std::string, bool>> asked;
    Engine::SpritePreload::AddHandler(&asked, [&](std::string_view sprite, bool hold) { asked.emplace_back(sprite, hold); });
    combo->ResetCombo();
    combo->SetCombo(true);
    const std::vector<std::pair<std::string, bool>> atFirst = asked;
    combo->SetCombo(true);
    Engine::SpritePreload::RemoveHandler(&asked);
    EXPECT_EQ(combo->LastEffect(), PlateComboController::Effect::Start);
    const std::pair<std::string, bool> held{Board::Extras::Art::ComboHalo, true};
    EXPECT_NE(std::find(atFirst.begin(), atFirst.end(), held), atFirst.end()) << "asked at the first word, held";
}

TEST_F(FeedbackTest, TheComboEffectsAreSizedToThePlate) {
    const float p = plate->plateSize.x;
    ASSERT_GT(p, 0);
    combo->AdjustComboMetrics();
    EXPECT_FLOAT_EQ(combo->ComboStep1->shape.radius, p * 0.5f);
    EXPECT_FLOAT_EQ(combo->ComboStep2Parent->shape.radius, p * 0.5f * 1.15f);
    EXPECT_FLOAT_EQ(combo->ComboStepUpParent->main.startSize.constant(), p * 2);
    EXPECT_FLOAT_EQ(combo->ComboStepStartParent->main.startSize.constant(), p * 2 * 0.8f);
}

}  // namespace
