#pragma once
// A picture: a sprite by resource path tinted by a colour, drawn over the whole rectangle
// (Simple) or partly (Filled: horizontally, vertically or as a clock sweep, by fillAmount).
// With preserveAspect the picture keeps its proportions inside the rectangle, placed by the
// pivot (centred for a centred pivot, at the bottom for a bottom one). An image without a
// sprite draws a plain rectangle in its colour.

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    std::string sprite;  // resource path; empty draws a plain rectangle
    Type type = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;  // read clamped to 0..1

    float FillAmountClamped() const { return Clamp01(fillAmount); }
    // The sprite's size in pixels, when the sprite size source knows it.
    std::optional<Vector2> SpriteSize() const;
    // Sizes the rectangle to the sprite's pixels (nothing when the size is unknown).
    void SetNativeSize();
    // The part of the rectangle (local space) the picture covers: the whole rectangle, or the
    // largest one with the sprite's proportions under preserveAspect.
    Rect DrawRect() const;

    void PopulateMesh(UIMesh& out) const override;

    // The sprite's pixel size comes from whoever loads sprites (the renderer installs one);
    // without a source, sizes are unknown.
    using SpriteSizeSource = std::function<std::optional<Vector2>(const std::string& sprite)>;
    static void SetSpriteSizeSource(SpriteSizeSource source);

    // A picture asks for its sprite's size.
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }
};

}  // namespace Engine
