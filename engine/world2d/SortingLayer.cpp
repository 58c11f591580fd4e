/*
 * Holds the process-wide list of drawing layers and answers lookups between names, ids and drawing
 * positions. Registering a list rebuilds the positions but takes ids from a separate table that is
 * never emptied, so an id held elsewhere keeps its meaning. The public methods take one mutex; the
 * helpers at the top do not lock and rely on the caller holding it.
 */
#include "engine/world2d/SortingLayer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

namespace Engine {
namespace {

struct LayerState {
    std::mutex mutex;
    // Filled from the start, so lookups work before a list is registered. Id 0 belongs to the
    // default layer, which is why the counter starts at 1.
    std::vector<SortingLayer> layers{SortingLayer{0, SortingLayer::kDefaultName, 0}};
    std::map<std::string, int, std::less<>> idsByName{{SortingLayer::kDefaultName, 0}};
    int nextId = 1;
    std::set<std::string, std::less<>> warned;
};

LayerState& S() {
    static LayerState s;
    return s;
}

const SortingLayer* FindByName(const LayerState& s, std::string_view name) {
    for (const auto& l : s.layers) {
        if (l.name == name) return &l;
    }
    return nullptr;
}

const SortingLayer* FindById(const LayerState& s, int id) {
    for (const auto& l : s.layers) {
        if (l.id == id) return &l;
    }
    return nullptr;
}

// The default layer need not be at position 0: registered as Back, Default, Front, its value is 1,
// and unknown layers draw there.
int DefaultValue(const LayerState& s) {
    const SortingLayer* d = FindById(s, 0);
    return d ? d->value : 0;
}

void WarnOnce(LayerState& s, std::string key, std::string_view message) {
    // The insert succeeds only the first time a key is seen, which limits the warning to one.
    if (s.warned.insert(key).second) Log::Warning(message);
}

}  // namespace

void SortingLayer::SetLayers(const std::vector<std::string>& namesInDrawingOrder) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> names;
    for (const auto& n : namesInDrawingOrder) {
        if (n.empty() || std::find(names.begin(), names.end(), n) != names.end()) {
            Log::WarningF("Sorting layer '{}' dropped: names must be unique and not empty", n);
            continue;
        }
        names.push_back(n);
    }
    if (std::find(names.begin(), names.end(), kDefaultName) == names.end()) names.insert(names.begin(), kDefaultName);

    s.layers.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        // An existing name keeps its id and uses up no new one. Registering Back, Default first
        // gives Back id 1 and value 0; registering Default, Back later leaves the id at 1 and
        // makes the value 1.
        auto [it, added] = s.idsByName.try_emplace(names[i], s.nextId);
        if (added) s.nextId++;
        s.layers.push_back(SortingLayer{it->second, names[i], static_cast<int>(i)});
    }
    // A name still absent from the new list is warned about again.
    s.warned.clear();
}

void SortingLayer::Reset() { SetLayers({}); }

std::vector<SortingLayer> SortingLayer::layers() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.layers;
}

int SortingLayer::NameToID(std::string_view name) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    const SortingLayer* l = FindByName(s, name);
    // The result 0 does not tell an unknown name from the default layer.
    return l ? l->id : 0;
}

std::string SortingLayer::IDToName(int id) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    const SortingLayer* l = FindById(s, id);
    return l ? l->name : std::string();
}

bool SortingLayer::IsValid(int id) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return FindById(s, id) != nullptr;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (const SortingLayer* l = FindByName(s, name)) return l->value;
    if (name.empty()) return DefaultValue(s);
    // The prefixes keep a layer named "7" apart from the id 7 in the shared set of warnings.
    WarnOnce(s, "n:" + std::string(name),
             fmt::format("Sorting layer '{}' is not registered; drawing it on '{}'", name, kDefaultName));
    return DefaultValue(s);
}

int SortingLayer::GetLayerValueFromID(int id) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (const SortingLayer* l = FindById(s, id)) return l->value;
    WarnOnce(s, "i:" + std::to_string(id),
             fmt::format("Sorting layer id {} is not registered; drawing it on '{}'", id, kDefaultName));
    return DefaultValue(s);
}

}  // namespace Engine
