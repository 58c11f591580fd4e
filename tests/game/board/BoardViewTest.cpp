// The board's view: the grid, the plate and the formed word keep clear of the banner ad at the
// bottom on a phone and on a wide screen, and take the room back once ads are removed.

#include "tests/game/board/BoardTestSupport.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>

namespace {

using BoardTest::BoardFixture;

class BoardViewTest : public BoardFixture {
protected:
    void TearDown() override {
        GameDataController::Services().adsRemoved = nullptr;
        Engine::Screen::SetSize(1080, 1920);
        BoardFixture::TearDown();
    }
};

// The lowest edge of the board's areas, in canvas units above the screen's bottom.
float LowestEdge(const Board::BoardView& view) {
    const float canvasHeight = view.puzzleArea->ParentRectTransform()->Size().y;
    float lowest = canvasHeight;
    for (const Engine::RectTransform* area : {view.puzzleArea.Get(), view.plateArea.Get(), view.wordHolder.Get()}) {
        lowest = std::min(lowest, area->AnchorMin().y * canvasHeight + area->OffsetMin().y);
    }
    return lowest;
}

TEST_F(BoardViewTest, TheAreasStayAboveTheBannerUnlessAdsAreRemoved) {
    constexpr float kBanner = 160;  // the banner's height in canvas units
    bool adsRemoved = false;
    GameDataController::Services().adsRemoved = [&adsRemoved] { return adsRemoved; };
    const std::pair<int, int> shapes[] = {{1080, 1920}, {540, 960}, {1024, 768}, {360, 640}};
    for (auto [w, h] : shapes) {
        adsRemoved = false;
        Engine::Screen::SetSize(w, h);
        world.StepFrames(2);
        Board::BoardView* view = Board::BoardView::Current();
        ASSERT_NE(view, nullptr);
        EXPECT_GE(LowestEdge(*view), kBanner) << w << "x" << h << " with ads";

        adsRemoved = true;
        world.StepFrames(2);
        EXPECT_LT(LowestEdge(*view), kBanner) << w << "x" << h << " without ads";
    }
}

}  // namespace
