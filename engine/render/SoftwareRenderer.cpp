#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>

namespace Engine {
namespace {

// Vertices are snapped to 1/256 pixel and edges evaluated in integers, so the two triangles
// on either side of an edge agree exactly on which pixel centres it covers.
constexpr int kSubBits = 8;
constexpr int64_t kSub = 1 << kSubBits;

struct Fixed {
    int64_t x, y;
};
Fixed Snap(Vector2 p) {
    return {static_cast<int64_t>(std::llround(static_cast<double>(p.x) * kSub)),
            static_cast<int64_t>(std::llround(static_cast<double>(p.y) * kSub))};
}
int64_t Edge(Fixed a, Fixed b, Fixed p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }
// Pixels exactly on an edge belong to the triangle for top and left edges only.
bool OwnsTies(Fixed a, Fixed b) {
    int64_t dx = b.x - a.x, dy = b.y - a.y;
    return dy < 0 || (dy == 0 && dx > 0);
}

struct Sample {
    float r, g, b, a;
};

// Byte to unit float, exactly as dividing by 255 gives it.
struct UnitTable {
    float v[256];
    constexpr UnitTable() : v{} {
        for (int i = 0; i < 256; ++i) v[i] = static_cast<float>(i) / 255.0f;
    }
};
constexpr UnitTable kUnit;

inline Sample FetchUnclamped(const uint8_t* pixels, size_t width, int x, int y) {
    const uint8_t* p = pixels + (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4;
    return {kUnit.v[p[0]], kUnit.v[p[1]], kUnit.v[p[2]], kUnit.v[p[3]]};
}

// A texture as the inner loop reads it, looked up once per triangle.
struct TextureView {
    const uint8_t* data;
    int width, height;
    float fw, fh;
    bool nearest;
    explicit TextureView(const Texture* t)
        : data(t ? t->pixels().data() : nullptr), width(t ? t->pixels().width() : 0),
          height(t ? t->pixels().height() : 0), fw(static_cast<float>(width)), fh(static_cast<float>(height)),
          nearest(t && t->filter() == TextureFilter::Nearest) {}

    Sample Clamped(int x, int y) const {
        return FetchUnclamped(data, static_cast<size_t>(width), std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
    }

    Sample At(float u, float v) const {
        float fx = u * fw;
        float fy = v * fh;
        if (nearest) return Clamped(static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
        fx -= 0.5f;
        fy -= 0.5f;
        float x0f = std::floor(fx), y0f = std::floor(fy);
        float tx = fx - x0f, ty = fy - y0f;
        int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
        Sample t4[4];
        if (x0 >= 0 && y0 >= 0 && x0 + 1 < width && y0 + 1 < height) {
            const size_t w = static_cast<size_t>(width);
            t4[0] = FetchUnclamped(data, w, x0, y0);
            t4[1] = FetchUnclamped(data, w, x0 + 1, y0);
            t4[2] = FetchUnclamped(data, w, x0, y0 + 1);
            t4[3] = FetchUnclamped(data, w, x0 + 1, y0 + 1);
        } else {
            t4[0] = Clamped(x0, y0);
            t4[1] = Clamped(x0 + 1, y0);
            t4[2] = Clamped(x0, y0 + 1);
            t4[3] = Clamped(x0 + 1, y0 + 1);
        }
        // Nothing to blend where all four texels are clear (most of a glyph's box).
        if (t4[0].a == 0 && t4[1].a == 0 && t4[2].a == 0 && t4[3].a == 0) return {0, 0, 0, 0};
        const float wt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
        // Four opaque texels (the inside of a picture) mix as they are.
        if (t4[0].a == 1 && t4[1].a == 1 && t4[2].a == 1 && t4[3].a == 1) {
            return {wt[0] * t4[0].r + wt[1] * t4[1].r + wt[2] * t4[2].r + wt[3] * t4[3].r,
                    wt[0] * t4[0].g + wt[1] * t4[1].g + wt[2] * t4[2].g + wt[3] * t4[3].g,
                    wt[0] * t4[0].b + wt[1] * t4[1].b + wt[2] * t4[2].b + wt[3] * t4[3].b, 1};
        }
        // Interpolated premultiplied, so transparent texels do not bleed their colour.
        Sample s{0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            float wa = wt[i] * t4[i].a;
            s.r += t4[i].r * wa;
            s.g += t4[i].g * wa;
            s.b += t4[i].b * wa;
            s.a += wa;
        }
        if (s.a > 1e-6f) {
            const float inv = 1.0f / s.a;
            s.r *= inv;
            s.g *= inv;
            s.b *= inv;
        }
        return s;
    }
};

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

inline void Blend(uint8_t* dst, Sample s) {
    if (s.a <= 0) return;
    if (s.a >= 1) {
        // Opaque: what was there does not show through.
        dst[0] = ToByte(s.r);
        dst[1] = ToByte(s.g);
        dst[2] = ToByte(s.b);
        dst[3] = 255;
        return;
    }
    float da = kUnit.v[dst[3]];
    float outA = s.a + da * (1 - s.a);
    if (outA <= 0) return;
    float keep = da * (1 - s.a);
    if (outA == 1.0f) {
        // Over an opaque pixel (the usual case) the division by the new alpha changes nothing.
        dst[0] = ToByte(s.r * s.a + kUnit.v[dst[0]] * keep);
        dst[1] = ToByte(s.g * s.a + kUnit.v[dst[1]] * keep);
        dst[2] = ToByte(s.b * s.a + kUnit.v[dst[2]] * keep);
        dst[3] = 255;
        return;
    }
    dst[0] = ToByte((s.r * s.a + kUnit.v[dst[0]] * keep) / outA);
    dst[1] = ToByte((s.g * s.a + kUnit.v[dst[1]] * keep) / outA);
    dst[2] = ToByte((s.b * s.a + kUnit.v[dst[2]] * keep) / outA);
    dst[3] = ToByte(outA);
}

// A textured rectangle whose texels land one to one on whole pixels: glyphs at their own size
// and pictures drawn unscaled. Sampling at the pixel centres then reads single texels, so it
// copies them without filtering. Its corners, with their texel positions.
struct AlignedRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // pixels [left, right) x [top, bottom)
    int texLeft = 0, texTop = 0;                   // the texel at (left, top)
    Color color;
};

bool Whole(float v, int& out) {
    const float r = std::round(v);
    if (std::fabs(v - r) > 1e-3f || std::fabs(r) > 1e8f) return false;
    out = static_cast<int>(r);
    return true;
}

// The two triangles of a quad that cover exactly its rectangle, one texel per pixel and one
// tint, or nothing.
std::optional<AlignedRect> FindAlignedRect(const TextureView& view, std::span<const RenderVertex> v,
                                           std::span<const uint32_t> indices) {
    if (v.size() != 4 || indices.size() != 6) return std::nullopt;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t i = 0; i < 4; ++i) {
        if (v[i].color != v[0].color) return std::nullopt;
        int x = 0, y = 0;
        if (!Whole(v[i].position.x, x) || !Whole(v[i].position.y, y)) return std::nullopt;
        minX = i == 0 ? x : std::min(minX, x);
        maxX = i == 0 ? x : std::max(maxX, x);
        minY = i == 0 ? y : std::min(minY, y);
        maxY = i == 0 ? y : std::max(maxY, y);
    }
    if (minX == maxX || minY == maxY) return std::nullopt;
    // Each vertex a different corner, its texel position the corner's offset from the first.
    int corners = 0, texLeft = 0, texTop = 0;
    for (size_t i = 0; i < 4; ++i) {
        int x = 0, y = 0, tx = 0, ty = 0;
        (void)Whole(v[i].position.x, x);
        (void)Whole(v[i].position.y, y);
        if ((x != minX && x != maxX) || (y != minY && y != maxY)) return std::nullopt;
        corners |= 1 << ((x == maxX ? 1 : 0) + (y == maxY ? 2 : 0));
        if (!Whole(v[i].uv.x * view.fw, tx) || !Whole(v[i].uv.y * view.fh, ty)) return std::nullopt;
        if (i == 0) {
            texLeft = tx - (x - minX);
            texTop = ty - (y - minY);
        } else if (tx - (x - minX) != texLeft || ty - (y - minY) != texTop) {
            return std::nullopt;
        }
    }
    if (corners != 0xf) return std::nullopt;
    // Two triangles of distinct corners sharing a diagonal cover the rectangle once.
    int shared = 0, used = 0;
    for (size_t t = 0; t < 2; ++t) {
        int mask = 0;
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t index = indices[t * 3 + k];
            if (index >= 4) return std::nullopt;
            mask |= 1 << index;
        }
        if (std::popcount(static_cast<unsigned>(mask)) != 3) return std::nullopt;
        shared = t == 0 ? mask : shared & mask;
        used |= mask;
    }
    if (used != 0xf || std::popcount(static_cast<unsigned>(shared)) != 2) return std::nullopt;
    std::array<size_t, 2> ends{};
    size_t n = 0;
    for (size_t i = 0; i < 4; ++i)
        if (shared & (1 << i)) ends[n++] = i;
    if (v[ends[0]].position.x == v[ends[1]].position.x || v[ends[0]].position.y == v[ends[1]].position.y)
        return std::nullopt;
    if (texLeft < 0 || texTop < 0 || texLeft + (maxX - minX) > view.width || texTop + (maxY - minY) > view.height)
        return std::nullopt;
    return AlignedRect{minX, minY, maxX, maxY, texLeft, texTop, v[0].color};
}

// Blends the rectangle's texels, tinted, over the frame inside [x0, x1) x [y0, y1).
void CopyAligned(PixelBuffer& frame, const TextureView& view, const AlignedRect& r, int x0, int y0, int x1, int y1) {
    const int left = std::max(r.left, x0), right = std::min(r.right, x1);
    const int top = std::max(r.top, y0), bottom = std::min(r.bottom, y1);
    if (left >= right || top >= bottom) return;
    const Color c = r.color;
    const float tintA = std::clamp(c.a, 0.0f, 1.0f);
    const bool opaqueTint = tintA >= 1.0f;
    const uint8_t tintBytes[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
    const size_t frameWidth = static_cast<size_t>(frame.width());
    const size_t texWidth = static_cast<size_t>(view.width);
    for (int y = top; y < bottom; ++y) {
        uint8_t* px = frame.data() + (static_cast<size_t>(y) * frameWidth + static_cast<size_t>(left)) * 4;
        const uint8_t* texel =
            view.data + (static_cast<size_t>(r.texTop + y - r.top) * texWidth + static_cast<size_t>(r.texLeft + left - r.left)) * 4;
        for (int x = left; x < right; ++x, px += 4, texel += 4) {
            if (texel[3] == 0) continue;
            // White ink at full cover under an opaque tint (inside a glyph's strokes) is the tint.
            if (opaqueTint && (texel[0] & texel[1] & texel[2] & texel[3]) == 255) {
                std::copy(tintBytes, tintBytes + 4, px);
                continue;
            }
            Blend(px, Sample{c.r * kUnit.v[texel[0]], c.g * kUnit.v[texel[1]], c.b * kUnit.v[texel[2]],
                             tintA * kUnit.v[texel[3]]});
        }
    }
}

}  // namespace

void SoftwareRenderer::BeginFrame(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    if (frame_.width() != width_ || frame_.height() != height_) frame_ = PixelBuffer(width_, height_);
    stats_ = {};
}

void SoftwareRenderer::Clear(Color color) { frame_.Fill(Rgba8::From(color)); }

void SoftwareRenderer::DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                                     std::span<const uint32_t> indices, const std::optional<ScreenRect>& clip) {
    if (frame_.empty()) return;
    if (texture && texture->pixels().empty()) texture = nullptr;
    // Pixels whose centres lie inside the clip rectangle (and the frame).
    int x0 = 0, y0 = 0, x1 = width_, y1 = height_;
    if (clip) {
        x0 = std::max(x0, static_cast<int>(std::ceil(clip->x - 0.5f)));
        y0 = std::max(y0, static_cast<int>(std::ceil(clip->y - 0.5f)));
        x1 = std::min(x1, static_cast<int>(std::ceil(clip->xMax() - 0.5f)));
        y1 = std::min(y1, static_cast<int>(std::ceil(clip->yMax() - 0.5f)));
    }
    if (x0 >= x1 || y0 >= y1) return;
    ++stats_.drawCalls;
    if (texture) {
        const TextureView view(texture);
        if (std::optional<AlignedRect> rect = FindAlignedRect(view, vertices, indices)) {
            stats_.triangles += 2;
            CopyAligned(frame_, view, *rect, x0, y0, x1, y1);
            return;
        }
    }
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
            continue;
        ++stats_.triangles;
        Rasterize(texture, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], x0, y0, x1, y1);
    }
}

