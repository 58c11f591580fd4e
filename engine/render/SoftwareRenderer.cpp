#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <cmath>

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
        // Interpolated premultiplied, so transparent texels do not bleed their colour.
        Sample s{0, 0, 0, 0};
        const float wt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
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

