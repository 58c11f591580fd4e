#include "engine/core/Log.h"
#include "platform/net/BoundedInbox.h"

#include <gtest/gtest.h>

#include <string>

using Platform::Net::BoundedInbox;

namespace {

size_t Warnings(Engine::ScopedLogCapture& log) {
    size_t n = 0;
    for (const Engine::LogEntry& e : log.Sink().Entries()) n += e.level == Engine::LogLevel::Warning ? 1 : 0;
    return n;
}

// A flood between two takes keeps the newest messages and every item that is no message; a
// burst of drops over several takes is one log line, and a later burst is another.
TEST(BoundedInbox, KeepsTheNewestMessagesAndTheOtherItemsAndLogsOncePerBurst) {
    Engine::ScopedLogCapture log;
    BoundedInbox<std::string> inbox("[test]", 3);
    EXPECT_TRUE(inbox.Push("open", false));
    EXPECT_FALSE(inbox.Push("m1"));
    for (int i = 2; i <= 6; ++i) inbox.Push("m" + std::to_string(i));
    inbox.Push("close", false);
    EXPECT_EQ(inbox.Take(), (std::deque<std::string>{"open", "m4", "m5", "m6", "close"}));
    EXPECT_EQ(inbox.Dropped(), 3u);
    EXPECT_EQ(Warnings(log), 1u);
    EXPECT_TRUE(log.Contains("[test] more than 3 messages", Engine::LogLevel::Warning));

    // The flood goes on across the next take: the same burst.
    for (int i = 7; i <= 11; ++i) inbox.Push("m" + std::to_string(i));
    EXPECT_EQ(inbox.Take(), (std::deque<std::string>{"m9", "m10", "m11"}));
    EXPECT_EQ(Warnings(log), 1u);
    // A take with no drops ends it; the next flood is logged again.
    inbox.Push("quiet");
    EXPECT_EQ(inbox.Take(), (std::deque<std::string>{"quiet"}));
    for (int i = 0; i < 5; ++i) inbox.Push("again");
    EXPECT_EQ(inbox.Take().size(), 3u);
    EXPECT_EQ(Warnings(log), 2u);
    EXPECT_TRUE(inbox.Take().empty());
}

}  // namespace
