#pragma once
// A picture drawn from a texture (resource path) with an explicit part of it (uvRect, in
// 0..1 texture coordinates), for pictures that are not sprites: photos, render results.

#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

class RawImage : public Graphic {
public:
    std::string texture;
    Rect uvRect{0, 0, 1, 1};

    void PopulateMesh(UIMesh& out) const override;
};

}  // namespace Engine
