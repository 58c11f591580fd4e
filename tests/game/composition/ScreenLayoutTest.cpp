// The screens of the main scene as a player meets them, at a phone, a small phone and a tablet
// held upright and sideways: no two buttons a player can see overlap (the currency bar's included, so
// nothing lies under the bar), and each screen is kept as a frame under build/<dir>/artifacts/
// for a person to look at.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/board/level/GameManager.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/daily_tasks/DailyTaskButton.h"
#include "game/events/daily_tasks/DailyTaskController.h"
#include "game/events/daily_tasks/DailyTaskLocalInfoController.h"
#include "game/screens/daily_puzzle/DailyPuzzleScreenManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "game/screens/level_menu/LevelMenuManager.h"
#include "game/screens/profile/ProfileMenuCards.h"
#include "game/screens/profile/ProfileScreenManager.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/home/PlayButton.h"
#include "game/screens/settings/SettingsScreenManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/SeenScreens.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/support/Artifacts.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/Offline.h"
#include "tests/support/ScreenshotFonts.h"
#include "tests/support/VisibleButtons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using Manager::MainScreenManager;

using CompositionTest::Shape;
const Shape kShapes[] = {{720, 1280}, {360, 640}, {1536, 2048}, {1920, 1080}, {1280, 720}, {2048, 1536}};

class ScreenLayoutTest : public CompositionTest::WholeGameTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        const Shape s = GetParam();
        CompositionTest::StorePlayerPastTheDailyPuzzleOnItsDay();
        Engine::PlayerPrefs::Save();
        Engine::Screen::SetSize(s.width, s.height);
        ASSERT_TRUE(CompositionTest::StartAtHome(world));
        home = MainScreenManager::instance().Get();
        ASSERT_NE(home, nullptr);
    }
    // Checks the buttons on the screen now and keeps the frame as <name>-<w>x<h>.png.
    void Check(const std::string& name, float bannerBand = 0) {
        const Shape s = GetParam();
        const std::string file = name + "-" + CompositionTest::ShapeName(s);
        TestSupport::CheckLayoutAndKeepFrame(world, "layout-" + file, bannerBand);
    }

    Engine::World world;
    MainScreenManager* home = nullptr;
};

TEST_P(ScreenLayoutTest, NoButtonOverlapsAnotherOrTheBarsOnAnyScreen) {
    Check("home");

    home->settingsButton->Press();
    world.StepFor(1.0);
    Check("settings");
    ScreenManager::SettingsScreenManager::instance()->closeButton->Press();
    world.StepFor(1.0);

    home->profileButton->gameObject()->GetComponent<Engine::Button>()->Press();
    world.StepFor(1.5);
    ASSERT_TRUE(ProfileScreenManager::instance()->IsOpen());
    Check("profile");
    ProfileScreenManager::instance()->levelMenuTripButtonController->button->Press();
    world.StepFor(1.5);
    ASSERT_TRUE(LevelMenuManager::instance()->IsOpen());
    Check("level-menu");
    Manager::UIManager::instance()->OnBackPressed();
    world.StepFor(1.0);
    Manager::UIManager::instance()->OnBackPressed();
    world.StepFor(1.5);

    home->dailyPuzzleButton->Press();
    world.StepFor(1.5);
    auto* daily = ScreenManager::DailyPuzzleScreenManager::instance().Get();
    ASSERT_TRUE(daily->IsOpen());
    Check("daily-puzzle");
    Manager::UIManager::instance()->OnBackPressed();
    world.StepFor(1.5);

    // The daily tasks, with a step to walk and a gift to show on the last row.
    Engine::PlayerPrefs::SetInt(DailyTask::DailyTaskLocalInfoController::TUTORIAL_POPUP_LEVEL, 1);
    DailyTask::DailyTaskController* tasks = DailyTask::DailyTaskController::instance().Get();
    ASSERT_FALSE(tasks->todaysDailySubTasks.empty());
    tasks->todaysDailySubTasks.front()->SetTotalProgress(2);
    DailyTask::DailyTaskButton::Current()->mainScreenButton->Press();
    world.StepFor(2.5);
    Check("daily-tasks");
    Manager::UIManager::instance()->OnBackPressed();
    world.StepFor(1.5);

    home->playButton->playButton->Press();
    ASSERT_TRUE(world.StepUntil([] { return Manager::GameManager::instance()->IsLevelOpen(); }, 600));
    world.StepFor(3.0);
    Check("gameplay");
}

// The daily puzzle's pieces counter is no button, so the check above passes over it: in a daily
// level it must lie on the screen, clear of every button a player can see (the currency bar's
// coin and diamond buttons among them).
TEST_P(ScreenLayoutTest, TheDailyLevelsPiecesCounterLiesClearOfTheCurrencyBar) {
    home->dailyPuzzleButton->Press();
    world.StepFor(1.5);
    auto* daily = ScreenManager::DailyPuzzleScreenManager::instance().Get();
    ASSERT_TRUE(daily->IsOpen());
    daily->playButton->Press();
    auto* game = Manager::GameManager::instance().Get();
    ASSERT_TRUE(world.StepUntil([&] { return game->IsLevelOpen(); }, 600));
    world.StepFor(3.0);
    ASSERT_EQ(PuzzleMetaData::instance()->CurrentPuzzleType, PuzzleType::DailyPuzzle);

    Engine::RectTransform* counter = game->collectedPuzzlePiecesContainerRT.Get();
    ASSERT_NE(counter, nullptr);
    const auto c = counter->GetWorldCorners();
    const Engine::Rect rect{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)};
    const Engine::Rect screen{0, 0, static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
    EXPECT_TRUE(rect.xMin() >= screen.xMin() && rect.xMax() <= screen.xMax() && rect.yMin() >= screen.yMin() &&
                rect.yMax() <= screen.yMax())
        << "the pieces counter leaves the screen";
    for (const TestSupport::ShownButton& shown : TestSupport::VisibleButtons(world)) {
        const float w = std::min(rect.xMax(), shown.rect.xMax()) - std::max(rect.xMin(), shown.rect.xMin());
        const float h = std::min(rect.yMax(), shown.rect.yMax()) - std::max(rect.yMin(), shown.rect.yMin());
        EXPECT_FALSE(w > 2 && h > 2) << "the pieces counter lies over " << TestSupport::PathOf(shown.button->gameObject());
    }
    Check("daily-level");
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, ScreenLayoutTest, ::testing::ValuesIn(kShapes),
                         CompositionTest::ShapeCaseName);

}  // namespace