void SoftwareRenderer::Rasterize(const Texture* texture, const RenderVertex& va, const RenderVertex& vb,
                                 const RenderVertex& vc, int cx0, int cy0, int cx1, int cy1) {
    const RenderVertex* v[3] = {&va, &vb, &vc};
    Fixed p[3] = {Snap(va.position), Snap(vb.position), Snap(vc.position)};
    int64_t area = Edge(p[0], p[1], p[2]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(p[1], p[2]);
        std::swap(v[1], v[2]);
        area = -area;
    }
    // Bounding box in pixels, inside the clip.
    int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    auto toPixel = [](int64_t sub) { return static_cast<int>((sub - kSub / 2 + kSub - 1) >> kSubBits); };
    int bx0 = std::max(cx0, toPixel(minX)), bx1 = std::min(cx1, toPixel(maxX) + 1);
    int by0 = std::max(cy0, toPixel(minY)), by1 = std::min(cy1, toPixel(maxY) + 1);
    if (bx0 >= bx1 || by0 >= by1) return;

    // Edge i is opposite vertex i: its value at a point is that vertex's barycentric weight.
    const Fixed e[3][2] = {{p[1], p[2]}, {p[2], p[0]}, {p[0], p[1]}};
    bool ties[3];
    for (int i = 0; i < 3; ++i) ties[i] = OwnsTies(e[i][0], e[i][1]);

    // Edge values move by a fixed step per pixel, so each row needs them once; the pixels of a
    // row inside all three edges form one span, found from those steps. A pixel is inside an
    // edge when its value is at least `need`: 1, or 0 where the edge owns its ties.
    const Fixed origin{static_cast<int64_t>(bx0) * kSub + kSub / 2, static_cast<int64_t>(by0) * kSub + kSub / 2};
    int64_t rowW[3], stepX[3], stepY[3], need[3];
    for (int i = 0; i < 3; ++i) {
        rowW[i] = Edge(e[i][0], e[i][1], origin);
        stepX[i] = -(e[i][1].y - e[i][0].y) * kSub;
        stepY[i] = (e[i][1].x - e[i][0].x) * kSub;
        need[i] = ties[i] ? 0 : 1;
    }

    const bool flat = !texture && v[0]->color == v[1]->color && v[1]->color == v[2]->color;
    Sample flatSample{v[0]->color.r, v[0]->color.g, v[0]->color.b, std::clamp(v[0]->color.a, 0.0f, 1.0f)};
    // An opaque flat colour replaces what is below: blending it gives exactly its own bytes.
    const bool flatOpaque = flat && flatSample.a >= 1.0f;
    const uint8_t opaque[4] = {ToByte(flatSample.r), ToByte(flatSample.g), ToByte(flatSample.b), 255};
    const double invArea = 1.0 / static_cast<double>(area);
    const TextureView view(texture);
    // A textured triangle of one tint, its texture coordinates' steps per pixel along a row.
    const bool tinted = texture && v[0]->color == v[1]->color && v[1]->color == v[2]->color;
    const Color tint = v[0]->color;
    const Vector2 uv0 = v[0]->uv, uv1 = v[1]->uv, uv2 = v[2]->uv;
    const double step0 = static_cast<double>(stepX[0]) * invArea, step1 = static_cast<double>(stepX[1]) * invArea;
    const double du = (uv0.x - uv2.x) * step0 + (uv1.x - uv2.x) * step1;
    const double dv = (uv0.y - uv2.y) * step0 + (uv1.y - uv2.y) * step1;
    const int64_t spanWidth = bx1 - bx0;
    for (int y = by0; y < by1; ++y, rowW[0] += stepY[0], rowW[1] += stepY[1], rowW[2] += stepY[2]) {
        int64_t lo = 0, hi = spanWidth;
        for (int i = 0; i < 3 && lo < hi; ++i) {
            const int64_t w0 = rowW[i], sx = stepX[i];
            if (sx == 0) {
                if (w0 < need[i]) hi = 0;
            } else if (sx > 0) {
                const int64_t missing = need[i] - w0;
                if (missing > 0) lo = std::max(lo, (missing + sx - 1) / sx);
            } else {
                const int64_t spare = w0 - need[i];
                hi = spare < 0 ? 0 : std::min(hi, spare / -sx + 1);
            }
        }
        if (lo >= hi) continue;
        uint8_t* row = frame_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) * 4;
        uint8_t* px = row + static_cast<size_t>(bx0 + lo) * 4;
        uint8_t* const end = row + static_cast<size_t>(bx0 + hi) * 4;
        if (flatOpaque) {
            for (; px != end; px += 4) std::copy(opaque, opaque + 4, px);
            continue;
        }
        if (flat) {
            for (; px != end; px += 4) Blend(px, flatSample);
            continue;
        }
        int64_t w[2] = {rowW[0] + lo * stepX[0], rowW[1] + lo * stepX[1]};
        if (texture && tinted) {
            // One tint: only the texture coordinates change along the row, by a fixed step.
            const double l0 = static_cast<double>(w[0]) * invArea, l1 = static_cast<double>(w[1]) * invArea;
            double u = uv0.x * l0 + uv1.x * l1 + uv2.x * (1 - l0 - l1);
            double vv = uv0.y * l0 + uv1.y * l1 + uv2.y * (1 - l0 - l1);
            for (; px != end; px += 4, u += du, vv += dv) {
                const Sample t = view.At(static_cast<float>(u), static_cast<float>(vv));
                if (t.a <= 0) continue;
                Blend(px, Sample{tint.r * t.r, tint.g * t.g, tint.b * t.b, std::clamp(tint.a * t.a, 0.0f, 1.0f)});
            }
            continue;
        }
        for (; px != end; px += 4, w[0] += stepX[0], w[1] += stepX[1]) {
            float l0 = static_cast<float>(static_cast<double>(w[0]) * invArea);
            float l1 = static_cast<float>(static_cast<double>(w[1]) * invArea);
            float l2 = 1.0f - l0 - l1;
            Sample s{v[0]->color.r * l0 + v[1]->color.r * l1 + v[2]->color.r * l2,
                     v[0]->color.g * l0 + v[1]->color.g * l1 + v[2]->color.g * l2,
                     v[0]->color.b * l0 + v[1]->color.b * l1 + v[2]->color.b * l2,
                     v[0]->color.a * l0 + v[1]->color.a * l1 + v[2]->color.a * l2};
            if (texture) {
                float u = v[0]->uv.x * l0 + v[1]->uv.x * l1 + v[2]->uv.x * l2;
                float vv = v[0]->uv.y * l0 + v[1]->uv.y * l1 + v[2]->uv.y * l2;
                Sample t = view.At(u, vv);
                if (t.a <= 0) continue;
                s = {s.r * t.r, s.g * t.g, s.b * t.b, s.a * t.a};
            }
            s.a = std::clamp(s.a, 0.0f, 1.0f);
            Blend(px, s);
        }
    }
}

}  // namespace Engine

