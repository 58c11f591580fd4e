/*
 * Draws the level menu and then the travel book at three screen sizes and saves a picture of each.
 * The checks are few: the frame's width, the colour of the top bar, that both files were written
 * and that the book is shown. The animations run first, and drawing is switched on just before the
 * step whose frame is kept.
 */
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "game/screens/level_menu/LevelMenuAdapter.h"
#include "game/screens/level_menu/LevelMenuCityController.h"
#include "game/screens/level_menu/LevelMenuManager.h"
#include "game/screens/travel_book/TravelBookMenuManager.h"
#include "tests/game/progression/ProgressionRig.h"
#include "tests/support/DrawingOnDemand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace ProgressionTest;


// The level menu with a finished city expanded above the current one, then the travel book
// opened on the current city; both frames are kept as build/<dir>/artifacts/level-menu-*.png
// and travel-book-*.png.
class LevelMenuScreenshotTest : public ProgressionRig,
                                public TestSupport::DrawingOnDemand,
                                public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The renderer stops before the rig takes down what it was drawing.
    void TearDown() override {
        StopRenderer();
        ProgressionRig::TearDown();
    }
};

TEST_P(LevelMenuScreenshotTest, TheMenuShowsItsCitiesAndTheBookItsPages) {
    const auto [width, height] = GetParam();
    // The size is set before the renderer starts and the screens are built, so layout and frame
    // agree on it.
    Engine::Screen::SetSize(width, height);
    ASSERT_TRUE(StartRenderer());

    // City 0 takes 40 of the 69 completed levels. The other 29 fill two sections of 12 in city 1
    // and put 5 in the third, so SectionButtons[2] is within reach below.
    SetCompletedLevels(40 + 12 * 2 + 5);  // city 1, its third section
    Engine::GameObject* object = Engine::GameObject::Create("LevelMenuManager");
    AddLevelMenuManager(object);
    auto* menu = object->GetComponent<LevelMenuManager>();
    AddTravelBookMenuManager(Engine::GameObject::Create("TravelBookMenuManager"));
    world->Step();
    menu->OpenScreen();
    Pass(0.6);
    LevelMenu::LevelMenuAdapter* adapter = menu->levelMenuAdapter.Get();
    adapter->GetItemViewsHolderIfVisible(0)->levelMenuCityController->ExpandCollapseButton->Press();
    Pass(0.5);
    // Brings the expanded city 0 to the top; the step after it lets the list settle before
    // drawing.
    adapter->ScrollTo(0, 0, 0);
    world->Step();
    renderer->enabled = true;
    world->Step();
    const Engine::PixelBuffer& menuFrame = software.Frame();
    ASSERT_EQ(menuFrame.width(), width);
    const std::string shape = std::to_string(width) + "x" + std::to_string(height);
    EXPECT_TRUE(renderer->SaveFrame((Artifacts() / ("level-menu-" + shape + ".png")).string()));
    // The top bar in the secondary colour, the first city's card below it.
    Engine::Rgba8 bar = menuFrame.At(width / 2, 2);
    // The tolerance of 30 accepts red from 62 to 122 and blue from 128 to 188, so small drawing
    // differences pass.
    EXPECT_NEAR(bar.r, 92, 30);
    EXPECT_NEAR(bar.b, 158, 30);

    renderer->enabled = false;
    adapter->GetItemViewsHolderIfVisible(1)->levelMenuCityController->SectionButtons[2]->Press();
    Pass(1.0);
    renderer->enabled = true;
    world->Step();
    EXPECT_TRUE(renderer->SaveFrame((Artifacts() / ("travel-book-" + shape + ".png")).string()));
    EXPECT_TRUE(TravelBook::TravelBookMenuManager::instance()->IsShown());
}

// The first two sizes share the 9:16 shape at different resolutions; the third is wider than it is
// high.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, LevelMenuScreenshotTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{360, 640}, std::pair{1024, 768}));

}  // namespace
