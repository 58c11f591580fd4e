/*
 * Keeps a list of scheduled notifications in memory and mirrors it in a text file that can be read
 * back at the next start. The constructor loads the file through ParseSchedule; Schedule and
 * Cancel change the list and then rewrite the whole file through FormatSchedule. The two text
 * functions are a pair: a key, mark or escape changed in one must be changed in the other, or
 * stored schedules no longer read back. Channels are held in memory only.
 */
#include "platform/notifications/NotificationCenter.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/WorldLocal.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Platform {
namespace {

namespace fs = std::filesystem;
namespace Strings = Engine::Strings;

constexpr const char* kHeader =
    "# The local notifications the game has scheduled, soonest first. Rewritten each time the game\n"
    "# cancels or posts one; times are the device's clock, then UTC.\n";
constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";
// This mark and the next are both written by FormatSchedule and searched for by ParseFireTime, so
// their spaces and comma are part of the format.
constexpr const char* kLocalMark = " local, ";
constexpr const char* kUtcMark = " UTC";

Engine::WorldLocal<NotificationCenter>& Centres() {
    static Engine::WorldLocal<NotificationCenter> centres;
    return centres;
}

// One line per field: a line break or a backslash in a text is written as an escape.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The backslash is doubled so that a text holding a real backslash followed by "n" is not
        // read back as a line break.
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        // Any character other than n or r stands for itself, which is also how a doubled backslash
        // becomes a single one.
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// Whole days are written as days and other intervals as seconds: 7 days gives "every 7 days",
// while 36 hours is 1.5 days and gives "every 129600 seconds". Zero or less means no repeat.
std::string RepeatText(Engine::TimeSpan interval) {
    if (interval.Ticks() <= 0) return "never";
    const double days = interval.TotalDays();
    if (days == static_cast<int>(days)) return "every " + std::to_string(static_cast<int>(days)) + (days == 1 ? " day" : " days");
    return "every " + std::to_string(static_cast<long long>(interval.TotalSeconds())) + " seconds";
}

// Reads back what RepeatText writes. "never" gives a zero interval, which is a valid answer;
// nullopt means the text was not understood, and the caller then leaves the interval alone.
std::optional<Engine::TimeSpan> ParseRepeat(std::string_view text) {
    if (text == "never") return Engine::TimeSpan();
    const auto words = Strings::SplitDroppingEmpty(text, " ");
    if (words.size() != 3 || words[0] != "every") return std::nullopt;
    const auto count = Strings::ParseLong(words[1]);
    if (!count || *count < 0) return std::nullopt;
    if (words[2] == "day" || words[2] == "days") return Engine::TimeSpan::FromDays(static_cast<double>(*count));
    if (words[2] == "seconds") return Engine::TimeSpan::FromSeconds(static_cast<double>(*count));
    return std::nullopt;
}

// "2027-01-04 20:15:00 local, 2027-01-04 17:15:00 UTC"
bool ParseFireTime(std::string_view text, LocalNotification& into) {
    const size_t mark = text.find(kLocalMark);
    if (mark == std::string_view::npos || !text.ends_with(kUtcMark)) return false;
    const std::string_view local = text.substr(0, mark);
    const size_t utcStart = mark + std::string_view(kLocalMark).size();
    // In the example above, the local mark is found at 19 and is 8 long, so the UTC time starts at
    // 27; of the 50 characters, 50 - 27 - 4 leaves 19 for it.
    const std::string_view utc = text.substr(utcStart, text.size() - utcStart - std::string_view(kUtcMark).size());
    const auto localTime = Engine::DateTime::ParseExact(local, kTimeFormat, Engine::DateTimeKind::Local);
    const auto utcTime = Engine::DateTime::ParseExact(utc, kTimeFormat, Engine::DateTimeKind::Utc);
    // Both times must parse before either is stored, so a failure leaves the notification
    // untouched.
    if (!localTime || !utcTime) return false;
    into.fireTimeLocal = *localTime;
    into.fireTimeUtc = *utcTime;
    return true;
}

}  // namespace

NotificationCenter& NotificationCenter::Instance() { return Centres().Get(); }

NotificationCenter::NotificationCenter() {
    if (const char* launch = std::getenv(kLaunchVariable)) launchId_ = Strings::ParseInt(launch);
    // The list is taken in the file's order without sorting. Save writes it sorted, and the next
    // Schedule sorts it again.
    if (auto text = Strings::ReadFile(SchedulePath())) pending_ = ParseSchedule(*text);
}

std::string NotificationCenter::SchedulePath() {
    return (fs::path(Engine::Application::persistentDataPath()) / kScheduleFile).string();
}

void NotificationCenter::RegisterChannel(NotificationChannel channel) {
    // Logged first, because the channel may be moved from below.
    Engine::Log::Info("[Notifications] channel registered: " + channel.id);
    auto same = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (same != channels_.end()) *same = std::move(channel);
    else channels_.push_back(std::move(channel));
}

void NotificationCenter::Cancel(int id) {
    const auto removed = std::erase_if(pending_, [id](const LocalNotification& n) { return n.id == id; });
    // An unknown id changes nothing, so the file is not rewritten.
    if (removed == 0) return;
    Engine::Log::Info("[Notifications] cancelled " + std::to_string(id));
    Save();
}

