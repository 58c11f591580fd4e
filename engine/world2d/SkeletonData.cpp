/*
 * Parses skeleton descriptions from JSON and keeps them in a process-wide table by name. A lookup
 * returns the stored entry if there is one, otherwise it loads and parses the resource and stores
 * the outcome. The table is guarded by a mutex, and its entries are shared pointers to const data,
 * so holders keep theirs after an entry is replaced or cleared.
 */
#include "engine/world2d/SkeletonData.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace Engine {
namespace {

struct RegistryState {
    std::mutex mutex;
    // The std::less<> comparator lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> byName;
};

// Built on first use, so it is ready even for a call made during static initialisation.
RegistryState& S() {
    static RegistryState s;
    return s;
}

std::optional<SkeletonData> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<float> SkeletonData::AnimationDuration(std::string_view animation) const {
    auto it = animations.find(animation);
    if (it == animations.end()) return std::nullopt;
    return it->second;
}

std::string SkeletonData::SkinSprite(std::string_view skin) const {
    auto it = skins.find(skin);
    return it == skins.end() ? std::string() : it->second;
}

std::optional<SkeletonData> SkeletonData::FromJson(std::string_view json, std::string* error) {
    // With exceptions off, malformed text gives a discarded value, which is tested next, instead
    // of throwing.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return Fail(error, "not valid JSON");
    if (!doc.is_object()) return Fail(error, "the top level is not an object");
    SkeletonData data;
    // Each key is optional: an empty object is valid and gives no animations, no skins and the
    // built-in default skin name. The name is left empty for the caller to fill in.
    if (auto it = doc.find("animations"); it != doc.end()) {
        if (!it->is_object()) return Fail(error, "\"animations\" is not an object");
        for (const auto& [name, seconds] : it->items()) {
            // The type test must come first, because get throws on a value that is not a number. A
            // length of 0 is accepted.
            if (!seconds.is_number() || seconds.get<double>() < 0) {
                return Fail(error, "animation \"" + name + "\" has no length of zero or more seconds");
            }
            data.animations[name] = seconds.get<float>();
        }
    }
    if (auto it = doc.find("skins"); it != doc.end()) {
        if (!it->is_object()) return Fail(error, "\"skins\" is not an object");
        for (const auto& [name, sprite] : it->items()) {
            if (!sprite.is_string()) return Fail(error, "skin \"" + name + "\" is not a sprite path");
            data.skins[name] = sprite.get<std::string>();
        }
    }
    if (auto it = doc.find("defaultSkin"); it != doc.end()) {
        if (!it->is_string()) return Fail(error, "\"defaultSkin\" is not a string");
        data.defaultSkin = it->get<std::string>();
    }
    if (auto it = doc.find("size"); it != doc.end()) {
        // The order matters: the elements may be indexed only once the value is known to be an
        // array of two.
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            return Fail(error, "\"size\" is not two numbers");
        }
        data.size = Vector2{(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    return data;
}

void SkeletonDataRegistry::Register(SkeletonData data) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Copied before the move. In an assignment the right side is evaluated first, so using
    // data.name as the index below would read a moved-from string.
    std::string key = data.name;
    s.byName[key] = std::make_shared<const SkeletonData>(std::move(data));
}

std::shared_ptr<const SkeletonData> SkeletonDataRegistry::Find(std::string_view name) {
    auto& s = S();
    {
        std::lock_guard lock(s.mutex);
        // A hit can be a null pointer, which marks a name that failed before.
        if (auto it = s.byName.find(name); it != s.byName.end()) return it->second;
    }
    // The resource is read and parsed without the lock, so lookups of other names need not wait
    // for it.
    std::shared_ptr<const SkeletonData> found;
    if (auto text = Resources::LoadText(name)) {
        std::string error;
        if (auto data = SkeletonData::FromJson(*text, &error)) {
            // The JSON form carries no name, so the data takes the one it was looked up by.
            data->name = std::string(name);
            found = std::make_shared<const SkeletonData>(std::move(*data));
        } else {
            Log::ErrorF("Skeleton data '{}' could not be read: {}", name, error);
        }
    } else {
        Log::ErrorF("Skeleton data '{}' not found", name);
    }
    // A failed name is remembered as missing so the error is logged once.
    std::lock_guard lock(s.mutex);
    s.byName[std::string(name)] = found;
    return found;
}

void SkeletonDataRegistry::Clear() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Forgets failed names too, so the next lookup of one tries the resource again.
    s.byName.clear();
}

}  // namespace Engine
