#include "game/online/connection/UserMetadata.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

namespace TarvoStudio::Auth {
namespace {

int Int(const nlohmann::json& value, const char* name) {
    if (!value.is_number_integer()) throw std::runtime_error(std::string("metadata member '") + name + "' is not a whole number");
    long long v = value.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw std::runtime_error(std::string("metadata member '") + name + "' is out of range");
    return static_cast<int>(v);
}

std::vector<int> IntList(const nlohmann::json& doc, const char* name) {
    std::vector<int> out;
    auto it = doc.find(name);
    if (it == doc.end() || it->is_null()) return out;
    if (!it->is_array()) throw std::runtime_error(std::string("metadata member '") + name + "' is not a list");
    for (const auto& item : *it) out.push_back(Int(item, name));
    return out;
}

}  // namespace

UserMetadata UserMetadata::FromJson(std::string_view json) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("the metadata is not a JSON object");
    UserMetadata out;
    for (auto [name, field] : {std::pair{"crownPoint", &out.crownPoint}, std::pair{"levelIndex", &out.levelIndex}}) {
        auto it = doc.find(name);
        if (it != doc.end() && !it->is_null()) *field = Int(*it, name);
    }
    out.collectedAvatars = IntList(doc, "collectedAvatars");
    out.crownPoints = IntList(doc, "crownPoints");
    out.NormaliseCrownPoints();
    return out;
}

std::string UserMetadata::ToJson() const {
    nlohmann::ordered_json doc;
    doc["crownPoint"] = crownPoint;
    doc["levelIndex"] = levelIndex;
    doc["collectedAvatars"] = collectedAvatars;
    doc["crownPoints"] = crownPoints;
    return doc.dump();
}

void UserMetadata::NormaliseCrownPoints() {
    if (crownPoints.size() != 4) crownPoints.assign(4, 0);
}

}  // namespace TarvoStudio::Auth
