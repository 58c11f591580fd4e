#pragma once
// Base of everything drawn in the 2D world (sprites, lines, trails, particles, skeletons): a
// sorting layer and an order in it, the enabled flag, and the triangles to draw. The frame
// renderer collects the visible ones in drawing order and asks each for its mesh.

#include "engine/core/Component.h"
#include "engine/world2d/Mesh2D.h"
#include "engine/world2d/SortingLayer.h"

#include <string>
#include <vector>

namespace Engine {

class Renderer : public Behaviour {
public:
    std::string sortingLayerName = SortingLayer::kDefaultName;
    int sortingOrder = 0;

    int sortingLayerID() const { return SortingLayer::NameToID(sortingLayerName); }
    // Unknown ids fall back to "Default".
    void SetSortingLayerID(int id);
    SortingKey GetSortingKey() const;

    // Drawn this frame: enabled, on an active object, and with something to draw.
    bool IsVisible() const;

    // Appends this renderer's triangles (world space) to `out`, setting its sprite.
    virtual void BuildMesh(Mesh2D& out) const = 0;
    Mesh2D GetMesh() const {
        Mesh2D m;
        BuildMesh(m);
        return m;
    }

    // Every visible renderer of the loaded scenes, back to front: by sorting layer, then order
    // in layer, then depth (further from the camera first), then hierarchy order.
    static std::vector<Renderer*> CollectInDrawOrder();

protected:
    virtual bool HasContent() const { return true; }
};

// Sorting for objects that are not themselves renderers (colliders, pointer targets): the key
// of the renderer on the object, else on its nearest descendant, else the default key.
SortingKey SortingKeyOf(const GameObject* object);

}  // namespace Engine
