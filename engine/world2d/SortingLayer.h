#pragma once
// The named, ordered drawing layers of the 2D world. "Default" always exists; the game
// registers its own list in drawing order (first drawn first). Renderers name a layer and an
// order inside it; the renderer sorts by the layer's value, then that order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SortingLayer {
public:
    static constexpr const char* kDefaultName = "Default";

    // A layer's unique id stays the same for the life of the process; its value is its
    // position in drawing order and changes when the list is registered again.
    int id = 0;
    std::string name;
    int value = 0;

    // Replaces the list. "Default" is put first when the list does not name it; duplicate and
    // empty names are dropped with a warning. Ids of names seen before are kept.
    static void SetLayers(const std::vector<std::string>& namesInDrawingOrder);
    // Back to the single "Default" layer.
    static void Reset();
    static std::vector<SortingLayer> layers();

    // The id of a layer, or 0 (the "Default" layer's id) for a name that is not registered.
    static int NameToID(std::string_view name);
    // The name of a layer id, or empty for an unknown id.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    // The drawing position of a layer; an empty name is "Default", and an unknown name or id
    // counts as "Default" (logged once).
    static int GetLayerValueFromName(std::string_view name);
    static int GetLayerValueFromID(int id);
};

// Where a renderer stands in drawing order: layer value, then order in layer. Lower draws
// first (further back).
struct SortingKey {
    int layerValue = 0;
    int order = 0;
    friend constexpr auto operator<=>(const SortingKey&, const SortingKey&) = default;
};

}  // namespace Engine
