#pragma once
// What a skeletal animation asset holds for this engine: its named animations with their
// lengths, its skins (each drawn as one picture), and the size it is drawn at. The game
// registers data in code or ships it as a small JSON resource:
//
//   { "animations": { "opening": 1.2, "fade_out": 0.5 },
//     "skins": { "default": "Sprites/Ribbon", "gold": "Sprites/RibbonGold" },
//     "defaultSkin": "default", "size": [3.2, 1.1] }
//
// "size" (world units) is optional; without it a skin picture is drawn at its natural size.

#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct SkeletonData {
    std::string name;
    std::map<std::string, float, std::less<>> animations;  // name -> seconds
    std::map<std::string, std::string, std::less<>> skins;  // name -> sprite resource path
    std::string defaultSkin = "default";
    std::optional<Vector2> size;

    std::optional<float> AnimationDuration(std::string_view animation) const;
    // The picture of a skin, or empty for an unknown skin.
    std::string SkinSprite(std::string_view skin) const;

    // Reads the JSON form; on failure returns nothing and says why in `error`.
    static std::optional<SkeletonData> FromJson(std::string_view json, std::string* error = nullptr);
};

// Skeleton data by name: registered in code, else loaded once from the resource of that name.
class SkeletonDataRegistry {
public:
    static void Register(SkeletonData data);
    // Null (logged once) when the name is neither registered nor a readable resource.
    static std::shared_ptr<const SkeletonData> Find(std::string_view name);
    static void Clear();
};

}  // namespace Engine