void NotificationCenter::Schedule(LocalNotification notification) {
    // Removing the old entry first keeps ids unique in the list, which Find relies on when it
    // returns the first match.
    std::erase_if(pending_, [&](const LocalNotification& n) { return n.id == notification.id; });
    Engine::Log::Info("[Notifications] scheduled " + std::to_string(notification.id) + " for " +
                      notification.fireTimeLocal.ToString(kTimeFormat) + " local");
    pending_.push_back(std::move(notification));
    // Ordered by the UTC instant, since local clock times can repeat or jump when the offset
    // changes. The stable sort keeps notifications with equal times in the order they were posted.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const auto& a, const auto& b) { return a.fireTimeUtc < b.fireTimeUtc; });
    Save();
}

// The pointer leads into the pending list, so it must not be kept across a call to Schedule or
// Cancel, which may move or remove elements.
const LocalNotification* NotificationCenter::Find(int id) const {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const auto& n) { return n.id == id; });
    return it == pending_.end() ? nullptr : &*it;
}

// Writes one block per notification: the id in square brackets, then a line for each key. Free
// texts go through Escape, so a line break in a title cannot start a new line that would be read
// as another key or block.
std::string NotificationCenter::FormatSchedule(const std::vector<LocalNotification>& notifications) {
    std::string text = kHeader;
    for (const LocalNotification& n : notifications) {
        text += "\n[" + std::to_string(n.id) + "]\n";
        text += "fire: " + n.fireTimeLocal.ToString(kTimeFormat) + kLocalMark + n.fireTimeUtc.ToString(kTimeFormat) + kUtcMark + "\n";
        text += "repeat: " + RepeatText(n.repeatInterval) + "\n";
        text += "channel: " + Escape(n.channelId) + "\n";
        text += "title: " + Escape(n.title) + "\n";
        text += "text: " + Escape(n.text) + "\n";
        text += "icons: " + Escape(n.smallIcon) + " " + Escape(n.largeIcon) + "\n";
    }
    return text;
}

std::vector<LocalNotification> NotificationCenter::ParseSchedule(const std::string& text) {
    std::vector<LocalNotification> result;
    std::optional<LocalNotification> current;
    // True only once the current block has given a readable fire time; a block without one is not
    // added to the result.
    bool whole = false;
    const auto finish = [&] {
        if (current && whole) result.push_back(std::move(*current));
        current.reset();
    };
    for (const std::string& rawLine : Strings::Split(text, "\n")) {
        std::string_view line = rawLine;
        // Accepts files saved with CRLF line ends. A carriage return that belongs to a text was
        // written as an escape, so it is not lost here.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.starts_with('#')) continue;
        if (line.starts_with('[') && line.ends_with(']')) {
            finish();
            const auto id = Strings::ParseInt(line.substr(1, line.size() - 2));
            // With an unreadable id, current stays empty after finish, and the lines up to the
            // next header are skipped.
            if (id) current = LocalNotification{.id = *id};
            whole = false;
            continue;
        }
        if (!current) continue;
        // The first colon ends the key; later ones, as in a fire time or a title, belong to the
        // value.
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            current.reset();  // a damaged block is dropped whole
            continue;
        }
        const std::string_view key = line.substr(0, colon);
        std::string_view value = line.substr(colon + 1);
        // Removes just the one space the writer adds, so a text that begins with spaces keeps
        // them.
        if (value.starts_with(' ')) value.remove_prefix(1);
        if (key == "fire") {
            whole = ParseFireTime(value, *current);
            if (!whole) current.reset();
        } else if (key == "repeat") {
            // An unreadable repeat does not drop the block; the notification keeps its default
            // interval. Unknown keys are passed over in the same way.
            if (auto repeat = ParseRepeat(value)) current->repeatInterval = *repeat;
        } else if (key == "channel") {
            current->channelId = Unescape(value);
        } else if (key == "title") {
            current->title = Unescape(value);
        } else if (key == "text") {
            current->text = Unescape(value);
        } else if (key == "icons") {
            // An empty small icon leaves the space at position 0: the value " big" gives an empty
            // small icon and the large icon "big".
            const size_t space = value.find(' ');
            current->smallIcon = Unescape(value.substr(0, space));
            if (space != std::string_view::npos) current->largeIcon = Unescape(value.substr(space + 1));
        }
    }
    // No header follows the last block, so it has to be closed here.
    finish();
    return result;
}

void NotificationCenter::Save() const {
    // Written aside and renamed over the old file, so a reader never sees half a schedule.
    const fs::path path = SchedulePath();
    const fs::path partial = path.string() + ".partial";
    {
        // The inner braces close the stream before the rename. Binary mode writes line breaks as
        // they are on any platform.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << FormatSchedule(pending_);
        if (!out) {
            Engine::Log::Warning("[Notifications] the schedule cannot be written to " + path.string());
            // Returning before the rename leaves the previous schedule in place.
            return;
        }
    }
    // With an error code, a failed rename is logged instead of thrown; the list in memory keeps
    // its change.
    std::error_code ec;
    fs::rename(partial, path, ec);
    if (ec) Engine::Log::Warning("[Notifications] the schedule cannot be written to " + path.string() + ": " + ec.message());
}

}  // namespace Platform
