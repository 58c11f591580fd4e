/*
 * Decides whether an ad type of a network is blocked on this device, using two JSON lists, one by
 * device model and one by memory size. Init stores the getters for both texts; the first query
 * that gets a non-empty text parses it and keeps the result for later queries. IsAdTypeBlocked
 * asks both lists, and a match in either one blocks. The parsers throw on a wrong shape, and
 * IsAdTypeBlocked turns that into "not blocked", so a bad list never stops ads.
 */
#include "game/ads/core/AdBlockHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/WorldLocal.h"
#include "engine/device/DeviceInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

namespace Tarvo::Ads::Core {
namespace {

struct HelperState {
    std::function<std::string()> deviceJsonGetter, ramJsonGetter;
    AdBlockHelper::LogEventAction logFirebaseEventAction;
    bool initialized = false;
    // Empty until a list has been parsed successfully. Once filled, neither list is read again,
    // even if Init is called with new getters.
    std::optional<DeviceBlocked> deviceBlocked;
    std::optional<RamBlocked> ramBlocked;
};
Engine::WorldLocal<HelperState>& State() {
    static Engine::WorldLocal<HelperState> state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower has undefined behaviour for the negative
    // values a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string Trim(std::string_view text) {
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(start, end - start + 1));
}

// Must be written in lower case, because names from the JSON are lowered before they are compared
// with these.
constexpr std::string_view kNetworks[] = {"admob",  "applovin", "amazonaps", "odeeo", "immersiveads",
                                          "appopen", "audiomob", "adinmo",    "playgap"};

bool IsNetwork(const std::string& name) { return std::find(std::begin(kNetworks), std::end(kNetworks), name) != std::end(kNetworks); }

nlohmann::json ParseObject(std::string_view json) {
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object either, so the one check below covers both bad syntax and a wrong top-level type.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) throw std::invalid_argument("the block list is not a JSON object");
    return doc;
}

// A missing or null member means no list, while any other type throws and so rejects the whole
// document. contains has to come first, since reading an absent key of a const object is not
// allowed.
std::optional<std::string> TextMember(const nlohmann::json& object, const char* name) {
    if (!object.contains(name) || object[name].is_null()) return std::nullopt;
    if (!object[name].is_string()) throw std::invalid_argument(std::string("member ") + name + " is not a text");
    return object[name].get<std::string>();
}

std::vector<std::string> RangeList(const nlohmann::json& object, const std::string& name) {
    if (!object.contains(name) || object[name].is_null()) return {};
    if (!object[name].is_array()) throw std::invalid_argument("member " + name + " is not a list of ranges");
    std::vector<std::string> ranges;
    for (const auto& entry : object[name]) {
        if (!entry.is_string()) throw std::invalid_argument("a range of " + name + " is not a text");
        ranges.push_back(entry.get<std::string>());
    }
    return ranges;
}

// Each key of the member becomes a key of the map with its case unchanged, so the lookups in
// IsAdTypeBlockedForRam depend on the exact spelling.
std::map<std::string, std::vector<std::string>> RangeMap(const nlohmann::json& object, const char* name) {
    std::map<std::string, std::vector<std::string>> map;
    if (!object.contains(name) || object[name].is_null()) return map;
    if (!object[name].is_object()) throw std::invalid_argument(std::string("member ") + name + " is not an object");
    for (const auto& [key, value] : object[name].items()) map[key] = RangeList(object[name], key);
    return map;
}

// Looks for a whole entry in a comma-separated list, ignoring spaces around it but not differences
// in case. For "A1, B2" and model "B2", the first part is "A1", the search goes on at position 3,
// and " B2" is trimmed and matches.
bool Listed(const std::optional<std::string>& list, const std::string& model) {
    if (!list || list->empty()) return false;
    size_t start = 0;
    // Equality is allowed because a trailing comma puts start exactly at the end, where substr
    // still works and gives an empty part that is skipped.
    while (start <= list->size()) {
        size_t comma = list->find(',', start);
        std::string part = Trim(std::string_view(*list).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!part.empty() && part == model) return true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return false;
}

}  // namespace

// Network names are accepted in any case, and unknown ones are skipped without checking their
// content. The member names below them must be in lower case as written here. If two keys differ
// only in case, the one read later replaces the other.
DeviceBlocked JsonParser::ParseDeviceBlocked(std::string_view json) {
    DeviceBlocked blocked;
    const nlohmann::json doc = ParseObject(json);
    for (const auto& [name, value] : doc.items()) {
        std::string network = Lower(name);
        if (!IsNetwork(network) || value.is_null()) continue;
        if (!value.is_object()) throw std::invalid_argument("network " + name + " is not an object");
        blocked.networks[network] = {TextMember(value, "all"), TextMember(value, "banner"), TextMember(value, "inter"),
                                     TextMember(value, "rewarded")};
    }
    return blocked;
}

RamBlocked JsonParser::ParseRamBlocked(std::string_view json) {
    RamBlocked blocked;
    const nlohmann::json doc = ParseObject(json);
    for (const auto& [name, value] : doc.items()) {
        std::string network = Lower(name);
        if (!IsNetwork(network) || value.is_null()) continue;
        if (!value.is_object()) throw std::invalid_argument("network " + name + " is not an object");
        // All and Banner are plain lists of ranges; Inter and Rewarded are maps, so that single
        // placements can have ranges of their own.
        blocked.networks[network] = {RangeList(value, "all"), RangeList(value, "banner"), RangeMap(value, "inter"),
                                     RangeMap(value, "rewarded")};
    }
    return blocked;
}

