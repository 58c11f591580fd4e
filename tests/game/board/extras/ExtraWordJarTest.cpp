// The jar on the board: extra words swiped on the plate fly into it and fill its ring, its
// first word brings it out with its tutorial, the stored list is read back safely, and the
// gift screen's cycle pays each gift what it needed, with the screen giving the board back.

#include "tests/game/board/BoardTestSupport.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/board/extras/ExtraWordButton.h"
#include "game/board/extras/ExtraWordsScreenManager.h"
#include "game/board/extras/ExtrasServices.h"

namespace {

using Booster::ExtraWordButton;
using ScreenManager::ExtraWordsScreenManager;
using Engine::PlayerPrefs;

class JarTest : public BoardTest::BoardFixture {
protected:
    std::string WordList() const override { return "ACT\nACTS\nCAT\nCATS\nSAT\nTAS\nCAST\nSCAT\nTACS"; }
    void SetUp() override {
        BoardFixture::SetUp();
        jar = ExtraWordButton::instance().Get();
        screen = ExtraWordsScreenManager::instance().Get();
        auto& extras = Board::ExtrasServices::Services();
        extras.animateForExtraWordsGiftBox = [this](int coins, Engine::Vector3) { paid.push_back(coins); };
        extras.openTutorialForButton = [this](Engine::RectTransform*, std::string text, float) { tutorials.push_back(text); };
        data->HighestPuzzleIndex = 3;
        ASSERT_TRUE(ShowTheLevel(BoardTest::CatsPuzzle()));
    }
    float JarX() const { return jar->rectTransform->AnchoredPosition().x; }

