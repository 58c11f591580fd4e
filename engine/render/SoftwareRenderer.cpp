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

Sample Fetch(const PixelBuffer& px, int x, int y) {
    x = std::clamp(x, 0, px.width() - 1);
    y = std::clamp(y, 0, px.height() - 1);
    const uint8_t* p = px.data() + (static_cast<size_t>(y) * static_cast<size_t>(px.width()) + static_cast<size_t>(x)) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Sample SampleTexture(const Texture& t, float u, float v) {
    const PixelBuffer& px = t.pixels();
    float fx = u * static_cast<float>(px.width());
    float fy = v * static_cast<float>(px.height());
    if (t.filter() == TextureFilter::Nearest)
        return Fetch(px, static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
    fx -= 0.5f;
    fy -= 0.5f;
    float x0f = std::floor(fx), y0f = std::floor(fy);
    float tx = fx - x0f, ty = fy - y0f;
    int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    // Interpolated premultiplied, so transparent texels do not bleed their colour.
    Sample s{0, 0, 0, 0};
    const float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    const int dx[4] = {0, 1, 0, 1}, dy[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        Sample t4 = Fetch(px, x0 + dx[i], y0 + dy[i]);
        float wa = w[i] * t4.a;
        s.r += t4.r * wa;
        s.g += t4.g * wa;
        s.b += t4.b * wa;
        s.a += wa;
    }
    if (s.a > 1e-6f) {
        s.r /= s.a;
        s.g /= s.a;
        s.b /= s.a;
    }
    return s;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Blend(uint8_t* dst, Sample s) {
    if (s.a <= 0) return;
    float da = dst[3] / 255.0f;
    float outA = s.a + da * (1 - s.a);
    if (outA <= 0) return;
    float keep = da * (1 - s.a);
    dst[0] = ToByte((s.r * s.a + dst[0] / 255.0f * keep) / outA);
    dst[1] = ToByte((s.g * s.a + dst[1] / 255.0f * keep) / outA);
    dst[2] = ToByte((s.b * s.a + dst[2] / 255.0f * keep) / outA);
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

    const bool flat = !texture && v[0]->color == v[1]->color && v[1]->color == v[2]->color;
    const double invArea = 1.0 / static_cast<double>(area);
    for (int y = by0; y < by1; ++y) {
        Fixed centre{0, static_cast<int64_t>(y) * kSub + kSub / 2};
        uint8_t* row = frame_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) * 4;
        for (int x = bx0; x < bx1; ++x) {
            centre.x = static_cast<int64_t>(x) * kSub + kSub / 2;
            int64_t w[3];
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
                w[i] = Edge(e[i][0], e[i][1], centre);
                inside = w[i] > 0 || (w[i] == 0 && ties[i]);
            }
            if (!inside) continue;
            Sample s;
            if (flat) {
                s = {v[0]->color.r, v[0]->color.g, v[0]->color.b, v[0]->color.a};
            } else {
                float l0 = static_cast<float>(static_cast<double>(w[0]) * invArea);
                float l1 = static_cast<float>(static_cast<double>(w[1]) * invArea);
                float l2 = 1.0f - l0 - l1;
                Color c{v[0]->color.r * l0 + v[1]->color.r * l1 + v[2]->color.r * l2,
                        v[0]->color.g * l0 + v[1]->color.g * l1 + v[2]->color.g * l2,
                        v[0]->color.b * l0 + v[1]->color.b * l1 + v[2]->color.b * l2,
                        v[0]->color.a * l0 + v[1]->color.a * l1 + v[2]->color.a * l2};
                s = {c.r, c.g, c.b, c.a};
                if (texture) {
                    float u = v[0]->uv.x * l0 + v[1]->uv.x * l1 + v[2]->uv.x * l2;
                    float vv = v[0]->uv.y * l0 + v[1]->uv.y * l1 + v[2]->uv.y * l2;
                    Sample t = SampleTexture(*texture, u, vv);
                    s = {s.r * t.r, s.g * t.g, s.b * t.b, s.a * t.a};
                }
            }
            s.a = std::clamp(s.a, 0.0f, 1.0f);
            Blend(row + static_cast<size_t>(x) * 4, s);
        }
    }
}

}  // namespace Engine

