// The section transition: where the next cover comes from, the show for the same or the next
// city, and the hand-over to the next level with the counters reloaded from storage and the
// back key on again.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/GameManager.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/screens/level_end/SectionTransitionScreenManager.h"
#include "game/screens/settings/GameplaySettingsScreenManager.h"
#include "game/screens/travel_book/TransitionTravelBookController.h"
#include "platform/ui/Book.h"

#include <gtest/gtest.h>

namespace {

using ScreenManager::SectionTransitionScreenManager;
using Phase = SectionTransitionScreenManager::Phase;

// The arguments count from 0 and the names from 1, so the next section's number is section + 2:
// completed section 1 of city 0 leads to city_1_section_3. After section 5 the city moves on and
// the section starts again at 1, as {0, 5} gives city_2_section_1. In this table the cover is not
// remote for sections 2 and 3 of city 1 and remote for the other rows.
TEST(SectionTransitionCover, TheNextCoverIsTheGamesOwnOnlyForTheFirstCitysFirstSections) {
    struct Case {
        int city, section;  // the completed one, 0-based
        const char* name;
        bool remote, sameCity;
    };
    const Case cases[] = {
        {0, 0, "city_1_section_2", false, true},
        {0, 1, "city_1_section_3", false, true},
        {0, 2, "city_1_section_4", true, true},
        {0, 4, "city_1_section_6", true, true},
        {0, 5, "city_2_section_1", true, false},  // the city's sixth section: on to the next city
        {1, 0, "city_2_section_2", true, true},
        {2, 5, "city_4_section_1", true, false},
    };
    for (const Case& c : cases) {
        const auto next = SectionTransitionScreenManager::NextCoverOf(c.city, c.section);
        EXPECT_EQ(next.name, c.name);
        EXPECT_EQ(next.remote, c.remote) << c.name;
        EXPECT_EQ(next.sameCity, c.sameCity) << c.name;
    }
}

// Builds the managers the transition works with in a fresh world. The members are constructed
// before SetUp runs, so the world already exists when SetUp creates the first object.
class SectionTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stored counters outlive a single test, so they are wiped before a manager can read
        // them.
        Engine::PlayerPrefs::DeleteAll();
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>()->language = "en";
        Manager::AddUIManager(Engine::GameObject::Create("UIManager"));
        ui = Manager::UIManager::instance().Get();
        game = Engine::GameObject::Create("GameManager")->AddComponent<Manager::GameManager>();
        ScreenManager::AddSectionTransitionScreenManager(Engine::GameObject::Create("SectionTransitionScreenManager"));
        screen = SectionTransitionScreenManager::instance().Get();
        // The new components get two frames before a test calls into them.
        world.StepFrames(2);
    }
    // The level end of the level with this index: the stored counters already raised.
    void EndLevel(int index, int scoreBefore, int scoreAfter) {
        // Memory keeps the completed level and the old score while storage is one step ahead.
        // EndLevel(7, 400, 460) leaves 7 and 400 in data but 8 and 460 in the prefs, and the tests
        // watch for the moment when the screen closes that gap.
        data->HighestPuzzleIndex = index;
        data->Score = scoreBefore;
        Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, index + 1);
        Engine::PlayerPrefs::SetInt(GameDataController::kScoreKey, scoreAfter);
    }

    Engine::World world;
    Engine::ScopedLogCapture log;
    GameDataController* data = nullptr;
    Manager::UIManager* ui = nullptr;
    Manager::GameManager* game = nullptr;
    SectionTransitionScreenManager* screen = nullptr;
};

