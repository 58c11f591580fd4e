/*
 * Builds the mesh of a picture and answers layout questions about its size. Sprite dimensions come
 * from one installed callback, reached through SpriteSize, and feed the preferred size, the native
 * size and the aspect-corrected DrawRect. PopulateMesh maps texture coordinates in 0..1 onto
 * DrawRect, so a partial fill cuts the picture off instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {
// One source shared by all images, built on first use so that it exists whenever it is set or
// read.
Image::SpriteSizeSource& SizeSource() {
    static Image::SpriteSizeSource source;
    return source;
}

// The point where a ray from the centre of the unit square [-1, 1]^2 at this angle (degrees,
// counter-clockwise from +x) leaves it.
Vector2 SquarePoint(float degrees) {
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

// Start angle of the clock sweep for each fillOrigin of Radial360.
float RadialStart(int origin) {
    switch (origin) {
        case Image::Origin360Right: return 0;
        case Image::Origin360Top: return 90;
        case Image::Origin360Left: return 180;
        default: return 270;
    }
}
}  // namespace

void Image::SetSpriteSizeSource(SpriteSizeSource source) { SizeSource() = std::move(source); }

std::optional<Vector2> Image::SpriteSize() const {
    if (sprite.empty() || !SizeSource()) return std::nullopt;
    auto size = SizeSource()(sprite);
    // Written as !(x > 0) so that NaN is rejected along with zero and negative sizes; DrawRect
    // divides by the height.
    if (!size || !(size->x > 0) || !(size->y > 0)) return std::nullopt;
    return size;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    auto size = SpriteSize();
    if (!rt || !size) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size->x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size->y);
}

// An unknown size gives 0, which is a real answer to the layout, whereas a negative value would
// mean no opinion.
float Image::PreferredWidth() const {
    auto size = SpriteSize();
    return size ? size->x : 0;
}

float Image::PreferredHeight() const {
    auto size = SpriteSize();
    return size ? size->y : 0;
}

Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    auto size = preserveAspect ? SpriteSize() : std::nullopt;
    if (!size || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = size->x / size->y;
    float rectRatio = r.width / r.height;
    Vector2 pivot = rt->Pivot();
    // A sprite wider in proportion than the rectangle keeps the full width and loses height. A
    // 200x100 sprite in a 100x100 rectangle gets height 50, and a pivot y of 0.5 moves it up by
    // 25.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::PopulateMesh(UIMesh& out) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    out.sprite = sprite;
    Rect r = DrawRect();
    Color c = DrawColor();
    auto world = [&](Vector2 uv) {
        return rt->TransformPoint(Vector3{r.x + uv.x * r.width, r.y + uv.y * r.height});
    };
    auto quad = [&](Vector2 uvMin, Vector2 uvMax) {
        // One list serves as texture coordinates and as relative positions, going lower left,
        // upper left, upper right, lower right.
        std::array<Vector2, 4> uvs{uvMin, Vector2{uvMin.x, uvMax.y}, uvMax, Vector2{uvMax.x, uvMin.y}};
        std::array<Vector3, 4> corners{};
        for (size_t i = 0; i < 4; ++i) corners[i] = Vector3{r.x + uvs[i].x * r.width, r.y + uvs[i].y * r.height};
        rt->TransformPoints(corners);
        out.AddQuad(corners, uvs, c);
    };

    float amount = FillAmountClamped();
    if (type == Type::Simple || amount >= 1) {
        quad({0, 0}, {1, 1});
        return;
    }
    if (amount <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // Filling from the right keeps the right part of the texture: amount 0.25 draws u from
            // 0.75 to 1.
            if (fillOrigin == Right) quad({1 - amount, 0}, {1, 1});
            else quad({0, 0}, {amount, 1});
            return;
        case FillMethod::Vertical:
            if (fillOrigin == Top) quad({0, 1 - amount}, {1, 1});
            else quad({0, 0}, {1, amount});
            return;
        case FillMethod::Radial360: {
            // A fan from the centre along the rectangle's border, turning through every
            // corner the sweep passes.
            float start = RadialStart(fillOrigin);
            float sweep = 360 * amount * (fillClockwise ? -1.0f : 1.0f);
            std::vector<float> angles{start};
            // The corner directions run from -675 to 765 degrees, enough for any start from 0 to
            // 270 with a full turn either way. Starting at 270 clockwise with amount 0.25 the
            // sweep ends at 180 and picks up 225; without that point the edge would cut straight
            // across the corner.
            for (int k = -8; k <= 8; ++k) {
                float corner = 45 + 90 * static_cast<float>(k);
                bool inside = sweep < 0 ? (corner < start && corner > start + sweep)
                                        : (corner > start && corner < start + sweep);
                if (inside) angles.push_back(corner);
            }
            // The start angle stays first and the corners follow in sweep order, descending when
            // clockwise, so neighbouring entries bound one triangle each.
            std::sort(angles.begin() + 1, angles.end(), [&](float a, float b) { return sweep < 0 ? a > b : a < b; });
            angles.push_back(start + sweep);
            auto vertex = [&](Vector2 uv) { return UIVertex{world(uv), c, uv}; };
            UIVertex centre = vertex({0.5f, 0.5f});
            for (size_t i = 0; i + 1 < angles.size(); ++i) {
                // Moves the border point from -1..1 to texture space 0..1, so angle 0 becomes (1,
                // 0.5).
                Vector2 a = (SquarePoint(angles[i]) + Vector2{1, 1}) * 0.5f;
                Vector2 b = (SquarePoint(angles[i + 1]) + Vector2{1, 1}) * 0.5f;
                out.AddTriangle(centre, vertex(a), vertex(b));
            }
            return;
        }
    }
}

}  // namespace Engine
