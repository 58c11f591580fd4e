/*
 * Drives a scrolling list that keeps views only for the rows in sight, through an adapter that
 * makes text rows and counts them. The fixture puts the list in a 1000 x 1000 viewport and fills
 * it with numbered rows; the tests then scroll, resize, insert and remove, and read back offsets,
 * sizes and bound text. The last test covers the size animation alone, without a list.
 */
#include "engine/ui/RecyclingListView.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace UiTest;

// The text last bound to this row, kept so that tests can tell which data a reused view shows.
struct RowViews : Engine::RecyclingListView::ViewsHolder {
    std::string shown;
};

// Rows of text; records every view made and every binding.
class Rows : public Engine::RecyclingListAdapter<std::string, RowViews> {
public:
    // Counts views created, not rows shown; a reused view does not raise it.
    int made = 0;
    std::vector<int> bound;

protected:
    std::unique_ptr<RowViews> CreateItemViews(int) override {
        ++made;
        auto views = std::make_unique<RowViews>();
        // The root hangs under the list's content and needs a RectTransform, since tests read the
        // row's position and size from it.
        views->root = Engine::GameObject::CreateWith<Engine::RectTransform>("Row", Content()->gameObject());
        return views;
    }
    // Runs for new and reused views alike; the item index is already set and selects the data.
    void UpdateItemViews(RowViews& views) override {
        views.shown = Data[views.itemIndex];
        bound.push_back(views.itemIndex);
    }
};

class RecyclingListViewTest : public UiFixture {
protected:
    void SetUp() override {
        // A 1000 x 1000 viewport; rows of 100 units by default.
        Engine::GameObject* object = Place("List", canvasObject, 0, 0, 1000, 1000);
        list = object->AddComponent<Rows>();
        // Set before the first step, so that the list starts up with rows of 100.
        list->defaultItemSize = 100;
        world.Step();
    }
    void Fill(int count) {
        std::vector<std::string> items;
        for (int i = 0; i < count; ++i) items.push_back("row " + std::to_string(i));
        list->ResetItems(items);
        world.Step();
    }
    // Asks for each index in turn, so the result is ascending; an item out of sight has no holder
    // and is left out.
    std::vector<int> Visible() const {
        std::vector<int> out;
        for (int i = 0; i < list->ItemCount(); ++i) {
            if (list->GetItemViewsHolderIfVisible(i)) out.push_back(i);
        }
        return out;
    }
    Rows* list = nullptr;
};

TEST_F(RecyclingListViewTest, MakesViewsOnlyForTheItemsInSightAndReusesThemWhileScrolling) {
    ASSERT_TRUE(list->IsInitialized());
    Fill(1000);
    // Exactly 1000 / 100 = 10 rows fit; row 10 starts on the viewport's lower edge and gets no
    // view.
    EXPECT_EQ(list->made, 10);
    EXPECT_EQ(Visible(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FLOAT_EQ(list->ContentSize(), 100000);

    list->SetScrollOffset(50'050);  // rows 500 to 510 are in sight, 500 and 510 in part
    world.Step();
    EXPECT_EQ(Visible().front(), 500);
    EXPECT_EQ(Visible().back(), 510);
    EXPECT_EQ(list->GetItemViewsHolderIfVisible(505)->shown, "row 505");
    EXPECT_EQ(list->made, 11);  // one more for the row cut at each edge; the rest were reused
    // Content grows downwards, so row 505, starting at 505 x 100, has a negative y.
    EXPECT_FLOAT_EQ(list->GetItemViewsHolderIfVisible(505)->Rect()->AnchoredPosition().y, -50'500);
}

TEST_F(RecyclingListViewTest, AResizedItemKeepsItsTopEdgeAndPushesTheItemsBelow) {
    Fill(20);
    list->SetScrollOffset(250);
    // Row 3 grows from 300..400 to 300..800, which adds 400 to the content's 2000. No step
    // follows, so the new layout must be in place when the call returns.
    list->RequestChangeItemSize(3, 500);
    EXPECT_FLOAT_EQ(list->ItemStart(3), 300);
    EXPECT_FLOAT_EQ(list->ItemStart(4), 800);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 250);
    EXPECT_FLOAT_EQ(list->ContentSize(), 2400);
    EXPECT_FLOAT_EQ(list->GetItemViewsHolderIfVisible(3)->Rect()->SizeDelta().y, 500);
    EXPECT_EQ(Visible(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));  // row 9 starts at 1300, below the view
}

TEST_F(RecyclingListViewTest, ScrollToCentresTheItemWithinTheContentsRange) {
    Fill(50);
    struct Case {
        int item;
        float expectedOffset;
    } cases[] = {
        {20, 2050 - 500},  // the middle of row 20 at the middle of the viewport
        {0, 0},            // the top cannot scroll above 0
        {49, 4000},        // nor the bottom past the last row
    };
    // The highest offset is 50 x 100 - 1000 = 4000. Centring row 49 would need 4950 - 500 = 4450
    // and row 0 would need 50 - 500 = -450, so both are clamped.
    for (const Case& c : cases) {
        list->ScrollTo(c.item);
        EXPECT_FLOAT_EQ(list->ScrollOffset(), c.expectedOffset) << "item " << c.item;
        EXPECT_TRUE(list->IsItemVisible(c.item));
    }
}

TEST_F(RecyclingListViewTest, NewDataRebindsEveryViewAndListEditsKeepDataAndSizesTogether) {
    Fill(5);
    // The size belongs to the item, not to the index: it must follow "row 1" to index 2 after the
    // insertion and to index 0 after the removal.
    list->RequestChangeItemSize(1, 300);
    list->InsertItems(0, {"new"});
    world.Step();
    ASSERT_EQ(list->ItemCount(), 6);
    EXPECT_EQ(list->GetItemViewsHolderIfVisible(0)->shown, "new");
    EXPECT_FLOAT_EQ(list->ItemSize(2), 300);  // the resized row moved down with its data
    // Takes out two items from index 0, "new" and "row 0".
    list->RemoveItems(0, 2);
    world.Step();
    EXPECT_EQ(list->GetItemViewsHolderIfVisible(0)->shown, "row 1");
    EXPECT_FLOAT_EQ(list->ItemSize(0), 300);
    // A reset drops the sizes as well: index 0 goes back from 300 to the default 100.
    list->ResetItems(std::vector<std::string>{"a"});
    world.Step();
    EXPECT_EQ(Visible(), (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(list->ItemSize(0), 100);
}

TEST(ItemSizeAnimationTest, SlowsOutTowardsItsTargetAndCanBeFinishedAtOnce) {
    Engine::ItemSizeAnimation expand(2, 0, 1, 0.35f);
    // Half of the 0.35 duration gives 1 - (1 - 0.5)^3 = 0.875.
    expand.Advance(0.175f);
    EXPECT_NEAR(expand.currentAmount, 0.875f, 1e-5);  // past half-way at half the time
    EXPECT_FALSE(expand.done);
    // The total of 0.375 overshoots the duration; the amount must stop at the target.
    expand.Advance(0.2f);
    EXPECT_TRUE(expand.done);
    EXPECT_FLOAT_EQ(expand.currentAmount, 1);

    Engine::ItemSizeAnimation collapse(2, 1, 0, 0.35f);
    collapse.Advance(0.1f);
    // Finishing jumps to the animation's own target, here 0, from wherever it stood.
    collapse.ForceFinish();
    EXPECT_TRUE(collapse.done);
    EXPECT_FLOAT_EQ(collapse.currentAmount, 0);
}

}  // namespace
