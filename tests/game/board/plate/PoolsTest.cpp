// The board's pools: growth by five, the resets on the way in and out, and a double return
// refused instead of standing on the stack twice.

#include "tests/game/board/BoardTestSupport.h"

namespace {

using BoardTest::BoardFixture;

class PoolsTest : public BoardFixture {};

TEST_F(PoolsTest, TheTwelfthObjectOfAFreshPoolMakesFiveMore) {
    auto* pool = Pool::CollectableLetterPool::instance().Get();
    Engine::GameObject* object = pool->gameObject();
    EXPECT_EQ(pool->IdleCount(), 11u);
    std::vector<PlateLetter*> taken;
    for (int i = 0; i < 12; ++i) taken.push_back(pool->Get());
    EXPECT_EQ(pool->CreatedCount(), 16);
    EXPECT_EQ(pool->IdleCount(), 4u);
    for (PlateLetter* l : taken) {
        EXPECT_TRUE(l->gameObject()->ActiveSelf());
        EXPECT_EQ(l->gameObject()->Parent(), nullptr);
        EXPECT_EQ(l->transform()->localScale.x, 0);  // popped in by the plate
    }
    taken[0]->transform()->localScale = {1, 1, 1};
    EXPECT_TRUE(pool->Return(taken[0]));
    EXPECT_FALSE(taken[0]->gameObject()->ActiveSelf());
    EXPECT_EQ(taken[0]->transform()->localScale.x, 0);
    EXPECT_EQ(taken[0]->gameObject()->Parent(), object);
    // A second return is refused: the letter stands on the stack once.
    EXPECT_FALSE(pool->Return(taken[0]));
    EXPECT_EQ(pool->IdleCount(), 5u);
    EXPECT_TRUE(log.Contains("already in the pool", Engine::LogLevel::Error));
}

TEST_F(PoolsTest, TilesAreResetOnTheWayOutAndBack) {
    PuzzleTile2D* tile = tilePool->Get();
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->gameObject()->ActiveSelf());
    tile->Set(0, u"CAT", 0, 0, 1, 1, TileType::Bonus);
    tile->MarkAsReleasedForInitialShow();
    tile->DisableClick();
    EXPECT_TRUE(tilePool->Return(tile));
    EXPECT_FALSE(tile->gameObject()->ActiveSelf());
    EXPECT_TRUE(tile->puzzleWordStrings.empty());
    EXPECT_TRUE(tile->characterIndexes.empty());
    EXPECT_TRUE(tile->IsClickEnabled());
    EXPECT_FALSE(tile->IsLetterShown());
    // A found tile keeps its type until the next Set; its item stays only while it rests.
    EXPECT_EQ(tile->state, PuzzleTileState::NotFound);
}

TEST_F(PoolsTest, FlyingLettersComeOutInactiveAtScaleOne) {
    auto* pool = Pool::AnimatedLetterPool::instance().Get();
    AnimatedLetter* letter = pool->Get();
    ASSERT_NE(letter, nullptr);
    EXPECT_FALSE(letter->gameObject()->ActiveSelf());
    EXPECT_EQ(letter->transform()->localScale.x, 1);
    EXPECT_TRUE(pool->Return(letter));
    EXPECT_FALSE(pool->Return(letter));
}

}  // namespace