    ExtraWordButton* jar = nullptr;
    ExtraWordsScreenManager* screen = nullptr;
    std::vector<int> paid;
    std::vector<std::string> tutorials;
};

TEST_F(JarTest, TheFirstExtraWordBringsTheJarOutIsStoredAtOnceAndFliesIn) {
    ASSERT_NEAR(JarX(), jar->hidePosition, 0.01);
    SwipeWhenReady(u"CAT");
    // Out at once for its first word; stored with its ring step while it is still in the air.
    EXPECT_NEAR(JarX(), jar->showPosition, 0.01);
    EXPECT_EQ(jar->FlightsInProgress(), 1);
    EXPECT_EQ(jar->extraWords, std::vector<std::u16string>{u"CAT"});
    EXPECT_EQ(jar->sliderValue, 1);
    EXPECT_EQ(PlayerPrefs::GetString(ExtraWordButton::EXTRA_WORD_LIST_PLAYER_PREF_KEY, ""), "CAT");
    EXPECT_EQ(PlayerPrefs::GetInt(ExtraWordButton::EXTRA_WORD_SLIDER_VALUE_PLAYER_PREF_KEY, 0), 1);
    // The ring shows the step when the word lands.
    EXPECT_FLOAT_EQ(jar->sliderImage->fillAmount, 0.0f);
    world.StepFor(0.3);
    // Forming it again while it flies is a repeat: the jar pulses, nothing more flies.
    const int pulses = jar->PulseCount();
    SwipeWhenReady(u"CAT");
    EXPECT_EQ(jar->PulseCount(), pulses + 1);
    world.StepFor(0.7);
    EXPECT_EQ(jar->FlightsInProgress(), 0);
    EXPECT_EQ(jar->extraWords, std::vector<std::u16string>{u"CAT"});
    EXPECT_EQ(jar->sliderValue, 1);
    EXPECT_FLOAT_EQ(jar->sliderImage->fillAmount, 0.2f);
    // 0.6 s after the first word: the tutorial, once per installation.
    ASSERT_EQ(tutorials.size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt(ExtraWordButton::CLICK_EXTRA_TUTORIAL_SHOWED_PREF_KEY, 0), 1);
    SwipeWhenReady(u"SAT");
    world.StepFor(1.0);
    EXPECT_EQ(tutorials.size(), 1u);
    EXPECT_EQ(jar->extraWords, (std::vector<std::u16string>{u"CAT", u"SAT"}));
}

// A word still flying when the level's last grid word completes the level belongs to that
// level: the completion clears it with the level's list, and it never reaches the next one.
TEST_F(JarTest, AWordInFlightWhenTheLevelCompletesStaysOutOfTheNextLevelsJar) {
    PlayerPrefs::SetInt(ExtraWordButton::CLICK_EXTRA_TUTORIAL_SHOWED_PREF_KEY, 1);
    jar->InitForLevel();
    SwipeWhenReady(u"SAT");
    ASSERT_EQ(jar->FlightsInProgress(), 1);
    world.StepFor(0.3);
    // The level's completion, as its last word makes it, while SAT is still in the air.
    ASSERT_EQ(jar->FlightsInProgress(), 1);
    PuzzleStateManager::SetPuzzleStateAfterLevelFinish();
    world.StepFor(1.0);
    EXPECT_EQ(jar->FlightsInProgress(), 0);
    // The level end still counts it; the store holds no word for the next level.
    EXPECT_EQ(jar->extraWords, std::vector<std::u16string>{u"SAT"});
    EXPECT_EQ(PlayerPrefs::GetString(ExtraWordButton::EXTRA_WORD_LIST_PLAYER_PREF_KEY, "?"), "");
    EXPECT_EQ(PlayerPrefs::GetInt(ExtraWordButton::EXTRA_WORD_SLIDER_VALUE_PLAYER_PREF_KEY, 0), 1);
    jar->InitForLevel();
    EXPECT_TRUE(jar->extraWords.empty());
}

TEST_F(JarTest, OnTheFirstLevelOnlyItsFirstWordBringsTheJarOut) {
    data->HighestPuzzleIndex = 0;
    PlayerPrefs::SetInt(ExtraWordButton::CLICK_EXTRA_TUTORIAL_SHOWED_PREF_KEY, 1);
    game->ShowGamePlayButtons(false);
    world.StepFor(0.5);
    EXPECT_NEAR(JarX(), jar->hidePosition, 0.01);
    data->HighestPuzzleIndex = 1;
    game->ShowGamePlayButtons(false);
    world.StepFor(0.5);
    EXPECT_NEAR(JarX(), jar->showPosition, 0.01);
}

TEST_F(JarTest, AStoredListKeepsOnlyWordsOfLetters) {
    struct Case {
        const char* stored;
        std::vector<std::u16string> words;
    } cases[] = {
        {"", {}},
        {"CAT,,SAT,", {u"CAT", u"SAT"}},
        {"CAT,<color=red>X</color>,SAT", {u"CAT", u"SAT"}},
        {"CAT,<link=\"A\">A</link>", {u"CAT"}},
        {"ÇAY,ДОМ,ねこ,A B", {u"ÇAY", u"ДОМ", u"ねこ"}},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetString(ExtraWordButton::EXTRA_WORD_LIST_PLAYER_PREF_KEY, c.stored);
        jar->InitForLevel();
        EXPECT_EQ(jar->extraWords, c.words) << c.stored;
    }
    EXPECT_EQ(ExtraWordsScreenManager::LinkText({u"CAT", u"SAT"}), "<link=\"CAT\">CAT</link>, <link=\"SAT\">SAT</link>");
}

TEST_F(JarTest, EachGiftPaysTheWordsItNeededAndTheNextNeedsFiveMoreUpTo25) {
    struct Gift {
        int words, paid, next;
    } gifts[] = {{5, 5, 10}, {10, 10, 15}, {15, 15, 20}, {20, 20, 25}, {25, 25, 25}, {25, 25, 25}};
    for (const Gift& g : gifts) {
        ASSERT_EQ(screen->GetExtraWordGiftWordCount(), g.words);
        jar->sliderValue = g.words;
        screen->OpenScreen(ExtraWordsScreenManager::OpenType::ByApplication);
        world.StepFor(0.8);
        ASSERT_TRUE(screen->AreCollectButtonsShown());
        EXPECT_FALSE(screen->IsRewardedButtonOffered());  // no rewarded ad is ready here
        EXPECT_EQ(swipe->collectingState, CollectingState::Blocked);
        screen->OnClickCollectButton();
        ASSERT_FALSE(paid.empty());
        EXPECT_EQ(paid.back(), g.paid);
        EXPECT_EQ(jar->sliderValue, 0);
        EXPECT_EQ(PlayerPrefs::GetInt(ExtraWordButton::EXTRA_WORD_SLIDER_VALUE_PLAYER_PREF_KEY, -1), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(ExtraWordsScreenManager::EXTRA_WORD_GIFT_WORD_COUNT_PLAYER_PREF_KEY, 0), g.next);
        EXPECT_TRUE(ui->IsInputBlocked());
        world.StepFor(ExtraWordsScreenManager::kCloseAfterGrant + 0.8);
        EXPECT_FALSE(screen->IsOpen());
        EXPECT_FALSE(ui->IsInputBlocked());
        EXPECT_EQ(swipe->collectingState, CollectingState::Released);
        EXPECT_TRUE(grid->IsClickEnabled());
    }
    EXPECT_EQ(paid.size(), 6u);
    EXPECT_EQ(ExtraWordsScreenManager::GiftPayment(5, true), 15);
}

TEST_F(JarTest, TheJarOpenedByHandShowsProgressAndWordsButNoButtonsUntilFull) {
    screen->ExtraWordGiftWordCount = 10;
    jar->sliderValue = 3;
    jar->extraWords = {u"CAT", u"SAT", u"TAS"};
    jar->OnClick();
    world.StepFor(0.8);
    ASSERT_TRUE(screen->IsOpen());
    EXPECT_EQ(screen->openType, ExtraWordsScreenManager::OpenType::ByUser);
    EXPECT_EQ(screen->sliderText->GetText(), "3/10");
    EXPECT_FALSE(screen->AreCollectButtonsShown());
    EXPECT_EQ(screen->extraWordText->GetText(), ExtraWordsScreenManager::LinkText(jar->extraWords));
    // The jar filling while it is open brings the screen up to date, with one back action.
    jar->sliderValue = 10;
    screen->OpenScreen(ExtraWordsScreenManager::OpenType::ByApplication);
    EXPECT_TRUE(screen->AreCollectButtonsShown());
    ui->OnBackPressed();
    world.StepFor(1.0);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_NE(ui->ActiveMenu(), Manager::MenuType::ExtraWordScreen);
    jar->sliderValue = 3;
    jar->OnClick();
    world.StepFor(0.8);
    // Closed without a gift: the board takes taps and swipes again, nothing was paid.
    screen->CloseScreen();
    world.StepFor(1.0);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(swipe->collectingState, CollectingState::Released);
}

TEST_F(JarTest, AFullJarClosedWithoutCollectingOpensAgainAtTheNextWord) {
    PlayerPrefs::SetInt(ExtraWordButton::CLICK_EXTRA_TUTORIAL_SHOWED_PREF_KEY, 1);
    jar->sliderValue = 4;
    SwipeWhenReady(u"CAT");
    world.StepFor(0.7);
    EXPECT_EQ(jar->sliderValue, 5);
    EXPECT_FALSE(screen->IsOpen());
    world.StepFor(1.0);
    ASSERT_TRUE(screen->IsOpen());
    screen->CloseScreen();
    world.StepFor(1.0);
    SwipeWhenReady(u"SAT");
    world.StepFor(1.8);
    EXPECT_EQ(jar->sliderValue, 5);  // kept full
    EXPECT_TRUE(screen->IsOpen());
}

class TabletJarTest : public JarTest {
protected:
    void SetUp() override {
        width_ = Engine::Screen::Width();
        height_ = Engine::Screen::Height();
        Engine::Screen::SetSize(1024, 768);
        JarTest::SetUp();
    }
    void TearDown() override {
        JarTest::TearDown();
        Engine::Screen::SetSize(width_, height_);
    }
    int width_ = 0, height_ = 0;
};

TEST_F(TabletJarTest, TheHiddenJarSitsTwiceAsFarOut) {
    ASSERT_TRUE(ui->isTablet());
    EXPECT_EQ(jar->hidePosition, -520);
    EXPECT_NEAR(JarX(), -520, 0.01);
}

}  // namespace