void AdBlockHelper::Init(std::function<std::string()> deviceJsonGetter, std::function<std::string()> ramJsonGetter,
                         LogEventAction logFirebaseEventAction) {
    State()->deviceJsonGetter = std::move(deviceJsonGetter);
    State()->ramJsonGetter = std::move(ramJsonGetter);
    State()->logFirebaseEventAction = std::move(logFirebaseEventAction);
    State()->initialized = true;
}

bool AdBlockHelper::IsInitialized() { return State()->initialized; }

// Returns a pointer into the shared state, or null while there is no list. An empty text is not
// remembered, so the getter is asked again at the next query and a list that arrives late still
// takes effect.
const DeviceBlocked* AdBlockHelper::GetDeviceBlocked() {
    if (State()->deviceBlocked) return &*State()->deviceBlocked;
    std::string json = State()->deviceJsonGetter ? State()->deviceJsonGetter() : std::string();
    if (json.empty()) return nullptr;
    // Assigned only after parsing has succeeded; a text that throws leaves the cache empty and is
    // parsed again at the next query.
    State()->deviceBlocked = JsonParser::ParseDeviceBlocked(json);
    return &*State()->deviceBlocked;
}

const RamBlocked* AdBlockHelper::GetRamBlocked() {
    if (State()->ramBlocked) return &*State()->ramBlocked;
    std::string json = State()->ramJsonGetter ? State()->ramJsonGetter() : std::string();
    if (json.empty()) return nullptr;
    State()->ramBlocked = JsonParser::ParseRamBlocked(json);
    return &*State()->ramBlocked;
}

bool AdBlockHelper::IsAdTypeBlocked(std::string_view adNetwork, std::string_view adType, int adIndex) {
    // Before Init nothing counts as blocked.
    if (!State()->initialized) return false;
    try {
        const std::string& model = Engine::DeviceInfo::deviceModel();
        int memory = Engine::DeviceInfo::systemMemorySize();
        bool byDevice = IsAdTypeBlockedForDevice(model, adNetwork, adType);
        bool byRam = IsAdTypeBlockedForRam(memory, adNetwork, adType, adIndex);
        return byDevice || byRam;
    } catch (const std::exception& e) {
        Engine::Log::Info(std::string("AdBlockHelper --> IsAdTypeBlocked() --> ") + e.what());
        return false;
    }
}

// The network's All list applies to every ad type and is tried first. A type other than the three
// named below is decided by that list alone.
bool AdBlockHelper::IsAdTypeBlockedForDevice(const std::string& deviceModel, std::string_view adNetwork,
                                             std::string_view adType) {
    const DeviceBlocked* blocked = GetDeviceBlocked();
    if (!blocked) return false;
    auto it = blocked->networks.find(Lower(adNetwork));
    if (it == blocked->networks.end()) return false;
    const DeviceModels& models = it->second;
    if (Listed(models.All, deviceModel)) return true;
    std::string type = Lower(adType);
    if (type == AdConstants::Banner) return Listed(models.Banner, deviceModel);
    if (type == AdConstants::Inter) return Listed(models.Inter, deviceModel);
    if (type == AdConstants::Rewarded) return Listed(models.Rewarded, deviceModel);
    return false;
}

// Each entry is "min-max" with both ends included: "0-3000" matches 3000 but not 3001. Entries
// that cannot be read are skipped instead of throwing, so the rest of the list still counts.
bool AdBlockHelper::InRanges(const std::vector<std::string>& ranges, int memory) {
    for (const std::string& entry : ranges) {
        std::string range = Trim(entry);
        if (range.empty()) continue;
        size_t hyphen = range.find('-');
        // Exactly one hyphen is required, which rules out a single number as well as negative
        // bounds.
        if (hyphen == std::string::npos || range.find('-', hyphen + 1) != std::string::npos) continue;
        std::optional<int> min = Engine::Strings::ParseInt(Trim(std::string_view(range).substr(0, hyphen)));
        std::optional<int> max = Engine::Strings::ParseInt(Trim(std::string_view(range).substr(hyphen + 1)));
        if (min && max && *min <= memory && memory <= *max) return true;
    }
    return false;
}

// Goes from the widest rule to the narrowest: the network's All ranges, then the type's own, then
// those of one placement.
bool AdBlockHelper::IsAdTypeBlockedForRam(int deviceRam, std::string_view adNetwork, std::string_view adType, int adIndex) {
    const RamBlocked* blocked = GetRamBlocked();
    if (!blocked) return false;
    auto it = blocked->networks.find(Lower(adNetwork));
    if (it == blocked->networks.end()) return false;
    const RamLimits& limits = it->second;
    if (InRanges(limits.All, deviceRam)) return true;
    std::string type = Lower(adType);
    if (type == AdConstants::Banner && InRanges(limits.Banner, deviceRam)) return true;
    const std::map<std::string, std::vector<std::string>>* map = nullptr;
    if (type == AdConstants::Inter) map = &limits.Inter;
    else if (type == AdConstants::Rewarded) map = &limits.Rewarded;
    // A banner that matched no range also ends here, since it has no map.
    if (!map || map->empty()) return false;
    if (auto all = map->find("all"); all != map->end() && InRanges(all->second, deviceRam)) return true;
    // Numbered placements begin at 1; an index of 0 or less asks only about the general rules
    // above.
    if (adIndex <= 0) return false;
    // Type "inter" with index 2 looks up "inter_2"; a placement without an entry is not blocked.
    auto indexed = map->find(type + "_" + std::to_string(adIndex));
    return indexed != map->end() && InRanges(indexed->second, deviceRam);
}

}  // namespace Tarvo::Ads::Core
