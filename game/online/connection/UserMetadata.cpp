/*
 * Reads the metadata document into typed members and writes it back without losing what it could
 * not interpret. FromJson keeps the whole document in read_ and notes each unreadable member with
 * the default it took; ToJson compares the current values with those notes to choose between the
 * game's value and the server's. Both sides rely on the season list having been normalised before
 * its default is noted.
 */
#include "game/online/connection/UserMetadata.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace TarvoStudio::Auth {
namespace {

constexpr const char* kBadMemberLog = "The metadata member '{}' cannot be read ({}); it takes its default.";

// A 32-bit whole number, written as an integer or as a number whose fraction part is zero.
std::optional<int> Int(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            // Unsigned values are read as such: one above the int64 range would turn negative if
            // read as int64_t and could pass the range test.
            uint64_t v = value.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(v);
        }
        int64_t v = value.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_float()) {
        double v = value.get<double>();
        // All tests come before the cast, since converting an out-of-range double to int is
        // undefined. 250.0 gives 250; 250.5 gives nothing.
        if (!std::isfinite(v) || std::trunc(v) != v || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

// All or nothing: [1, 2.0] gives {1, 2}, while [1, "x"] gives no list at all.
std::optional<std::vector<int>> IntList(const nlohmann::json& value) {
    if (!value.is_array()) return std::nullopt;
    std::vector<int> out;
    for (const auto& item : value) {
        std::optional<int> v = Int(item);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

}  // namespace

UserMetadata UserMetadata::FromJson(std::string_view json) {
    // With exceptions switched off, malformed text yields a discarded value, so it ends in the
    // same error as valid JSON of another kind.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("the metadata is not a JSON object");
    UserMetadata out;
    out.read_ = doc;
    auto bad = [&](const char* name, const char* why, nlohmann::json defaultTaken) {
        Engine::Log::Warning(fmt::format(fmt::runtime(kBadMemberLog), name, why));
        out.unreadable_.push_back({name, std::move(defaultTaken)});
    };
    for (auto [name, field] : {std::pair{"crownPoint", &out.crownPoint}, std::pair{"levelIndex", &out.levelIndex}}) {
        auto it = doc.find(name);
        // An absent or null member is not a bad one: it takes its default without a log line, and
        // ToJson then writes that default.
        if (it == doc.end() || it->is_null()) continue;
        if (std::optional<int> v = Int(*it)) *field = *v;
        else bad(name, "not a 32-bit whole number", *field);
    }
    for (auto [name, field] : {std::pair{"collectedAvatars", &out.collectedAvatars}, std::pair{"crownPoints", &out.crownPoints}}) {
        auto it = doc.find(name);
        if (it == doc.end() || it->is_null()) continue;
        if (std::optional<std::vector<int>> v = IntList(*it)) *field = std::move(*v);
        else bad(name, "not a list of 32-bit whole numbers", nlohmann::json(*field));
    }
    // The season list's four-entry rule; an unreadable list stays as the server has it.
    bool seasonsUnreadable = std::any_of(out.unreadable_.begin(), out.unreadable_.end(),
                                         [](const Unreadable& u) { return u.name == "crownPoints"; });
    out.NormaliseCrownPoints();
    // The default was noted as an empty list before normalising made it four zeros. Without this
    // update ToJson would see a difference, take it for a change by the game and overwrite the
    // server's value.
    if (seasonsUnreadable) {
        for (Unreadable& u : out.unreadable_) {
            if (u.name == "crownPoints") u.defaultTaken = out.crownPoints;
        }
    }
    return out;
}

nlohmann::json UserMetadata::MemberValue(const std::string& name) const {
    if (name == "crownPoint") return crownPoint;
    if (name == "levelIndex") return levelIndex;
    if (name == "collectedAvatars") return collectedAvatars;
    // Any other name ends up here too, so callers must pass one of the four known names.
    return crownPoints;
}

// An unreadable levelIndex of "seven" took 0: while it is still 0, "seven" is written back; once
// the game sets 12, 12 is written.
std::string UserMetadata::ToJson() const {
    nlohmann::ordered_json doc;
    for (const char* name : {"crownPoint", "levelIndex", "collectedAvatars", "crownPoints"}) {
        nlohmann::json value = MemberValue(name);
        auto unread = std::find_if(unreadable_.begin(), unreadable_.end(), [&](const Unreadable& u) { return u.name == name; });
        // Unchanged since it took its default: the server's value goes back as it was.
        if (unread != unreadable_.end() && unread->defaultTaken == value) value = read_.at(name);
        doc[name] = value;
    }
    // Members this version does not know stay in the document.
    for (const auto& [name, value] : read_.items()) {
        // The test keeps the old values in read_ from replacing the four members just written.
        if (!doc.contains(name)) doc[name] = value;
    }
    return doc.dump();
}

void UserMetadata::NormaliseCrownPoints() {
    // A list of three or five entries is not padded or cut; all its values give way to zeros.
    if (crownPoints.size() != 4) crownPoints.assign(4, 0);
}

bool UserMetadata::MergeCollectedAvatars(const std::vector<int>& indexes) {
    bool added = false;
    for (int index : indexes) {
        // Searches the growing list, so repeats within the input are dropped as well: {3} merged
        // with {5, 3, 5} becomes {3, 5}.
        if (std::find(collectedAvatars.begin(), collectedAvatars.end(), index) != collectedAvatars.end()) continue;
        collectedAvatars.push_back(index);
        added = true;
    }
    return added;
}

}  // namespace TarvoStudio::Auth
