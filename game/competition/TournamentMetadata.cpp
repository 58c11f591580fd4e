/*
 * Converts score metadata between JSON text and the struct, with the reader checking each value's
 * kind and the writer using the same three keys.
 */
#include "game/competition/TournamentMetadata.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

TournamentMetadata TournamentMetadata::FromJson(std::string_view json) {
    // With exceptions turned off, malformed text comes back as a discarded value and ends in the
    // same error as valid JSON of another kind, such as [1].
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("the record metadata is not a JSON object");
    TournamentMetadata out;
    auto number = [&](const char* key, int& field) {
        auto it = doc.find(key);
        if (it == doc.end() || it->is_null()) return;
        if (!it->is_number_integer()) throw std::runtime_error(std::string("metadata field '") + key + "' is not a whole number");
        // Read wide first, so that 3000000000 reaches the range check intact instead of being cut
        // to an int.
        long long v = it->get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            throw std::runtime_error(std::string("metadata field '") + key + "' is out of range");
        field = static_cast<int>(v);
    };
    number("avatarIndex", out.avatarIndex);
    number("crownPoint", out.crownPoint);
    if (auto it = doc.find("displayName"); it != doc.end() && !it->is_null()) {
        if (!it->is_string()) throw std::runtime_error("metadata field 'displayName' is not a text");
        out.displayName = it->get<std::string>();
    }
    return out;
}

// displayName must be valid UTF-8, otherwise dump throws.
std::string TournamentMetadata::ToJson() const {
    return nlohmann::json{{"avatarIndex", avatarIndex}, {"crownPoint", crownPoint}, {"displayName", displayName}}.dump();
}
