// The notification stand-in's schedule file: what a person reads in it, what the next run reads
// back, and a damaged block left out without losing the others.

#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "platform/notifications/NotificationCenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Platform::LocalNotification;
using Platform::NotificationCenter;

// Builds a weekly reminder in which id, day and text vary and the rest is fixed. Both times are
// set by hand, 17:00 UTC beside 20:00 local, so the expected file text can spell out each of them.
LocalNotification Reminder(int id, int day, const std::string& text) {
    LocalNotification n;
    n.id = id;
    n.channelId = "channel_id";
    n.title = "Lexora";
    n.text = text;
    n.smallIcon = "icon_small";
    n.largeIcon = "icon_large";
    n.fireTimeUtc = DateTime(2027, 1, day, 17, 0, 0, 0, DateTimeKind::Utc);
    n.fireTimeLocal = DateTime(2027, 1, day, 20, 0, 0, 0, DateTimeKind::Local);
    n.repeatInterval = Engine::TimeSpan::FromDays(7);
    return n;
}

TEST(NotificationCenter, KeepsThePendingOnesInAFileTheNextRunReadsBack) {
    std::string text;
    {
        // This world ends with the block, before `next` is made, so the two worlds stand for two
        // runs with just the file between them.
        Engine::World world;
        std::filesystem::remove(NotificationCenter::SchedulePath());
        auto& centre = NotificationCenter::Instance();
        // The text holds a line break and a backslash because a block gives each field one line:
        // the file must show them as \n and \\, and reading must turn them back.
        centre.Schedule(Reminder(32, 9, "Two lines\nand a \\ mark"));
        centre.Schedule(Reminder(31, 8, "Friday"));
        centre.Schedule(Reminder(31, 15, "Friday, a week on"));  // replaces the pending 31
        centre.Schedule(Reminder(13, 13, "Gone"));
        centre.Cancel(13);
        centre.Cancel(99);  // nothing pending under it
        text = *Engine::Strings::ReadFile(NotificationCenter::SchedulePath());
    }
    // The comparison starts at the first block, so any heading above it is free to change. The
    // blocks stand in the order of scheduling, 32 before 31, not sorted by id, and the cancelled
    // 13 leaves no trace.
    EXPECT_EQ(text.substr(text.find('[')),
              "[32]\nfire: 2027-01-09 20:00:00 local, 2027-01-09 17:00:00 UTC\nrepeat: every 7 days\nchannel: channel_id\n"
              "title: Lexora\ntext: Two lines\\nand a \\\\ mark\nicons: icon_small icon_large\n\n"
              "[31]\nfire: 2027-01-15 20:00:00 local, 2027-01-15 17:00:00 UTC\nrepeat: every 7 days\nchannel: channel_id\n"
              "title: Lexora\ntext: Friday, a week on\nicons: icon_small icon_large\n");

    Engine::World next;
    const auto& pending = NotificationCenter::Instance().Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, 32);
    EXPECT_EQ(pending[0].text, "Two lines\nand a \\ mark");
    EXPECT_EQ(pending[0].fireTimeUtc, DateTime(2027, 1, 9, 17, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(pending[0].repeatInterval, Engine::TimeSpan::FromDays(7));
    EXPECT_EQ(pending[1].id, 31);
    EXPECT_EQ(pending[1].largeIcon, "icon_large");
}

TEST(NotificationCenter, ADamagedBlockIsLeftOutAndTheOthersAreRead) {
    Engine::World world;
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // centre is asked. Block 41 has a time that can't be read and [oops] has no number for an id,
    // so both drop out; block 12 lacks a title, channel and icons and is still read.
    std::ofstream(NotificationCenter::SchedulePath(), std::ios::binary)
        << "# edited by hand\r\n[41]\r\nfire: tomorrow evening\r\ntitle: x\r\n"
        << "[oops]\nfire: 2027-01-09 20:00:00 local, 2027-01-09 17:00:00 UTC\n"
        << "[12]\nfire: 2027-01-12 20:30:00 local, 2027-01-12 17:30:00 UTC\nrepeat: every 7 days\ntext:\n";
    const auto& pending = NotificationCenter::Instance().Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, 12);
    EXPECT_EQ(pending[0].text, "");
}

}  // namespace
