#include "engine/core/MadeAhead.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

namespace {

TEST(MadeAheadTest, TakenOnceByItsKeyInItsWorldAndLetGoByAnyOtherTake) {
    Engine::World world;
    Engine::MadeAhead<std::string> ahead;
    // Made on another thread, taken on this one.
    std::thread([&] { ahead.Put(world.Serial(), "de", "texts"); }).join();
    EXPECT_EQ(ahead.Take("de"), std::optional<std::string>("texts"));
    EXPECT_EQ(ahead.Take("de"), std::nullopt);  // once

    struct Case {
        uint64_t world;
        const char* key;
    };
    // Another key or another world's: not taken, and gone after the take.
    for (const Case& c : {Case{world.Serial(), "tr"}, Case{world.Serial() + 1, "de"}}) {
        ahead.Put(c.world, c.key, "stale");
        EXPECT_EQ(ahead.Take("de"), std::nullopt) << c.key << " " << c.world;
        // A later Put takes the place of an earlier one.
        ahead.Put(world.Serial(), "x", "y");
        ahead.Put(c.world, c.key, "stale");
        EXPECT_EQ(ahead.Take(c.key), c.world == world.Serial() ? std::optional<std::string>("stale") : std::nullopt);
    }
}

}  // namespace