// Walks the whole path within one city: fetch the cover, open, wait for the page, press, grow the
// cover back, start the level, hide. The checks depend on this order, since each block reads the
// state the one before it left behind.
TEST_F(SectionTransitionTest, TurningThePageStartsTheNextLevelWithTheStoredCounters) {
    // Index 7 ends the first city's second section (sections of 4 levels).
    EndLevel(7, 400, 460);
    // Index 7 is section 1 of city 0, whose next cover is not remote, so the task is already
    // complete when it returns and no frame has to pass.
    Engine::Task<void> fetch = screen->StartDownloadBackgroundSprites();
    EXPECT_TRUE(fetch.IsCompleted());
    EXPECT_EQ(screen->SecondPageSectionCoverSprite, std::optional<std::string>("Backgrounds/city_1_section_3"));

    screen->OpenScreen();
    EXPECT_EQ(screen->CurrentPhase(), Phase::Opening);
    world.StepFor(0.6);
    EXPECT_EQ(screen->_canvas->sortingOrder, GameConstants::SectionTransitionScreenCanvasOrder);
    EXPECT_TRUE(screen->IsSameCityShow());
    EXPECT_FALSE(screen->stamp->gameObject()->ActiveSelf());
    auto* book = screen->bookController.Get();
    EXPECT_EQ(book->SecondCitySectionBackgroundImage->sprite, "Backgrounds/city_1_section_3");
    EXPECT_FALSE(screen->IsNextSectionButtonShown());
    // The limit makes a show that never reaches the page fail here instead of stepping forever.
    // The button was still hidden at 0.6 s and must be shown once this phase is reached.
    ASSERT_TRUE(world.StepUntil([&] { return screen->CurrentPhase() == Phase::WaitingForPage; }, 600));
    EXPECT_TRUE(screen->IsNextSectionButtonShown());
    EXPECT_EQ(book->FirstCitySectionDescriptionText->GetText(), screen->Description());
    // The gameplay background has flown onto the first page (not the book's spine) and faded.
    EXPECT_FLOAT_EQ(screen->SectionCoverImage->color.a, 0);
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre whatever the pivot.
    // World corners are used because the local positions of rects under different parents can't be
    // compared.
    const auto middle = [](Engine::RectTransform* rect) {
        const auto corners = rect->GetWorldCorners();
        return Engine::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    };
    auto* pictureRect = static_cast<Engine::RectTransform*>(book->FirstCitySectionBackgroundImage->transform());
    // The page is the parent of the picture's rect, so the cover is measured against the page's
    // centre and not against the picture.
    const Engine::Vector2 page = middle(pictureRect->ParentRectTransform());
    const Engine::Vector2 cover = middle(static_cast<Engine::RectTransform*>(screen->SectionCoverImage->transform()));
    EXPECT_NEAR(cover.x, page.x, 1);
    EXPECT_NEAR(cover.y, page.y, 1);
    EXPECT_EQ(book->book->CurrentPaper(), 1);
    // Until the page is turned the counters hold the completed level and the back key is off.
    EXPECT_EQ(data->HighestPuzzleIndex, 7);
    EXPECT_EQ(data->Score, 400);
    EXPECT_TRUE(ui->IsBackButtonDisabled());
    // Read before the press, so that exactly one new level start shows up as token + 1.
    const int token = game->LevelToken();

    // The first press goes through the button, the second straight to its handler, so the handler
    // itself has to ignore the repeat. A repeat that got through could show up below as a second
    // level start or a second turned page.
    book->FirstCityNextSectionButton->Press();
    book->OnClickFirstCityNextSectionButton();  // a second press does nothing
    EXPECT_EQ(screen->CurrentPhase(), Phase::Returning);
    EXPECT_FALSE(screen->IsNextSectionButtonShown());
    // The two waits bracket the hand-over: 1.9 s after the press the old level still stands, and
    // by 2.3 s the next one has started. Changing the length of the return animation means
    // changing both waits.
    world.StepFor(1.9);
    EXPECT_EQ(game->LevelToken(), token);  // the cover is still growing back
    world.StepFor(0.4);
    EXPECT_EQ(game->LevelToken(), token + 1);
    // These are the values EndLevel put in storage, 8 and 460, which data did not hold until the
    // page was turned.
    EXPECT_EQ(data->HighestPuzzleIndex, 8);
    EXPECT_EQ(data->Score, 460);
    EXPECT_FALSE(ui->IsBackButtonDisabled());
    // The image that faded out over the first page is used again: it now carries the next
    // section's cover at full opacity.
    EXPECT_EQ(screen->SectionCoverImage->sprite, "Backgrounds/city_1_section_3");
    EXPECT_FLOAT_EQ(screen->SectionCoverImage->color.a, 1);
    world.StepFor(0.5);
    EXPECT_EQ(screen->CurrentPhase(), Phase::Hidden);
    EXPECT_EQ(book->book->CurrentPaper(), 2);  // turned once
    EXPECT_FALSE(screen->menuTransform->gameObject()->ActiveSelf());
    EXPECT_EQ(screen->_canvas->sortingOrder, 0);
}

// The city has 2 sections of 4 levels and 4 of 8, 40 in all, so index 39 is its last level. The
// show is then for the next city and the stamp, inactive in the same-city show, is active. The
// screen is opened here without a call to StartDownloadBackgroundSprites first.
TEST_F(SectionTransitionTest, TheLastSectionOfACityShowsItsStamp) {
    // Index 39 ends the first city's sixth section (8-level sections from index 8).
    EndLevel(39, 900, 950);
    screen->OpenScreen();
    ASSERT_TRUE(world.StepUntil([&] { return screen->CurrentPhase() == Phase::WaitingForPage; }, 600));
    EXPECT_FALSE(screen->IsSameCityShow());
    EXPECT_TRUE(screen->stamp->gameObject()->ActiveSelf());
    // By the time the page can be turned the stamp must stand at its full size.
    EXPECT_FLOAT_EQ(screen->stamp->transform()->localScale.x, 1);
}

TEST_F(SectionTransitionTest, AfterTheGamesLastLevelThePageLeadsHomeAndToTheGameOverScreen) {
    ScreenManager::AddGameOverScreenManager(Engine::GameObject::Create("GameOverScreenManager"));
    auto* gameOver = ScreenManager::GameOverScreenManager::instance().Get();
    auto& hooks = Manager::GameManager::Hooks();
    const auto openMainScreen = hooks.openMainScreen;
    bool home = false;
    // The flag records that the main screen was asked for, without opening it.
    hooks.openMainScreen = [&] { home = true; };
    world.StepFrames(2);
    // Levels count from 0, so this is the last index, and the stored index becomes the puzzle
    // count itself, one past the last level.
    EndLevel(PuzzleMetaData::kDefaultAllPuzzleCount - 1, 900, 950);
    screen->OpenScreen();
    ASSERT_TRUE(world.StepUntil([&] { return screen->CurrentPhase() == Phase::WaitingForPage; }, 600));
    const int token = game->LevelToken();
    screen->bookController->FirstCityNextSectionButton->Press();
    // This is shorter than the 1.9 s after which the first test still waits for its next level,
    // yet the screen must already be hidden.
    world.StepFor(1.6);
    hooks.openMainScreen = openMainScreen;
    EXPECT_TRUE(home);
    EXPECT_EQ(game->LevelToken(), token);  // no level is left to start
    EXPECT_EQ(screen->CurrentPhase(), Phase::Hidden);
    // The counters are reloaded from storage on this path too, although no level starts.
    EXPECT_EQ(data->Score, 950);
    EXPECT_FALSE(ui->IsBackButtonDisabled());
    EXPECT_TRUE(gameOver->canvasGroup->gameObject()->ActiveSelf());
    EXPECT_GT(gameOver->canvasGroup->alpha, 0.9f);
}

}  // namespace
