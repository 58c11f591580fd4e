#include "engine/render/RenderBackend.h"
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include <immintrin.h>
#include <pixman.h>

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

// A pixel's four channels (r, g, b, a) as one vector of the compiler's vector extensions, so
// filtering and blending work on all four at once. Each lane computes what the scalar
// expression for its channel would, operation for operation, so the bytes come out the same.
typedef float Lanes __attribute__((vector_size(16)));
typedef int IntLanes __attribute__((vector_size(16)));
typedef uint8_t ByteLanes __attribute__((vector_size(4)));

// A pixel's bytes as unit floats, exactly as dividing each by 255 gives them.
inline Lanes Unit(const uint8_t* p) {
    ByteLanes b;
    std::memcpy(&b, p, sizeof b);
    return __builtin_convertvector(__builtin_convertvector(b, IntLanes), Lanes) / 255.0f;
}

// ToByte for each lane.
inline void StoreBytes(uint8_t* p, Lanes v) {
    v = v < 0.0f ? Lanes{0, 0, 0, 0} : v;
    v = v > 1.0f ? Lanes{1, 1, 1, 1} : v;
    const ByteLanes b = __builtin_convertvector(__builtin_convertvector(v * 255.0f + 0.5f, IntLanes), ByteLanes);
    std::memcpy(p, &b, sizeof b);
}


// A texture as the inner loop reads it, looked up once per triangle.
struct TextureView {
    const uint8_t* data;
    int width, height;
    float fw, fh;
    bool nearest;
    bool opaque = false;  // every texel
    const Texture* texture = nullptr;  // the texels' own, when a texture's
    explicit TextureView(const Texture* t)
        : TextureView(t ? &t->pixels() : nullptr, t && t->filter() == TextureFilter::Nearest) {
        opaque = t && t->Opaque();
        texture = t;
    }
    TextureView(const PixelBuffer* p, bool nearestTexels)
        : data(p ? p->data() : nullptr), width(p ? p->width() : 0), height(p ? p->height() : 0),
          fw(static_cast<float>(width)), fh(static_cast<float>(height)), nearest(nearestTexels) {}

    const uint8_t* ClampedTexel(int x, int y) const {
        return data + (static_cast<size_t>(std::clamp(y, 0, height - 1)) * static_cast<size_t>(width) +
                       static_cast<size_t>(std::clamp(x, 0, width - 1))) * 4;
    }

    // The four texels bilinear filtering mixes at (u, v) (top-left, top-right, bottom-left,
    // bottom-right) and the sample's place between them.
    struct Taps {
        const uint8_t* p[4];
        float tx, ty;
    };
    Taps Find(float u, float v) const {
        float fx = u * fw;
        float fy = v * fh;
        fx -= 0.5f;
        fy -= 0.5f;
        float x0f = std::floor(fx), y0f = std::floor(fy);
        Taps taps;
        taps.tx = fx - x0f;
        taps.ty = fy - y0f;
        int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
        if (x0 >= 0 && y0 >= 0 && x0 + 1 < width && y0 + 1 < height) {
            const size_t w = static_cast<size_t>(width);
            taps.p[0] = data + (static_cast<size_t>(y0) * w + static_cast<size_t>(x0)) * 4;
            taps.p[1] = taps.p[0] + 4;
            taps.p[2] = taps.p[0] + w * 4;
            taps.p[3] = taps.p[2] + 4;
        } else {
            taps.p[0] = ClampedTexel(x0, y0);
            taps.p[1] = ClampedTexel(x0 + 1, y0);
            taps.p[2] = ClampedTexel(x0, y0 + 1);
            taps.p[3] = ClampedTexel(x0 + 1, y0 + 1);
        }
        return taps;
    }

    // Whether all four taps hold the same texel (inside a flat area of a picture).
    static bool Alike(const Taps& taps) {
        uint32_t w[4];
        for (size_t i = 0; i < 4; ++i) std::memcpy(&w[i], taps.p[i], 4);
        return w[0] == w[1] && w[0] == w[2] && w[0] == w[3];
    }

    Sample Mix(const Taps& taps) const {
        const uint8_t* const* p4 = taps.p;
        const float tx = taps.tx, ty = taps.ty;
        // Nothing to blend where all four texels are clear (most of a glyph's or a sparkle's
        // box): known from their alpha bytes before any conversion.
        if ((p4[0][3] | p4[1][3] | p4[2][3] | p4[3][3]) == 0) return {0, 0, 0, 0};
        Lanes t4[4];
        if (Alike(taps)) {
            // One texel converted once: the same values as four conversions.
            t4[0] = t4[1] = t4[2] = t4[3] = Unit(p4[0]);
        } else {
            for (size_t i = 0; i < 4; ++i) t4[i] = Unit(p4[i]);
        }
        const float wt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
        // Four opaque texels (the inside of a picture) mix as they are.
        if (t4[0][3] == 1 && t4[1][3] == 1 && t4[2][3] == 1 && t4[3][3] == 1) {
            const Lanes s = wt[0] * t4[0] + wt[1] * t4[1] + wt[2] * t4[2] + wt[3] * t4[3];
            return {s[0], s[1], s[2], 1};
        }
        // Interpolated premultiplied, so transparent texels do not bleed their colour.
        Lanes s{0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            const float wa = wt[i] * t4[i][3];
            Lanes m = t4[i] * wa;
            m[3] = wa;
            s += m;
        }
        if (s[3] > 1e-6f) {
            const float inv = 1.0f / s[3];
            return {s[0] * inv, s[1] * inv, s[2] * inv, s[3]};
        }
        return {s[0], s[1], s[2], s[3]};
    }

    Sample At(float u, float v) const {
        if (nearest) {
            const Lanes t = Unit(ClampedTexel(static_cast<int>(std::floor(u * fw)), static_cast<int>(std::floor(v * fh))));
            return {t[0], t[1], t[2], t[3]};
        }
        return Mix(Find(u, v));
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
        StoreBytes(dst, Lanes{s.r, s.g, s.b, 0} * s.a + Unit(dst) * keep);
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

// Two triangles of distinct corners of a quad sharing a diagonal, so that they cover the
// quad once.
bool SplitAlongADiagonal(std::span<const RenderVertex> v, std::span<const uint32_t> indices) {
    int shared = 0, used = 0;
    for (size_t t = 0; t < 2; ++t) {
        int mask = 0;
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t index = indices[t * 3 + k];
            if (index >= 4) return false;
            mask |= 1 << index;
        }
        if (std::popcount(static_cast<unsigned>(mask)) != 3) return false;
        shared = t == 0 ? mask : shared & mask;
        used |= mask;
    }
    if (used != 0xf || std::popcount(static_cast<unsigned>(shared)) != 2) return false;
    std::array<size_t, 2> ends{};
    size_t n = 0;
    for (size_t i = 0; i < 4; ++i)
        if (shared & (1 << i)) ends[n++] = i;
    return v[ends[0]].position.x != v[ends[1]].position.x && v[ends[0]].position.y != v[ends[1]].position.y;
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
    if (corners != 0xf || !SplitAlongADiagonal(v, indices)) return std::nullopt;
    if (texLeft < 0 || texTop < 0 || texLeft + (maxX - minX) > view.width || texTop + (maxY - minY) > view.height)
        return std::nullopt;
    return AlignedRect{minX, minY, maxX, maxY, texLeft, texTop, v[0].color};
}

// A rectangle drawn through samples (so on whole pixels) that lies over whole texels one to
// one (a picture at its own size put at half a pixel): its samples would be its texels, so it
// is copied as an aligned one is.
std::optional<AlignedRect> TexelsOfSampledRect(const TextureView& view, const Raster::ScaledRect& r) {
    if (!r.sampled || r.uvTopRight.y != r.uvTopLeft.y || r.uvBottomLeft.x != r.uvTopLeft.x) return std::nullopt;
    int w = 0, h = 0, tx = 0, ty = 0, tx1 = 0, ty1 = 0;
    if (!Whole(r.right - r.left, w) || !Whole(r.bottom - r.top, h) || !Whole(r.uvTopLeft.x * view.fw, tx) ||
        !Whole(r.uvTopLeft.y * view.fh, ty) || !Whole(r.uvTopRight.x * view.fw, tx1) ||
        !Whole(r.uvBottomLeft.y * view.fh, ty1))
        return std::nullopt;
    if (tx1 - tx != w || ty1 - ty != h || tx < 0 || ty < 0 || tx1 > view.width || ty1 > view.height)
        return std::nullopt;
    const int left = static_cast<int>(r.left), top = static_cast<int>(r.top);
    return AlignedRect{left, top, left + w, top + h, tx, ty, r.tint};
}

// N pixels' channels at once, for blending runs of pixels: four lanes of 128-bit vectors on
// any x86-64, eight of 256-bit ones where the machine has them (the same operations on each
// lane, so the bytes are the same either way).
template <int N>
struct Wide {
    typedef uint32_t Words __attribute__((vector_size(4 * N)));
    typedef float Lanes __attribute__((vector_size(4 * N)));
    typedef int Ints __attribute__((vector_size(4 * N)));
};
typedef Wide<4>::Words Words;

// The helpers below only ever inline into the run functions (which take no vectors), so
// passing a 256-bit vector to them needs no ABI of its own. (The compiler says so at the end of
// the file, so it is told for the rest of it.)
#pragma GCC diagnostic ignored "-Wpsabi"

template <typename W>
[[gnu::always_inline]] inline auto UnitOf(W pixels, int shift) {
    constexpr int n = sizeof(W) / 4;
    return __builtin_convertvector(__builtin_convertvector((pixels >> shift) & 0xFFu, typename Wide<n>::Ints),
                                   typename Wide<n>::Lanes) /
           255.0f;
}

// ToByte for each lane, as a word.
template <typename L>
[[gnu::always_inline]] inline auto ByteOf(L v) {
    constexpr int n = sizeof(L) / 4;
    const L zero{}, one = zero + 1.0f;
    v = v < zero ? zero : v;
    v = v > one ? one : v;
    return __builtin_convertvector(__builtin_convertvector(v * 255.0f + 0.5f, typename Wide<n>::Ints),
                                   typename Wide<n>::Words);
}

// Whether any or every lane of a comparison's mask is set, from the lanes' top bits at once (a
// loop over the lanes is taken apart lane by lane). The 256-bit form is not forced inline: the
// helpers below take it in functions of any build, and it is inlined into the wide ones.
[[gnu::always_inline]] inline unsigned LaneBits(Wide<4>::Ints mask) {
    return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(mask)));
}
__attribute__((target("avx2"))) inline unsigned LaneBits(Wide<8>::Ints mask) {
    return static_cast<unsigned>(_mm256_movemask_ps(reinterpret_cast<__m256>(mask)));
}
template <typename M>
[[gnu::always_inline]] inline bool AnyLane(M mask) {
    return LaneBits(mask) != 0;
}
template <typename M>
[[gnu::always_inline]] inline bool EveryLane(M mask) {
    return LaneBits(mask) == (1u << sizeof(M) / 4) - 1;
}

// Whether the four texels at `texel` are all opaque.
inline bool AllOpaque(const uint8_t* texel) {
    Words t;
    std::memcpy(&t, texel, sizeof t);
    return EveryLane((t >> 24) == 0xFFu);
}

// Blend for `count` texels tinted by `c` (its alpha under one) over the pixels at `px`, N at
// a time. Each lane takes Blend's steps for its pixel, operation for operation, so the bytes
// come out the same; a pixel Blend would not take the usual way (one over a translucent frame
// pixel) is left to Blend itself.
template <int N>
[[gnu::always_inline]] inline void BlendTintedRunOf(uint8_t* px, const uint8_t* texel, int count, const Color& c, float tintA) {
    using W = typename Wide<N>::Words;
    using L = typename Wide<N>::Lanes;
    using I = typename Wide<N>::Ints;
    int x = 0;
    for (; x + N <= count; x += N, px += 4 * N, texel += 4 * N) {
        W t, d;
        std::memcpy(&t, texel, sizeof t);
        std::memcpy(&d, px, sizeof d);
        const L sa = tintA * UnitOf(t, 24);
        const I shown = sa > 0.0f;
        if (!AnyLane(shown)) continue;
        const L keep = UnitOf(d, 24) * (1 - sa), outA = sa + keep;
        const I usual = shown & (sa < 1.0f) & (outA == 1.0f);
        const W r = ByteOf(c.r * UnitOf(t, 0) * sa + UnitOf(d, 0) * keep);
        const W g = ByteOf(c.g * UnitOf(t, 8) * sa + UnitOf(d, 8) * keep);
        const W b = ByteOf(c.b * UnitOf(t, 16) * sa + UnitOf(d, 16) * keep);
        const W blended = r | (g << 8) | (b << 16) | 0xFF000000u;
        const W out = usual ? blended : d;
        std::memcpy(px, &out, sizeof out);
        if (!AnyLane(shown & ~usual)) continue;
        for (int i = 0; i < N; ++i)
            if (shown[i] && !usual[i]) {
                const uint8_t* tx = texel + i * 4;
                Blend(px + i * 4, Sample{c.r * kUnit.v[tx[0]], c.g * kUnit.v[tx[1]], c.b * kUnit.v[tx[2]],
                                         tintA * kUnit.v[tx[3]]});
            }
    }
    for (; x < count; ++x, px += 4, texel += 4)
        if (texel[3] != 0)
            Blend(px, Sample{c.r * kUnit.v[texel[0]], c.g * kUnit.v[texel[1]], c.b * kUnit.v[texel[2]],
                             tintA * kUnit.v[texel[3]]});
}

// Blend of one colour `s` (its alpha between nought and one) over the `count` pixels at `px`,
// N at a time, as BlendTintedRunOf does it for texels: the same bytes as Blend gives each.
template <int N>
[[gnu::always_inline]] inline void BlendFlatRunOf(uint8_t* px, int count, const Sample& s) {
    using W = typename Wide<N>::Words;
    using L = typename Wide<N>::Lanes;
    using I = typename Wide<N>::Ints;
    int x = 0;
    const float r = s.r * s.a, g = s.g * s.a, b = s.b * s.a, share = 1 - s.a;
    for (; x + N <= count; x += N, px += 4 * N) {
        W d;
        std::memcpy(&d, px, sizeof d);
        const L keep = UnitOf(d, 24) * share, outA = s.a + keep;
        const I usual = outA == 1.0f;
        const W blended = ByteOf(r + UnitOf(d, 0) * keep) | (ByteOf(g + UnitOf(d, 8) * keep) << 8) |
                          (ByteOf(b + UnitOf(d, 16) * keep) << 16) | 0xFF000000u;
        const W out = usual ? blended : d;
        std::memcpy(px, &out, sizeof out);
        if (EveryLane(usual)) continue;
        for (int i = 0; i < N; ++i)
            if (!usual[i]) Blend(px + i * 4, s);
    }
    for (; x < count; ++x, px += 4) Blend(px, s);
}

// `count` texels under an opaque tint other than white (a picture dimmed) over the pixels at
// `px`: opaque texels N at a time, each channel the texel's times the tint's as Blend makes an
// opaque sample's bytes; the rest each as Blend makes it.
template <int N>
[[gnu::always_inline]] inline void TintOpaqueRunOf(uint8_t* px, const uint8_t* texel, int count, const Color& c) {
    using W = typename Wide<N>::Words;
    const uint8_t tintBytes[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
    for (int x = 0; x < count;) {
        if (x + N <= count) {
            W t;
            std::memcpy(&t, texel, sizeof t);
            if (EveryLane((t >> 24) == 0xFFu)) {
                const W out = ByteOf(c.r * UnitOf(t, 0)) | (ByteOf(c.g * UnitOf(t, 8)) << 8) |
                              (ByteOf(c.b * UnitOf(t, 16)) << 16) | 0xFF000000u;
                std::memcpy(px, &out, sizeof out);
                x += N;
                px += 4 * N;
                texel += 4 * N;
                continue;
            }
        }
        if (texel[3] != 0) {
            // White ink at full cover (inside a glyph's strokes) is the tint.
            if ((texel[0] & texel[1] & texel[2] & texel[3]) == 255)
                std::copy(tintBytes, tintBytes + 4, px);
            else
                Blend(px, Sample{c.r * kUnit.v[texel[0]], c.g * kUnit.v[texel[1]], c.b * kUnit.v[texel[2]],
                                 kUnit.v[texel[3]]});
        }
        ++x;
        px += 4;
        texel += 4;
    }
}

// `count` samples of a run of pixels between the same two texel columns, mixed down to `left`
// and `right` (premultiplied), at `t` across between them: N pixels at a time, one lane each, as
// the one-pixel mix (SampleUprightRows) makes each, then each of the rest that way.
template <int N>
[[gnu::always_inline]] inline void MixRunOf(uint8_t* px, const float* t, uint32_t count, const Lanes& left,
                                            const Lanes& right, bool opaque) {
    using L = typename Wide<N>::Lanes;
    using W = typename Wide<N>::Words;
    using I = typename Wide<N>::Ints;
    uint32_t x = 0;
    for (; x + N <= count; x += N, px += 4 * N) {
        L tx;
        std::memcpy(&tx, t + x, sizeof tx);
        const L u = 1 - tx;
        L channel[4];
        for (int c = 0; c < 4; ++c) channel[c] = left[c] * u + right[c] * tx;
        W alpha = W{} + 0xFF000000u;
        if (!opaque) {
            const L a = channel[3];
            const I divides = a > 1e-6f;
            for (int c = 0; c < 3; ++c) channel[c] = divides ? channel[c] / a : channel[c];
            alpha = (ByteOf(a) & 0xFFu) << 24;
        }
        const W out = (ByteOf(channel[0]) & 0xFFu) | ((ByteOf(channel[1]) & 0xFFu) << 8) |
                      ((ByteOf(channel[2]) & 0xFFu) << 16) | alpha;
        std::memcpy(px, &out, sizeof out);
    }
    for (; x < count; ++x, px += 4) {
        const float tx = t[x];
        Lanes m = left * (1 - tx) + right * tx;
        if (opaque) {
            m[3] = 1;  // four opaque texels: the colour as mixed
        } else {
            const float alpha = m[3];
            if (alpha > 1e-6f) m = m / alpha;
            m[3] = alpha;
        }
        StoreBytes(px, m);
    }
}

// Each run function in two builds: the machine's 256-bit vectors where it has them.
bool MachineHasWideVectors() { return __builtin_cpu_supports("avx2"); }
bool gWideVectors = MachineHasWideVectors();

// `bytes` copied in blocks of `Block` bytes, four at a time, the last few by the C library
// (too few for its string move). GCC is kept from seeing the loop as a copy, which it would
// hand back to the library.
#if defined(__clang__)
#define NOT_AS_A_LIBRARY_COPY
#else
#define NOT_AS_A_LIBRARY_COPY __attribute__((optimize("no-tree-loop-distribute-patterns")))
#endif
template <int Block>
[[gnu::always_inline]] inline void CopyBytesOf(uint8_t* to, const uint8_t* from, size_t bytes) {
    typedef uint8_t Bytes __attribute__((vector_size(Block)));
    size_t i = 0;
    for (; i + 4 * Block <= bytes; i += 4 * Block) {
        Bytes a, b, c, d;
        std::memcpy(&a, from + i, Block);
        std::memcpy(&b, from + i + Block, Block);
        std::memcpy(&c, from + i + 2 * Block, Block);
        std::memcpy(&d, from + i + 3 * Block, Block);
        std::memcpy(to + i, &a, Block);
        std::memcpy(to + i + Block, &b, Block);
        std::memcpy(to + i + 2 * Block, &c, Block);
        std::memcpy(to + i + 3 * Block, &d, Block);
    }
    for (; i + Block <= bytes; i += Block) {
        Bytes a;
        std::memcpy(&a, from + i, Block);
        std::memcpy(to + i, &a, Block);
    }
    if (i < bytes) std::memcpy(to + i, from + i, bytes - i);
}
__attribute__((target("avx2"))) NOT_AS_A_LIBRARY_COPY void CopyPixelsWide(uint8_t* to, const uint8_t* from, size_t bytes) {
    CopyBytesOf<32>(to, from, bytes);
}

// A pixel's red and blue bytes swapped.
inline uint32_t SwapRedBlueWord(uint32_t w) { return (w & 0xff00ff00u) | ((w & 0xffu) << 16) | ((w >> 16) & 0xffu); }
inline void StorePixel(uint8_t* to, const uint8_t* from, bool swap) {
    uint32_t w;
    std::memcpy(&w, from, 4);
    if (swap) w = SwapRedBlueWord(w);
    std::memcpy(to, &w, 4);
}
// The pixels before the first whole cache line and after the last, one by one; the lines between
// in streaming stores of Block bytes (a cache line of its own: a line written partly this way
// and partly through the cache costs more than either).
template <int Block, typename Stream>
[[gnu::always_inline]] inline void StoreLines(uint8_t* to, const uint8_t* from, size_t count, bool swap, Stream stream) {
    constexpr uintptr_t kLine = 64;
    size_t i = 0;
    for (; i < count && (reinterpret_cast<uintptr_t>(to + 4 * i) & (kLine - 1)) != 0; ++i) StorePixel(to + 4 * i, from + 4 * i, swap);
    for (; i + kLine / 4 <= count; i += kLine / 4)
        for (size_t b = 0; b < kLine; b += Block) stream(to + 4 * i + b, from + 4 * i + b);
    for (; i < count; ++i) StorePixel(to + 4 * i, from + 4 * i, swap);
}
__attribute__((target("avx2"))) void StorePixelsWide(uint8_t* to, const uint8_t* from, size_t count, bool swap) {
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9,
                                           8, 11, 14, 13, 12, 15);
    StoreLines<32>(to, from, count, swap, [&](uint8_t* t, const uint8_t* f) __attribute__((target("avx2"))) {
        __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(f));
        if (swap) w = _mm256_shuffle_epi8(w, order);
        _mm256_stream_si256(reinterpret_cast<__m256i*>(t), w);
    });
}
void StorePixelsNarrow(uint8_t* to, const uint8_t* from, size_t count, bool swap) {
    StoreLines<16>(to, from, count, swap, [&](uint8_t* t, const uint8_t* f) {
        __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f));
        if (swap) {
            const __m128i green = _mm_and_si128(w, _mm_set1_epi32(static_cast<int>(0xff00ff00u)));
            const __m128i red = _mm_and_si128(w, _mm_set1_epi32(0xff));
            const __m128i blue = _mm_and_si128(_mm_srli_epi32(w, 16), _mm_set1_epi32(0xff));
            w = _mm_or_si128(green, _mm_or_si128(_mm_slli_epi32(red, 16), blue));
        }
        _mm_stream_si128(reinterpret_cast<__m128i*>(t), w);
    });
}

__attribute__((target("avx2"))) void BlendTintedRunWide(uint8_t* px, const uint8_t* texel, int count, const Color& c, float tintA) {
    BlendTintedRunOf<8>(px, texel, count, c, tintA);
}
void BlendTintedRun(uint8_t* px, const uint8_t* texel, int count, const Color& c, float tintA) {
    if (gWideVectors) BlendTintedRunWide(px, texel, count, c, tintA);
    else BlendTintedRunOf<4>(px, texel, count, c, tintA);
}
__attribute__((target("avx2"))) void BlendFlatRunWide(uint8_t* px, int count, const Sample& s) {
    BlendFlatRunOf<8>(px, count, s);
}
void BlendFlatRun(uint8_t* px, int count, const Sample& s) {
    if (gWideVectors) BlendFlatRunWide(px, count, s);
    else BlendFlatRunOf<4>(px, count, s);
}
__attribute__((target("avx2"))) void TintOpaqueRunWide(uint8_t* px, const uint8_t* texel, int count, const Color& c) {
    TintOpaqueRunOf<8>(px, texel, count, c);
}
void TintOpaqueRun(uint8_t* px, const uint8_t* texel, int count, const Color& c) {
    if (gWideVectors) TintOpaqueRunWide(px, texel, count, c);
    else TintOpaqueRunOf<4>(px, texel, count, c);
}
__attribute__((target("avx2"))) void MixRunWide(uint8_t* px, const float* t, uint32_t count, const Lanes& left,
                                                const Lanes& right, bool opaque) {
    MixRunOf<8>(px, t, count, left, right, opaque);
}
void MixRun(uint8_t* px, const float* t, uint32_t count, const Lanes& left, const Lanes& right, bool opaque) {
    if (gWideVectors) MixRunWide(px, t, count, left, right, opaque);
    else MixRunOf<4>(px, t, count, left, right, opaque);
}

// The frame's rows down to `bottom` as pixman's a8r8g8b8, for which it has its fastest blends:
// its bytes (r, g, b, a) are taken as that, red and blue swapped alike in what is blended.
pixman_image_t* FrameForPixman(const Raster::Target& frame, int bottom) {
    return pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, frame.width, bottom - frame.rowOrigin,
                                             reinterpret_cast<uint32_t*>(frame.Row(frame.rowOrigin)),
                                             static_cast<int>(frame.stride));
}

// A frame pixel that is not opaque, as it was before pixman blended over it (pixman would take
// it as premultiplied): the caller puts it back and blends it as each pixel alone.
typedef uint32_t __attribute__((may_alias)) FrameWord;
struct TranslucentPixel {
    FrameWord* px;
    uint32_t was;
    int x, y;
};

// Whether all `count` pixels at `row` are opaque: their words ANDed together into four vectors
// in turn, so that an AND waits only on the one four before it (256-bit vectors where the machine
// has them, 32 pixels a step; else 16).
template <int N>
[[gnu::always_inline]] inline bool RowOpaqueOf(const FrameWord* row, int count) {
    using Words = typename Wide<N>::Words;
    Words all[4];
    for (Words& a : all) a = Words{} + 0xff000000u;
    int i = 0;
    for (; i + 4 * N <= count; i += 4 * N)
        for (int k = 0; k < 4; ++k) {
            Words w;
            std::memcpy(&w, row + i + k * N, sizeof w);
            all[k] &= w;
        }
    const Words both = (all[0] & all[1]) & (all[2] & all[3]);
    uint32_t word = 0xff000000u;
    for (int k = 0; k < N; ++k) word &= both[k];
    for (; i < count; ++i) word &= row[i];
    return word == 0xff000000u;
}
__attribute__((target("avx2"))) bool RowOpaqueWide(const FrameWord* row, int count) { return RowOpaqueOf<8>(row, count); }
bool RowOpaque(const FrameWord* row, int count) { return gWideVectors ? RowOpaqueWide(row, count) : RowOpaqueOf<4>(row, count); }

// Notes the pixels of [x0, x1) x [y0, y1) that are not opaque, after those `out` holds.
void NoteTranslucentPixels(const Raster::Target& frame, int x0, int x1, int y0, int y1, std::vector<TranslucentPixel>& out) {
    const int n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        FrameWord* row = reinterpret_cast<FrameWord*>(frame.Row(y)) + x0;
        if (RowOpaque(row, n)) continue;
        for (int i = 0; i < n; ++i)
            if ((row[i] & 0xff000000u) != 0xff000000u) out.push_back({row + i, row[i], x0 + i, y});
    }
}

// A picture at its size under a translucent white tint this large or larger (a popup's panel
// fading in) is blended by pixman from its premultiplied texels, in three quarters of the time
// the blend runs take; a small one as each pixel alone. Under a coloured tint the runs are the
// faster (pixman would need the texels times the colour first, a few rows at a time:
// bench/RasterBench's BM_FadingPanel). Which is told by the whole rectangle, so that every part
// of one draw is blended alike.
constexpr int64_t kPixmanFadeArea = 4096;

// The rectangle's texels [left, right) x [top, bottom), under a translucent white tint of alpha
// `tintA`, over the frame by pixman: from the picture's premultiplied texels through a solid mask
// of the tint's alpha, a few rows at a time; the frame's translucent pixels are blended afresh as
// each pixel alone. False where pixman could not be given the pictures (out of memory).
bool BlendFadedRectByPixman(const Raster::Target& frame, const TextureView& view, const AlignedRect& r, int left,
                            int top, int right, int bottom, float tintA) {
    const uint8_t* premultiplied = view.texture->Premultiplied();
    pixman_image_t* target = FrameForPixman(frame, bottom);
    if (!target) return false;
    const pixman_color_t fade{0, 0, 0, static_cast<uint16_t>(ToByte(tintA) * 257)};
    pixman_image_t* mask = pixman_image_create_solid_fill(&fade);
    pixman_image_t* whole = pixman_image_create_bits(PIXMAN_a8r8g8b8, view.width, view.height,
                                                     reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(premultiplied)),
                                                     view.width * 4);
    const size_t texWidth = static_cast<size_t>(view.width);
    const int n = right - left;
    constexpr int kRows = 16;
    thread_local std::vector<TranslucentPixel> translucent;
    const bool drawn = mask && whole;
    for (int y0 = top; drawn && y0 < bottom; y0 += kRows) {
        const int y1 = std::min(y0 + kRows, bottom);
        translucent.clear();
        NoteTranslucentPixels(frame, left, right, y0, y1, translucent);
        pixman_image_composite32(PIXMAN_OP_OVER, whole, mask, target, r.texLeft + left - r.left, r.texTop + y0 - r.top, 0, 0,
                                 left, y0 - frame.rowOrigin, n, y1 - y0);
        for (const TranslucentPixel& k : translucent) {
            *k.px = k.was;
            const uint8_t* texel =
                view.data + (static_cast<size_t>(r.texTop + k.y - r.top) * texWidth + static_cast<size_t>(r.texLeft + k.x - r.left)) * 4;
            if (texel[3] != 0)
                Blend(reinterpret_cast<uint8_t*>(k.px),
                      Sample{kUnit.v[texel[0]], kUnit.v[texel[1]], kUnit.v[texel[2]], tintA * kUnit.v[texel[3]]});
        }
    }
    if (whole) pixman_image_unref(whole);
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(target);
    return drawn;
}

// Blends the rectangle's texels, tinted, over the frame inside [x0, x1) x [y0, y1).
void CopyAligned(const Raster::Target& frame, const TextureView& view, const AlignedRect& r, int x0, int y0, int x1, int y1) {
    const int left = std::max(r.left, x0), right = std::min(r.right, x1);
    const int top = std::max(r.top, y0), bottom = std::min(r.bottom, y1);
    if (left >= right || top >= bottom) return;
    const Color c = r.color;
    const float tintA = std::clamp(c.a, 0.0f, 1.0f);
    const bool opaqueTint = tintA >= 1.0f;
    const bool whiteTint = c.r == 1.0f && c.g == 1.0f && c.b == 1.0f;
    const bool white = opaqueTint && whiteTint;
    const size_t texWidth = static_cast<size_t>(view.width);
    if (!opaqueTint && whiteTint && view.texture &&
        static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top) >= kPixmanFadeArea &&
        BlendFadedRectByPixman(frame, view, r, left, top, right, bottom, tintA))
        return;
    for (int y = top; y < bottom; ++y) {
        uint8_t* px = frame.Row(y) + static_cast<size_t>(left) * 4;
        const uint8_t* texel =
            view.data + (static_cast<size_t>(r.texTop + y - r.top) * texWidth + static_cast<size_t>(r.texLeft + left - r.left)) * 4;
        if (!opaqueTint) {
            // A picture fading in or out.
            BlendTintedRun(px, texel, right - left, c, tintA);
            continue;
        }
        if (!white) {
            TintOpaqueRun(px, texel, right - left, c);
            continue;
        }
        for (int x = left; x < right; ++x, px += 4, texel += 4) {
            if (texel[3] == 0) continue;
            // Opaque texels under opaque white (the inside of a picture) are themselves: Blend
            // gives back their own bytes, so a run of them is copied at once.
            if (texel[3] == 255) {
                int run = 1;
                while (x + run + 4 <= right && AllOpaque(texel + run * 4)) run += 4;
                while (x + run < right && texel[run * 4 + 3] == 255) ++run;
                Raster::CopyPixels(px, texel, static_cast<size_t>(run));
                x += run - 1;
                px += (run - 1) * 4;
                texel += (run - 1) * 4;
                continue;
            }
            Blend(px, Sample{kUnit.v[texel[0]], kUnit.v[texel[1]], kUnit.v[texel[2]], kUnit.v[texel[3]]});
        }
    }
}


// Flat fills at least this large blend through tables (making one costs 256 blends).
constexpr int64_t kTableBlendArea = 4096;

// What Blend makes of each byte value of an opaque pixel under one colour.
struct BlendTable {
    std::array<std::array<uint8_t, 256>, 3> channel{};
    uint8_t alpha = 255;
    BlendTable() = default;
    explicit BlendTable(Sample s) {
        for (int d = 0; d < 256; ++d) {
            uint8_t px[4] = {static_cast<uint8_t>(d), static_cast<uint8_t>(d), static_cast<uint8_t>(d), 255};
            Blend(px, s);
            for (size_t c = 0; c < 3; ++c) channel[c][static_cast<size_t>(d)] = px[c];
            alpha = px[3];
        }
    }
    void Apply(uint8_t* px, Sample s) const {
        if (px[3] != 255) {
            Blend(px, s);
            return;
        }
        px[0] = channel[0][px[0]];
        px[1] = channel[1][px[1]];
        px[2] = channel[2][px[2]];
        px[3] = alpha;
    }
};

// A filtered texture laid linearly over a triangle that no faster path takes (the wheel's
// turning disc and what turns with it, a small picture scaled): each pixel's place among the
// texels in 32.32 fixed point, from a plane fixed by the triangle alone, so a pixel samples the
// same whichever part of the triangle is drawn around it. Finding the four taps costs a few
// integer steps where the float filter's Find costs a floor and a clamp per axis. Under an
// opaque white tint, four opaque texels are mixed in integers (MixOpaqueTexels), within a level
// of the float mix; others, and any under a tint within [0, 1], are mixed from the premultiplied
// texels and blended in integers over an opaque frame pixel (BlendPremultipliedTexels), by the
// float filter over a translucent one, from the same taps. A pixel takes one way or another by
// its taps and its frame pixel alone. Flat areas of a picture mostly flat (Texture::FlatReach)
// are written a run of pixels at a time. Together this turns the disc in a third of the time
// the float filter took (bench/RasterBench).
struct AffineTexels {
    int64_t rowX = 0, rowY = 0;      // texel place at the reference column, on the current row
    int64_t stepXX = 0, stepYX = 0;  // per pixel along a row
    int64_t stepXY = 0, stepYY = 0;  // per row
    int refX = 0;
    uint64_t longestStep = 0;  // along a row, the larger axis's, in 1/2^32 texel
    double runsPerTexel = 0;   // pixels per texel along it

    // False where the texels' places do not fit the fixed point (a wild uv, a picture
    // stretched beyond reason): those triangles keep the float filter.
    bool Set(const TextureView& view, double u0, double v0, double dux, double dvx, double duy, double dvy, int x0,
             int y0, int x1, int y1) {
        constexpr double kOne = 4294967296.0, kFar = 536870912.0;  // 2^32; 2^29 texels
        if (view.width < 1 || view.height < 1) return false;
        const double fx0 = u0 * view.fw - 0.5, fy0 = v0 * view.fh - 0.5;
        const double ax = dux * view.fw, ay = dvx * view.fh, bx = duy * view.fw, by = dvy * view.fh;
        for (int cy : {0, y1 - y0})
            for (int cx : {0, x1 - x0}) {
                const double fx = fx0 + ax * cx + bx * cy, fy = fy0 + ay * cx + by * cy;
                if (!(std::fabs(fx) < kFar) || !(std::fabs(fy) < kFar)) return false;
            }
        refX = x0;
        rowX = std::llround(fx0 * kOne);
        rowY = std::llround(fy0 * kOne);
        stepXX = std::llround(ax * kOne);
        stepYX = std::llround(ay * kOne);
        stepXY = std::llround(bx * kOne);
        stepYY = std::llround(by * kOne);
        longestStep = std::max(static_cast<uint64_t>(std::llabs(stepXX)), static_cast<uint64_t>(std::llabs(stepYX)));
        runsPerTexel = longestStep == 0 ? 0 : kOne / static_cast<double>(longestStep);
        return true;
    }
    void Down(int rows) {
        rowX += rows * stepXY;
        rowY += rows * stepYY;
    }
    // Asks for the texels and flat reach of column x's taps ahead of their use.
    void Prefetch(const TextureView& view, const uint8_t* flatReach, int x) const {
        const Place at = Find(view, x);
        if (at.texel < 0) return;
        __builtin_prefetch(at.p[0]);
        __builtin_prefetch(at.p[2]);
        __builtin_prefetch(flatReach + at.texel);
    }
    // How many pixels on from one whose taps are at a texel of flat reach `reach` have their taps
    // in blocks within reach - 1 of it: a step of s texels moves a tap n * s texels on, which
    // floors to at most ceil(n * s) texels, so n * s <= reach - 1 keeps every tap in the flat area.
    // The quotient is taken in floating point (a division per run costs more than a short run
    // saves) and put back by one where it rounded past.
    int64_t FlatRun(unsigned reach) const {
        if (longestStep == 0) return INT64_MAX;
        const uint64_t span = static_cast<uint64_t>(reach - 1) << 32;
        int64_t n = static_cast<int64_t>(static_cast<double>(reach - 1) * runsPerTexel);
        if (static_cast<uint64_t>(n) * longestStep > span) --n;
        return n;
    }
    // The taps at column x of the current row, and the sample's place between them in 1/2^32.
    struct Place {
        const uint8_t* p[4];
        uint32_t fx, fy;
        int64_t texel = -1;  // the top-left tap's index, when all four are inside the picture
        TextureView::Taps Taps() const {
            return {{p[0], p[1], p[2], p[3]}, static_cast<float>(fx) * 0x1p-32f, static_cast<float>(fy) * 0x1p-32f};
        }
    };
    Place Find(const TextureView& view, int x) const {
        const int64_t fx = rowX + static_cast<int64_t>(x - refX) * stepXX;
        const int64_t fy = rowY + static_cast<int64_t>(x - refX) * stepYX;
        const int ix = static_cast<int>(fx >> 32), iy = static_cast<int>(fy >> 32);
        Place at;
        at.fx = static_cast<uint32_t>(fx);
        at.fy = static_cast<uint32_t>(fy);
        // Both taps of each axis inside the picture (a place left of it counts as far past it).
        if (static_cast<unsigned>(ix) < static_cast<unsigned>(view.width - 1) &&
            static_cast<unsigned>(iy) < static_cast<unsigned>(view.height - 1)) {
            const size_t w = static_cast<size_t>(view.width);
            at.texel = static_cast<int64_t>(static_cast<size_t>(iy) * w + static_cast<size_t>(ix));
            at.p[0] = view.data + static_cast<size_t>(at.texel) * 4;
            at.p[1] = at.p[0] + 4;
            at.p[2] = at.p[0] + w * 4;
            at.p[3] = at.p[2] + 4;
        } else {
            at.p[0] = view.ClampedTexel(ix, iy);
            at.p[1] = view.ClampedTexel(ix + 1, iy);
            at.p[2] = view.ClampedTexel(ix, iy + 1);
            at.p[3] = view.ClampedTexel(ix + 1, iy + 1);
        }
        return at;
    }
};

// Four opaque texels mixed at their place in integers: the place rounded to 1/2048 texel along
// each axis (weights in 1/2^22), red and blue, green and alpha in the 32-bit halves of two words,
// rounded once. Within a level of the float mix however much the texels differ. The pixel's
// opaque bytes.
inline void MixOpaqueTexels(uint8_t* px, const AffineTexels::Place& at, const uint32_t (&t)[4]) {
    constexpr uint64_t kOne = 2048, kHalf = uint64_t{1} << 21 | uint64_t{1} << 53;
    const uint64_t wx = (static_cast<uint64_t>(at.fx) + (1u << 20)) >> 21, wy = (static_cast<uint64_t>(at.fy) + (1u << 20)) >> 21;
    const uint64_t w[4] = {(kOne - wx) * (kOne - wy), wx * (kOne - wy), (kOne - wx) * wy, wx * wy};
    uint64_t redBlue = kHalf, greenAlpha = kHalf;
    for (size_t i = 0; i < 4; ++i) {
        redBlue += ((t[i] & 0xffu) | static_cast<uint64_t>(t[i] & 0xff0000u) << 16) * w[i];
        greenAlpha += (((t[i] >> 8) & 0xffu) | static_cast<uint64_t>((t[i] >> 8) & 0xff0000u) << 16) * w[i];
    }
    const uint32_t out = static_cast<uint32_t>((redBlue >> 22) & 0xff) | static_cast<uint32_t>((greenAlpha >> 14) & 0xff00) |
                         static_cast<uint32_t>((redBlue >> 38) & 0xff0000) | 0xff000000u;
    std::memcpy(px, &out, 4);
}

// A tint as the integer blend takes it: its colour times its alpha, and its alpha, in 1/65536.
struct IntegerTint {
    uint64_t r, g, b, a;
    // None for a tint outside [0, 1] (left to the float filter).
    static std::optional<IntegerTint> Of(const Color& c) {
        for (const float v : {c.r, c.g, c.b, c.a})
            if (!(v >= 0.0f && v <= 1.0f)) return std::nullopt;
        const auto unit = [](float v) { return static_cast<uint64_t>(std::lround(static_cast<double>(v) * 65536.0)); };
        return IntegerTint{unit(c.r * c.a), unit(c.g * c.a), unit(c.b * c.a), unit(c.a)};
    }
};

// Four texels, premultiplied as the texture keeps them (`premultiplied`, laid out as `texels`),
// mixed at their place in integers (weights in 1/2^22, as MixOpaqueTexels), tinted and laid over
// an opaque frame pixel: the colour mixed times the tint, plus the pixel times what the tinted
// alpha leaves of it, rounded once from 1/2^24 of a level. Within a level and a half of the
// float filter (the premultiplied texels' own rounding is half a level of it).
inline void BlendPremultipliedTexels(uint8_t* px, const AffineTexels::Place& at, const uint8_t* texels,
                                     const uint8_t* premultiplied, const IntegerTint& tint) {
    constexpr uint64_t kOne = 2048;
    const uint64_t wx = (static_cast<uint64_t>(at.fx) + (1u << 20)) >> 21, wy = (static_cast<uint64_t>(at.fy) + (1u << 20)) >> 21;
    const uint64_t w[4] = {(kOne - wx) * (kOne - wy), wx * (kOne - wy), (kOne - wx) * wy, wx * wy};
    uint64_t redBlue = 0, greenAlpha = 0;
    for (size_t i = 0; i < 4; ++i) {
        uint32_t t;
        std::memcpy(&t, premultiplied + (at.p[i] - texels), 4);
        redBlue += ((t & 0xffu) | static_cast<uint64_t>(t & 0xff0000u) << 16) * w[i];
        greenAlpha += (((t >> 8) & 0xffu) | static_cast<uint64_t>((t >> 8) & 0xff0000u) << 16) * w[i];
    }
    // Each channel in 1/256 of a level.
    const uint64_t r = (redBlue & 0xffffffffu) >> 14, b = redBlue >> 46, g = (greenAlpha & 0xffffffffu) >> 14,
                   a = greenAlpha >> 46;
    if (a == 0) return;
    const uint64_t shown = std::min<uint64_t>((a * tint.a + 127) / 255, uint64_t{1} << 24);  // in 1/2^24
    const uint64_t keep = (uint64_t{1} << 24) - shown;
    constexpr uint64_t kHalf = uint64_t{1} << 23;
    px[0] = static_cast<uint8_t>(std::min<uint64_t>((r * tint.r + px[0] * keep + kHalf) >> 24, 255));
    px[1] = static_cast<uint8_t>(std::min<uint64_t>((g * tint.g + px[1] * keep + kHalf) >> 24, 255));
    px[2] = static_cast<uint8_t>(std::min<uint64_t>((b * tint.b + px[2] * keep + kHalf) >> 24, 255));
}

// A row's pixels [px, end) from column x on, through the fixed-point taps: under an opaque white
// tint (`plain`) flat and opaque texels are written as they are; the rest are mixed and blended
// in integers over opaque frame pixels (under a tint within [0, 1]), else by the float filter.
template <bool plain>
void DrawAffineRun(uint8_t* px, uint8_t* const end, int x, const AffineTexels& affine, const TextureView& view,
                   const uint8_t* flatReach, const uint8_t* premultiplied, const IntegerTint* integerTint,
                   const Color& tint) {
    for (; px != end; px += 4, ++x) {
        const AffineTexels::Place at = affine.Find(view, x);
        uint32_t t[4];
        for (size_t i = 0; i < 4; ++i) std::memcpy(&t[i], at.p[i], 4);
        // In a flat area of the picture (a disc's segment, the clear round it), the pixels whose
        // taps stay in it are that texel, or nothing where it is clear: the run is written or
        // passed over at once, to the bytes each pixel alone would make.
        if (flatReach && at.texel >= 0) {
            const unsigned reach = flatReach[at.texel];
            const bool clear = (t[0] >> 24) == 0;
            if (reach > 1 && (plain || clear)) {
                const int64_t left = (end - px) / 4 - 1;
                const int64_t more = std::min(affine.FlatRun(reach), left);
                // The pixel after the run starts on texels this row has not touched yet: asked for
                // now, they arrive while the run is written.
                if (more < left) affine.Prefetch(view, flatReach, x + static_cast<int>(more) + 1);
                if (!clear)
                    for (int64_t i = 0; i <= more; ++i) std::memcpy(px + i * 4, &t[0], 4);
                px += more * 4;
                x += static_cast<int>(more);
                continue;
            }
        }
        if constexpr (plain) {
            // Four opaque texels: in a flat area the mix is that texel, elsewhere it is mixed in
            // integers.
            if (((t[0] & t[1] & t[2] & t[3]) >> 24) == 255) {
                if (t[0] == t[1] && t[0] == t[2] && t[0] == t[3]) std::memcpy(px, &t[0], 4);
                else MixOpaqueTexels(px, at, t);
                continue;
            }
        }
        if (((t[0] | t[1] | t[2] | t[3]) >> 24) == 0) continue;
        // Over an opaque pixel (the usual case) the mix and the blend are done in integers.
        if (integerTint && px[3] == 255) {
            BlendPremultipliedTexels(px, at, view.data, premultiplied, *integerTint);
            continue;
        }
        const Sample m = view.Mix(at.Taps());
        if (m.a <= 0) continue;
        if constexpr (plain) Blend(px, Sample{m.r, m.g, m.b, std::clamp(m.a, 0.0f, 1.0f)});
        else Blend(px, Sample{tint.r * m.r, tint.g * m.g, tint.b * m.b, std::clamp(tint.a * m.a, 0.0f, 1.0f)});
    }
}

void Rasterize(const Raster::Target& frame, const Texture* texture, const RenderVertex& va, const RenderVertex& vb,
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
    // A large translucent flat colour (a veil over the screen) blends each opaque pixel's bytes
    // through tables of what Blend makes of every byte value: the same bytes, without the
    // arithmetic per pixel.
    const bool tabled = flat && !flatOpaque && flatSample.a > 0 &&
                        static_cast<int64_t>(bx1 - bx0) * (by1 - by0) >= kTableBlendArea;
    BlendTable table;
    if (tabled) table = BlendTable(flatSample);
    const double invArea = 1.0 / static_cast<double>(area);
    const TextureView view(texture);
    // A textured triangle of one tint, its texture coordinates' steps per pixel along a row.
    const bool tinted = texture && v[0]->color == v[1]->color && v[1]->color == v[2]->color;
    const Color tint = v[0]->color;
    // Under an opaque white tint a texel is drawn as it is, filtered.
    const bool plainTexels = tinted && !view.nearest && tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && tint.a == 1.0f;
    const Vector2 uv0 = v[0]->uv, uv1 = v[1]->uv, uv2 = v[2]->uv;
    const double step0 = static_cast<double>(stepX[0]) * invArea, step1 = static_cast<double>(stepX[1]) * invArea;
    const double du = (uv0.x - uv2.x) * step0 + (uv1.x - uv2.x) * step1;
    const double dv = (uv0.y - uv2.y) * step0 + (uv1.y - uv2.y) * step1;
    // The texels' plane for the fixed-point filter, from the pixel at the triangle's own
    // top-left (not the clip's), so that any part drawn alone samples alike.
    AffineTexels affine;
    bool fixedTexels = false;
    if (texture && tinted && !view.nearest) {
        const int ox = toPixel(minX), oy = toPixel(minY), ex = toPixel(maxX) + 1, ey = toPixel(maxY) + 1;
        const Fixed at{static_cast<int64_t>(ox) * kSub + kSub / 2, static_cast<int64_t>(oy) * kSub + kSub / 2};
        const double l0 = static_cast<double>(Edge(e[0][0], e[0][1], at)) * invArea;
        const double l1 = static_cast<double>(Edge(e[1][0], e[1][1], at)) * invArea;
        const double rowStep0 = static_cast<double>(stepY[0]) * invArea, rowStep1 = static_cast<double>(stepY[1]) * invArea;
        fixedTexels = affine.Set(view, uv0.x * l0 + uv1.x * l1 + uv2.x * (1 - l0 - l1),
                                 uv0.y * l0 + uv1.y * l1 + uv2.y * (1 - l0 - l1), du, dv,
                                 (uv0.x - uv2.x) * rowStep0 + (uv1.x - uv2.x) * rowStep1,
                                 (uv0.y - uv2.y) * rowStep0 + (uv1.y - uv2.y) * rowStep1, ox, oy, ex, ey);
        if (fixedTexels) affine.Down(by0 - oy);
    }
    const uint8_t* const flatReach = fixedTexels ? texture->FlatReach() : nullptr;
    // Texels that are not all opaque are mixed from their premultiplied bytes (an opaque picture's
    // are the texels themselves).
    const std::optional<IntegerTint> integerTint = fixedTexels ? IntegerTint::Of(tint) : std::nullopt;
    const uint8_t* const premultiplied = !integerTint ? nullptr : view.opaque ? view.data : texture->Premultiplied();
    const int64_t spanWidth = bx1 - bx0;
    for (int y = by0; y < by1; ++y, rowW[0] += stepY[0], rowW[1] += stepY[1], rowW[2] += stepY[2]) {
        if (fixedTexels && y > by0) affine.Down(1);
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
        uint8_t* row = frame.Row(y);
        uint8_t* px = row + static_cast<size_t>(bx0 + lo) * 4;
        uint8_t* const end = row + static_cast<size_t>(bx0 + hi) * 4;
        if (flatOpaque) {
            for (; px != end; px += 4) std::copy(opaque, opaque + 4, px);
            continue;
        }
        if (tabled) {
            for (; px != end; px += 4) table.Apply(px, flatSample);
            continue;
        }
        if (flat) {
            if (flatSample.a > 0) BlendFlatRun(px, static_cast<int>((end - px) / 4), flatSample);
            continue;
        }
        if (fixedTexels) {
            const IntegerTint* it = integerTint ? &*integerTint : nullptr;
            if (plainTexels) DrawAffineRun<true>(px, end, bx0 + static_cast<int>(lo), affine, view, flatReach, premultiplied, it, tint);
            else DrawAffineRun<false>(px, end, bx0 + static_cast<int>(lo), affine, view, flatReach, premultiplied, it, tint);
            continue;
        }
        int64_t w[2] = {rowW[0] + lo * stepX[0], rowW[1] + lo * stepX[1]};
        if (texture && tinted) {
            // One tint: only the texture coordinates change along the row, by a fixed step.
            const double l0 = static_cast<double>(w[0]) * invArea, l1 = static_cast<double>(w[1]) * invArea;
            double u = uv0.x * l0 + uv1.x * l1 + uv2.x * (1 - l0 - l1);
            double vv = uv0.y * l0 + uv1.y * l1 + uv2.y * (1 - l0 - l1);
            if (plainTexels) {
                for (; px != end; px += 4, u += du, vv += dv) {
                    const TextureView::Taps taps = view.Find(static_cast<float>(u), static_cast<float>(vv));
                    // In a flat area of the picture the mix is that texel: an opaque one is
                    // what blending it gives (the weights add up to one within rounding far
                    // below a byte), a clear one draws nothing.
                    if (TextureView::Alike(taps)) {
                        if (taps.p[0][3] == 255) {
                            std::memcpy(px, taps.p[0], 4);
                            continue;
                        }
                        if (taps.p[0][3] == 0) continue;
                    }
                    const Sample t = view.Mix(taps);
                    if (t.a <= 0) continue;
                    Blend(px, Sample{t.r, t.g, t.b, std::clamp(t.a, 0.0f, 1.0f)});
                }
                continue;
            }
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

// Rounds a pixel-edge position (in 1/kSub pixels) to the first pixel whose centre is at or past it.
int FirstCentreAtOrAfter(int64_t sub) {
    const int64_t n = sub - kSub / 2;
    return static_cast<int>(n >= 0 ? (n + kSub - 1) / kSub : -((-n) / kSub));
}

// A quad of one colour whose four vertices are the four corners of an upright rectangle (finite
// and within reach), drawn as two triangles sharing a diagonal: the rectangle, and its corners'
// vertices (top-left, top-right, bottom-left, bottom-right); nothing for any other shape.
struct UprightQuad {
    float left, top, right, bottom;
    const RenderVertex* corner[4];
};
std::optional<UprightQuad> FindUprightQuad(std::span<const RenderVertex> v, std::span<const uint32_t> indices) {
    if (v.size() != 4 || indices.size() != 6) return std::nullopt;
    float xs[2] = {v[0].position.x, v[0].position.x}, ys[2] = {v[0].position.y, v[0].position.y};
    for (const RenderVertex& p : v) {
        if (p.color != v[0].color || !std::isfinite(p.position.x) || !std::isfinite(p.position.y) ||
            std::fabs(p.position.x) > 1e6f || std::fabs(p.position.y) > 1e6f)
            return std::nullopt;
        xs[0] = std::min(xs[0], p.position.x);
        xs[1] = std::max(xs[1], p.position.x);
        ys[0] = std::min(ys[0], p.position.y);
        ys[1] = std::max(ys[1], p.position.y);
    }
    if (xs[0] == xs[1] || ys[0] == ys[1]) return std::nullopt;
    UprightQuad q{xs[0], ys[0], xs[1], ys[1], {}};
    for (const RenderVertex& p : v) {
        if ((p.position.x != xs[0] && p.position.x != xs[1]) || (p.position.y != ys[0] && p.position.y != ys[1]))
            return std::nullopt;
        const size_t k = (p.position.x == xs[1] ? 1 : 0) + (p.position.y == ys[1] ? 2 : 0);
        if (q.corner[k]) return std::nullopt;
        q.corner[k] = &p;
    }
    if (!SplitAlongADiagonal(v, indices)) return std::nullopt;
    return q;
}

// The pixels whose centres an upright rectangle's two triangles cover, inside the frame or not.
Raster::Bounds CoveredPixels(float left, float top, float right, float bottom) {
    const Fixed tl = Snap({left, top}), br = Snap({right, bottom});
    return {FirstCentreAtOrAfter(tl.x), FirstCentreAtOrAfter(tl.y), FirstCentreAtOrAfter(br.x), FirstCentreAtOrAfter(br.y)};
}

// A large upright rectangle of one translucent colour (a veil over the screen, a dimmed
// panel) is blended by pixman, four times as fast as the rasterizer's tables
// (bench/PixmanAnchorBench): over each opaque pixel as pixman's premultiplied OVER makes it,
// within a level of Blend. A translucent pixel under it is blended as Blend does it, since
// pixman's premultiplied bytes would not be the frame's straight ones. Which way a pixel takes
// depends only on the draw and the pixel, so any part of the frame drawn alone looks the same.
// The pixels are those the two triangles cover; nothing for any other draw.
bool FillTranslucentRect(const Raster::Target& frame, const Raster::Bounds& bounds, std::span<const RenderVertex> v,
                         std::span<const uint32_t> indices) {
    const std::optional<UprightQuad> quad = FindUprightQuad(v, indices);
    const Color c = v[0].color;
    if (!quad || !(c.a > 0 && c.a < 1)) return false;
    const Raster::Bounds covered = CoveredPixels(quad->left, quad->top, quad->right, quad->bottom);
    if (covered.Area() < kTableBlendArea) return false;
    const Raster::Bounds part = covered.Intersect(bounds);
    if (part.Empty()) return true;
    const Sample s{c.r, c.g, c.b, c.a};
    // With red and blue swapped in the colour, as the frame's bytes are taken.
    pixman_image_t* target = FrameForPixman(frame, part.y1);
    if (!target) return false;
    // Pixman's solid colour is premultiplied, in 16 bits of which it keeps the top 8.
    auto channel = [](float v) { return static_cast<uint16_t>(ToByte(v) * 257); };
    const pixman_color_t colour{channel(c.b * s.a), channel(c.g * s.a), channel(c.r * s.a), channel(s.a)};
    // A few rows at a time, while they are in the cache: the translucent pixels are noted as
    // they were, to be blended afresh after pixman's pass.
    constexpr int kRows = 16;
    std::vector<TranslucentPixel> translucent;
    for (int y0 = part.y0; y0 < part.y1; y0 += kRows) {
        const int y1 = std::min(y0 + kRows, part.y1);
        translucent.clear();
        NoteTranslucentPixels(frame, part.x0, part.x1, y0, y1, translucent);
        const pixman_box32_t box{part.x0, y0 - frame.rowOrigin, part.x1, y1 - frame.rowOrigin};
        pixman_image_fill_boxes(PIXMAN_OP_OVER, target, &colour, 1, &box);
        for (const TranslucentPixel& k : translucent) {
            *k.px = k.was;
            Blend(reinterpret_cast<uint8_t*>(k.px), s);
        }
    }
    pixman_image_unref(target);
    return true;
}

// A texel column or row that bilinear filtering reads at a pixel: the two texels it mixes
// (clamped to the picture, as TextureView::Find clamps them) and the sample's place between them.
struct TapPair {
    uint32_t first, second;  // texel index along the axis
    float t;
};
TapPair FindTaps(float uv, float size, int count) {
    float f = uv * size;
    f -= 0.5f;
    const float whole = std::floor(f);
    const int i = static_cast<int>(whole);
    return {static_cast<uint32_t>(std::clamp(i, 0, count - 1)), static_cast<uint32_t>(std::clamp(i + 1, 0, count - 1)),
            f - whole};
}

// SampleRows for a rectangle whose texture runs along its rows and columns (u changes only
// along a row, v only down a column), as nearly every scaled picture is. Each column's and
// each row's taps are worked out once, from the same positions TextureView::Find takes per
// pixel; where the four texels are one, the sample is that texel, as there. Elsewhere bilinear
// filtering is done in two steps: down each texel column the row needs (premultiplied, once per
// column and row, however many pixels share it), then across between the two columns. It is the
// same weighted sum as the four-tap mix, up to the last bit of a float. A picture drawn larger
// has runs of pixels between the same two texel columns (eight and more, a small picture blown
// up over a tablet's screen): each run's texels are read and told flat once.
void SampleUprightRows(Raster::Resample& resample, const TextureView& view, int y0, int y1, double dux, double dvy) {
    const Raster::ScaledRect& r = resample.rect;
    const Raster::Bounds& a = resample.area;
    // Pixels [begin, end) of a row whose samples mix texel columns `first` and `second`.
    struct ColumnRun {
        uint32_t first, second, begin, end;
    };
    thread_local std::vector<float> columnT;
    thread_local std::vector<ColumnRun> runs;
    const size_t width = static_cast<size_t>(std::max(0, a.x1 - a.x0));
    columnT.resize(width);
    runs.clear();
    for (int x = a.x0; x < a.x1; ++x) {
        const double cx = x + 0.5 - r.left;
        const TapPair taps = FindTaps(static_cast<float>(r.uvTopLeft.x + cx * dux), view.fw, view.width);
        const uint32_t at = static_cast<uint32_t>(x - a.x0);
        columnT[at] = taps.t;
        if (!runs.empty() && runs.back().first == taps.first && runs.back().second == taps.second) runs.back().end = at + 1;
        else runs.push_back({taps.first, taps.second, at, at + 1});
    }
    const size_t rowBytes = static_cast<size_t>(resample.pixels.width()) * 4;
    const size_t texelRow = static_cast<size_t>(view.width) * 4;
    // Rows between the same two texel rows (several, in a picture drawn larger) differ only in
    // their runs that mix texels: a flat run (four texels alike, or all clear) is the same in
    // each. The first such row is made whole and the runs that mix noted; the next ones copy it
    // and make only those again.
    struct Mixing {
        uint32_t run;
        bool opaque;  // its four texels
    };
    thread_local std::vector<Mixing> mixing;
    uint32_t pairAbove = UINT32_MAX, pairBelow = UINT32_MAX;
    const uint8_t* pairRow = nullptr;
    for (int y = y0; y < y1; ++y) {
        const size_t row = static_cast<size_t>(y - a.y0);
        if (resample.ready[row]) continue;
        const double cy = y + 0.5 - r.top;
        const TapPair rowTaps = FindTaps(static_cast<float>(r.uvTopLeft.y + cy * dvy), view.fh, view.height);
        const uint8_t* above = view.data + rowTaps.first * texelRow;
        const uint8_t* below = view.data + rowTaps.second * texelRow;
        const float ty = rowTaps.t;
        // A texel column mixed down (premultiplied). Runs come in order along the row, each
        // one's second column the next one's first, so the last one mixed serves most runs.
        uint32_t cachedColumn = UINT32_MAX;
        Lanes cachedMix = {};
        auto mixedDown = [&](uint32_t column) {
            if (cachedColumn == column) return cachedMix;
            const uint8_t* top = above + column * 4;
            const uint8_t* bottom = below + column * 4;
            const float wt = (1 - ty) * kUnit.v[top[3]], wb = ty * kUnit.v[bottom[3]];
            Lanes m = Lanes{kUnit.v[top[0]], kUnit.v[top[1]], kUnit.v[top[2]], 0} * wt +
                      Lanes{kUnit.v[bottom[0]], kUnit.v[bottom[1]], kUnit.v[bottom[2]], 0} * wb;
            m[3] = wt + wb;
            cachedColumn = column;
            cachedMix = m;
            return m;
        };
        uint8_t* const out = resample.pixels.data() + row * rowBytes;
        auto mix = [&](const ColumnRun& run, bool opaque) {
            // The second column first: when it is also the first, the one kept is the one asked.
            const Lanes right = mixedDown(run.second), left = mixedDown(run.first);
            MixRun(out + static_cast<size_t>(run.begin) * 4, columnT.data() + run.begin, run.end - run.begin, left, right,
                   opaque);
        };
        if (pairRow && rowTaps.first == pairAbove && rowTaps.second == pairBelow) {
            Raster::CopyPixels(out, pairRow, width);
            for (const Mixing& m : mixing) mix(runs[m.run], m.opaque);
            resample.ready[row] = 1;
            continue;
        }
        mixing.clear();
        for (size_t i = 0; i < runs.size(); ++i) {
            const ColumnRun& run = runs[i];
            const uint8_t* t[4] = {above + run.first * 4, above + run.second * 4, below + run.first * 4,
                                   below + run.second * 4};
            uint32_t w[4];
            for (size_t k = 0; k < 4; ++k) std::memcpy(&w[k], t[k], 4);
            uint8_t* px = out + static_cast<size_t>(run.begin) * 4;
            const size_t count = run.end - run.begin;
            if (w[0] == w[1] && w[0] == w[2] && w[0] == w[3]) {
                const uint32_t texel = t[0][3] == 0 ? 0u : w[0];
                for (size_t k = 0; k < count; ++k) std::memcpy(px + k * 4, &texel, 4);
                continue;
            }
            if ((t[0][3] | t[1][3] | t[2][3] | t[3][3]) == 0) {
                std::memset(px, 0, count * 4);
                continue;
            }
            const bool opaque = (t[0][3] & t[1][3] & t[2][3] & t[3][3]) == 255;
            mixing.push_back({static_cast<uint32_t>(i), opaque});
            mix(run, opaque);
        }
        pairAbove = rowTaps.first;
        pairBelow = rowTaps.second;
        pairRow = out;
        resample.ready[row] = 1;
    }
}

// How much larger than it is a translucent picture may be drawn and still be filtered by pixman.
constexpr double kPixmanEnlargedBelow = 2;

// Samples `width` pixels of premultiplied colour back to colour and alpha, as the float filter
// leaves them (a clear sample has no colour).
void UnpremultiplyRow(uint8_t* px, int width) {
    for (uint8_t* end = px + static_cast<size_t>(width) * 4; px < end; px += 4) {
        const unsigned a = px[3];
        if (a == 255) continue;
        if (a == 0) {
            px[0] = px[1] = px[2] = 0;
            continue;
        }
        for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(std::min(255u, (px[c] * 255u + a / 2) / a));
    }
}

// SampleUprightRows by pixman's bilinear filter: in fixed point, with the clamped edges
// TextureView::Find reads. For an opaque picture three times as fast as the float filter on a
// background scaled over a tablet's screen (bench/PixmanAnchorBench); a picture with clear or
// translucent texels (a panel, a tile, a cloud drawn a little larger than it is) is filtered
// from its premultiplied texels and its samples taken back to colour and alpha, up to twice as
// fast where it is drawn less than twice its size (bench/RasterBench). A sample's place in the
// picture is worked out from where the rectangle lies, in whole 1/65536 texels, so that it is
// the same whichever part of the rectangle, and which of its rows, are sampled around it.
void SampleUprightRowsByPixman(Raster::Resample& resample, const TextureView& view, int y0, int y1, double dux,
                               double dvy) {
    const Raster::ScaledRect& r = resample.rect;
    const Raster::Bounds& a = resample.area;
    const int width = a.x1 - a.x0;
    if (width <= 0 || y0 >= y1) return;
    // Texels per pixel, and where the centre of the rectangle's first whole pixel (whole.x0,
    // whole.y0) lies in the picture (pixman's texel centres are at half texels, as Find's).
    const double sx = dux * view.fw, sy = dvy * view.fh;
    const double fx = (r.uvTopLeft.x + (r.whole.x0 + 0.5 - r.left) * dux) * view.fw;
    const double fy = (r.uvTopLeft.y + (r.whole.y0 + 0.5 - r.top) * dvy) * view.fh;
    const int64_t stepX = pixman_double_to_fixed(sx), stepY = pixman_double_to_fixed(sy);
    // Positions beyond what pixman's fixed point holds (a wild uv, a picture thousands of times
    // enlarged) are left to the float filter.
    const double reachX = std::max(std::abs(fx), std::abs(fx + (a.x1 - r.whole.x0) * sx));
    const double reachY = std::max(std::abs(fy), std::abs(fy + (a.y1 - r.whole.y0) * sy));
    if (!(reachX < 16384.0 && reachY < 16384.0 && std::abs(sx) < 16384.0 && std::abs(sy) < 16384.0)) {
        SampleUprightRows(resample, view, y0, y1, dux, dvy);
        return;
    }
    // Pixman asks for the picture's place at the centre of each pixel of the sampled area
    // (column i at i + 1/2): the translation takes it back to the rectangle's first pixel.
    const int64_t originX = pixman_double_to_fixed(fx) + (a.x0 - r.whole.x0) * stepX - stepX / 2;
    const int64_t originY = pixman_double_to_fixed(fy) + (a.y0 - r.whole.y0) * stepY - stepY / 2;
    pixman_transform_t transform;
    pixman_transform_init_identity(&transform);
    transform.matrix[0][0] = static_cast<pixman_fixed_t>(stepX);
    transform.matrix[0][2] = static_cast<pixman_fixed_t>(originX);
    transform.matrix[1][1] = static_cast<pixman_fixed_t>(stepY);
    transform.matrix[1][2] = static_cast<pixman_fixed_t>(originY);
    const bool premultiplied = !view.opaque;
    const uint8_t* texels = premultiplied ? view.texture->Premultiplied() : view.data;
    pixman_image_t* source = pixman_image_create_bits_no_clear(
        PIXMAN_a8b8g8r8, view.width, view.height, reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(texels)),
        view.width * 4);
    // The samples' rows may be longer than the area (a drawing thread's scratch picture).
    pixman_image_t* target = pixman_image_create_bits_no_clear(
        PIXMAN_a8b8g8r8, width, resample.pixels.height(), reinterpret_cast<uint32_t*>(resample.pixels.data()),
        resample.pixels.width() * 4);
    if (!source || !target) {
        if (source) pixman_image_unref(source);
        if (target) pixman_image_unref(target);
        SampleUprightRows(resample, view, y0, y1, dux, dvy);
        return;
    }
    pixman_image_set_transform(source, &transform);
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
    // Each run of rows not sampled yet at once.
    for (int y = y0; y < y1;) {
        const size_t row = static_cast<size_t>(y - a.y0);
        if (resample.ready[row]) {
            ++y;
            continue;
        }
        int end = y + 1;
        while (end < y1 && !resample.ready[static_cast<size_t>(end - a.y0)]) ++end;
        const int first = y - a.y0;
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, first, 0, 0, 0, first, width, end - y);
        if (premultiplied)
            for (int row = first; row < end - a.y0; ++row)
                UnpremultiplyRow(resample.pixels.data() + static_cast<size_t>(row) * resample.pixels.width() * 4, width);
        std::fill(resample.ready.begin() + first, resample.ready.begin() + (end - a.y0), uint8_t{1});
        y = end;
    }
    pixman_image_unref(source);
    pixman_image_unref(target);
}

// Samples the rows of `resample` that `bounds` needs and has not sampled yet. Each pixel's
// texture position is worked out on its own (not stepped along the row), so a pixel samples
// the same whichever part of the rectangle is sampled around it.
void SampleRows(Raster::Resample& resample, const TextureView& view, const Raster::Bounds& bounds) {
    const Raster::ScaledRect& r = resample.rect;
    const Raster::Bounds& a = resample.area;
    const int y0 = std::max(bounds.y0, a.y0), y1 = std::min(bounds.y1, a.y1);
    const double w = static_cast<double>(r.right) - r.left, h = static_cast<double>(r.bottom) - r.top;
    const double dux = (static_cast<double>(r.uvTopRight.x) - r.uvTopLeft.x) / w;
    const double dvx = (static_cast<double>(r.uvTopRight.y) - r.uvTopLeft.y) / w;
    const double duy = (static_cast<double>(r.uvBottomLeft.x) - r.uvTopLeft.x) / h;
    const double dvy = (static_cast<double>(r.uvBottomLeft.y) - r.uvTopLeft.y) / h;
    if (!view.nearest && dvx == 0 && duy == 0) {
        // A translucent picture drawn twice its size or more is left to the float filter, whose
        // rows between the same two texel rows share their flat runs: there it is as fast.
        const bool byPixman = view.opaque || (view.texture && std::abs(dux * view.fw) > 1 / kPixmanEnlargedBelow &&
                                              std::abs(dvy * view.fh) > 1 / kPixmanEnlargedBelow);
        if (byPixman) SampleUprightRowsByPixman(resample, view, y0, y1, dux, dvy);
        else SampleUprightRows(resample, view, y0, y1, dux, dvy);
        return;
    }
    const size_t rowBytes = static_cast<size_t>(resample.pixels.width()) * 4;
    for (int y = y0; y < y1; ++y) {
        const size_t row = static_cast<size_t>(y - a.y0);
        if (resample.ready[row]) continue;
        const double cy = y + 0.5 - r.top;
        const double u0 = r.uvTopLeft.x + cy * duy, v0 = r.uvTopLeft.y + cy * dvy;
        uint8_t* out = resample.pixels.data() + row * rowBytes;
        for (int x = a.x0; x < a.x1; ++x, out += 4) {
            const double cx = x + 0.5 - r.left;
            const float u = static_cast<float>(u0 + cx * dux), v = static_cast<float>(v0 + cx * dvx);
            if (!view.nearest) {
                // In a flat area the sample's bytes are the texel's (a clear one's are zero):
                // mixing one texel with weights that add up to one rounds back to its bytes.
                const TextureView::Taps taps = view.Find(u, v);
                if (TextureView::Alike(taps)) {
                    if (taps.p[0][3] == 0) std::memset(out, 0, 4);
                    else std::memcpy(out, taps.p[0], 4);
                    continue;
                }
                const Sample t = view.Mix(taps);
                out[0] = ToByte(t.r);
                out[1] = ToByte(t.g);
                out[2] = ToByte(t.b);
                out[3] = ToByte(t.a);
                continue;
            }
            const Sample t = view.At(u, v);
            out[0] = ToByte(t.r);
            out[1] = ToByte(t.g);
            out[2] = ToByte(t.b);
            out[3] = ToByte(t.a);
        }
        resample.ready[row] = 1;
    }
}

// Blends the sampled pixels of `resample`, tinted, over the frame inside `bounds`.
void BlendResampled(const Raster::Target& frame, Raster::Resample& resample, const TextureView& view, Color tint,
                    const Raster::Bounds& bounds) {
    SampleRows(resample, view, bounds);
    const TextureView kept(&resample.pixels, true);
    const Raster::Bounds& a = resample.area;
    CopyAligned(frame, kept, AlignedRect{a.x0, a.y0, a.x1, a.y1, 0, 0, tint}, bounds.x0, bounds.y0, bounds.x1,
                bounds.y1);
}

// A large scaled rectangle drawn without kept samples: sampled a few rows at a time into a
// scratch picture and blended from there, so it looks as it does from kept samples.
void DrawScaledRect(const Raster::Target& frame, const Raster::ScaledRect& rect, const TextureView& view,
                    const Raster::Bounds& bounds) {
    constexpr int kRows = 32;
    const Raster::Bounds part = rect.area.Intersect(bounds);
    // The scratch picture is kept by each drawing thread, as wide as the widest part it sampled
    // (samples are laid out along its own rows, so a narrower part uses the start of each): its
    // rows are all sampled before they are read, so it need not be made (and cleared) afresh.
    thread_local Raster::Resample scratch;
    const int width = part.x1 - part.x0;
    if (width <= 0) return;
    if (scratch.pixels.width() < width) scratch.pixels = PixelBuffer(width, kRows);
    scratch.rect = rect;
    for (int y = part.y0; y < part.y1; y += kRows) {
        scratch.area = Raster::Bounds{part.x0, y, part.x1, std::min(y + kRows, part.y1)};
        scratch.ready.assign(static_cast<size_t>(scratch.area.y1 - scratch.area.y0), 0);
        BlendResampled(frame, scratch, view, rect.tint, bounds);
    }
}

// A texture of one colour (a white square tinted as a veil or a panel) tints flat.
bool ApplyUniformTexture(const Texture*& texture, std::span<const RenderVertex>& vertices,
                         std::vector<RenderVertex>& flat) {
    if (!texture || !texture->UniformColor()) return true;
    const Color c = texture->UniformColor()->ToColor();
    if (c.a <= 0) return false;
    flat.assign(vertices.begin(), vertices.end());
    for (RenderVertex& v : flat) v.color = Color{v.color.r * c.r, v.color.g * c.g, v.color.b * c.b, v.color.a * c.a};
    vertices = flat;
    texture = nullptr;
    return true;
}

// Indices that draw quads of four vertices each, as meshes are built: 0 1 2, 0 2 3.
bool IsQuadList(size_t vertexCount, std::span<const uint32_t> indices) {
    if (indices.empty() || indices.size() % 6 != 0) return false;
    for (size_t i = 0; i < indices.size(); i += 6) {
        const uint32_t b = indices[i];
        if (static_cast<size_t>(b) + 4 > vertexCount || indices[i + 1] != b + 1 || indices[i + 2] != b + 2 ||
            indices[i + 3] != b || indices[i + 4] != b + 2 || indices[i + 5] != b + 3)
            return false;
    }
    return true;
}

// Where every texel a scaled rectangle can sample has one colour (the middle of a sliced
// panel), its vertices tinted with it, to be filled flat. Only small texel areas are looked at.
bool TintUniformPart(const TextureView& view, const Raster::ScaledRect& rect, std::span<const RenderVertex> vertices,
                     std::vector<RenderVertex>& flat) {
    constexpr int kMostTexels = 64 * 64;
    const float u0 = std::min({rect.uvTopLeft.x, rect.uvTopRight.x, rect.uvBottomLeft.x});
    const float u1 = std::max({rect.uvTopLeft.x, rect.uvTopRight.x, rect.uvBottomLeft.x,
                               rect.uvTopRight.x + rect.uvBottomLeft.x - rect.uvTopLeft.x});
    const float v0 = std::min({rect.uvTopLeft.y, rect.uvTopRight.y, rect.uvBottomLeft.y});
    const float v1 = std::max({rect.uvTopLeft.y, rect.uvTopRight.y, rect.uvBottomLeft.y,
                               rect.uvTopRight.y + rect.uvBottomLeft.y - rect.uvTopLeft.y});
    if (!std::isfinite(u0) || !std::isfinite(u1) || !std::isfinite(v0) || !std::isfinite(v1)) return false;
    // Every texel bilinear filtering (or the nearest) can reach from there.
    auto first = [](float t, float size, int n) {
        return static_cast<int>(std::clamp(std::floor(t * size - 0.5f), 0.0f, static_cast<float>(n - 1)));
    };
    auto last = [](float t, float size, int n) {
        return static_cast<int>(std::clamp(std::floor(t * size + 0.5f), 0.0f, static_cast<float>(n - 1)));
    };
    const int x0 = first(u0, view.fw, view.width), x1 = last(u1, view.fw, view.width);
    const int y0 = first(v0, view.fh, view.height), y1 = last(v1, view.fh, view.height);
    if (static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1) > kMostTexels) return false;
    const size_t w = static_cast<size_t>(view.width);
    const uint8_t* c = view.data + (static_cast<size_t>(y0) * w + static_cast<size_t>(x0)) * 4;
    for (int y = y0; y <= y1; ++y) {
        const uint8_t* p = view.data + (static_cast<size_t>(y) * w + static_cast<size_t>(x0)) * 4;
        for (int x = x0; x <= x1; ++x, p += 4)
            if (std::memcmp(p, c, 4) != 0) return false;
    }
    const Color t = Rgba8{c[0], c[1], c[2], c[3]}.ToColor();
    std::vector<RenderVertex> tinted(vertices.begin(), vertices.end());
    for (RenderVertex& v : tinted) v.color = Color{v.color.r * t.r, v.color.g * t.g, v.color.b * t.b, v.color.a * t.a};
    flat = std::move(tinted);
    return true;
}

}  // namespace

namespace Raster {

Bounds Bounds::Intersect(const Bounds& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Bounds Bounds::Union(const Bounds& o) const {
    if (o.Empty()) return *this;
    if (Empty()) return o;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

Bounds ClipBounds(const std::optional<ScreenRect>& clip, int width, int height) {
    Bounds b{0, 0, width, height};
    if (clip) {
        b.x0 = std::max(b.x0, static_cast<int>(std::ceil(clip->x - 0.5f)));
        b.y0 = std::max(b.y0, static_cast<int>(std::ceil(clip->y - 0.5f)));
        b.x1 = std::min(b.x1, static_cast<int>(std::ceil(clip->xMax() - 0.5f)));
        b.y1 = std::min(b.y1, static_cast<int>(std::ceil(clip->yMax() - 0.5f)));
    }
    return b;
}

Bounds VertexBounds(std::span<const RenderVertex> vertices, int width, int height) {
    const Bounds frame{0, 0, width, height};
    if (vertices.empty()) return {};
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    for (const RenderVertex& v : vertices) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return frame;
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    auto clampTo = [](float v, int lo, int hi) {
        return static_cast<int>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)));
    };
    return Bounds{clampTo(std::floor(minX) - 1, 0, width), clampTo(std::floor(minY) - 1, 0, height),
                  clampTo(std::ceil(maxX) + 1, 0, width), clampTo(std::ceil(maxY) + 1, 0, height)}
        .Intersect(frame);
}

Bounds DrawnBounds(const Texture* texture, std::span<const RenderVertex> v, std::span<const uint32_t> indices,
                   int width, int height) {
    const Bounds all = VertexBounds(v, width, height);
    if (!texture || texture->pixels().empty() || v.size() != 4 || !IsQuadList(4, indices)) return all;
    const float fw = static_cast<float>(texture->width()), fh = static_cast<float>(texture->height());
    const float radius = texture->ContentRadius();
    if (radius * 2 >= std::hypot(fw, fh)) return all;  // colour reaches the corners
    // Texels beyond the picture's edges are its edge texels again: only a quad within them.
    for (const RenderVertex& c : v)
        if (!(c.uv.x >= 0 && c.uv.x <= 1 && c.uv.y >= 0 && c.uv.y <= 1)) return all;
    // The quad is a parallelogram on the screen and in the texture, one map taking one to the
    // other: each corner the sum of its neighbours' steps from corner 0.
    const Vector2 p1 = v[1].position - v[0].position, p3 = v[3].position - v[0].position;
    const Vector2 t1 = v[1].uv - v[0].uv, t3 = v[3].uv - v[0].uv;
    auto near = [](Vector2 a, Vector2 b, float by) { return std::fabs(a.x - b.x) <= by && std::fabs(a.y - b.y) <= by; };
    if (!near(v[2].position - v[0].position, p1 + p3, 0.01f) || !near(v[2].uv - v[0].uv, t1 + t3, 1e-5f)) return all;
    const double det = static_cast<double>(t1.x) * t3.y - static_cast<double>(t3.x) * t1.y;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return all;
    // Screen steps per texel: [p1 p3] times the inverse of [t1 t3], over the texture's size.
    const double a00 = (p1.x * t3.y - p3.x * t1.y) / det / fw, a01 = (p3.x * t1.x - p1.x * t3.x) / det / fh;
    const double a10 = (p1.y * t3.y - p3.y * t1.y) / det / fw, a11 = (p3.y * t1.x - p1.y * t3.x) / det / fh;
    // The middle of the picture on the screen, and how far a circle about it reaches each way.
    const double du = 0.5 - v[0].uv.x, dv = 0.5 - v[0].uv.y;
    const double mx = v[0].position.x + (a00 * du * fw + a01 * dv * fh), my = v[0].position.y + (a10 * du * fw + a11 * dv * fh);
    const double hx = radius * std::hypot(a00, a01), hy = radius * std::hypot(a10, a11);
    if (!std::isfinite(mx) || !std::isfinite(my) || !std::isfinite(hx) || !std::isfinite(hy)) return all;
    auto at = [](double edge) { return static_cast<int>(std::clamp(edge, -1e7, 1e7)); };
    return all.Intersect({at(std::floor(mx - hx)) - 1, at(std::floor(my - hy)) - 1, at(std::ceil(mx + hx)) + 1,
                          at(std::ceil(my + hy)) + 1});
}

std::optional<ScaledRect> FindScaledRect(std::span<const RenderVertex> v, std::span<const uint32_t> indices,
                                         int width, int height) {
    const std::optional<UprightQuad> quad = FindUprightQuad(v, indices);
    if (!quad) return std::nullopt;
    const RenderVertex* const* corner = quad->corner;
    // The texture lies linearly over the rectangle: both triangles map it alike.
    const Vector2 across = corner[1]->uv - corner[0]->uv, acrossBelow = corner[3]->uv - corner[2]->uv;
    if (std::fabs(across.x - acrossBelow.x) > 1e-6f || std::fabs(across.y - acrossBelow.y) > 1e-6f)
        return std::nullopt;
    ScaledRect r{quad->left, quad->top, quad->right, quad->bottom, corner[0]->uv, corner[1]->uv, corner[2]->uv,
                 v[0].color, {}, {}, false};
    r.whole = CoveredPixels(r.left, r.top, r.right, r.bottom);
    if (r.whole.Area() >= kScaledRectArea) {
        // On a whole pixel, its size kept to 1/256 pixel (the precision corners are drawn at).
        const float w = std::round((r.right - r.left) * 256) / 256, h = std::round((r.bottom - r.top) * 256) / 256;
        r.left = std::round(r.left);
        r.top = std::round(r.top);
        r.right = r.left + w;
        r.bottom = r.top + h;
        r.whole = CoveredPixels(r.left, r.top, r.right, r.bottom);
        r.sampled = true;
    }
    r.area = r.whole.Intersect({0, 0, width, height});
    if (r.area.Empty()) return std::nullopt;
    return r;
}

Bounds OpaqueBounds(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const uint32_t> indices,
                    int width, int height) {
    if (texture && texture->pixels().empty()) texture = nullptr;
    if (texture && !texture->UniformColor() && texture->OpaqueCore().Empty()) return {};
    if (vertices.size() > 4 && IsQuadList(vertices.size(), indices)) {
        // A sliced panel: the quad hiding the most.
        static constexpr std::array<uint32_t, 6> kQuad{0, 1, 2, 0, 2, 3};
        Bounds best;
        for (size_t i = 0; i < indices.size(); i += 6) {
            const Bounds b = OpaqueBounds(texture, vertices.subspan(indices[i], 4), kQuad, width, height);
            if (b.Area() > best.Area()) best = b;
        }
        return best;
    }
    const std::optional<ScaledRect> rect = FindScaledRect(vertices, indices, width, height);
    if (!rect || !(rect->tint.a >= 1.0f)) return {};
    Bounds b = rect->area;
    // How far the opaque part reaches: past a frame edge, the pixels along that edge are inside
    // it by half a pixel at least, and are kept.
    float reach0 = std::min(rect->left, rect->right), reach1 = std::max(rect->left, rect->right);
    float reachTop = std::min(rect->top, rect->bottom), reachBottom = std::max(rect->top, rect->bottom);
    if (texture && texture->UniformColor()) {
        if (texture->UniformColor()->a != 255) return {};
    } else if (texture) {
        // Only an upright picture maps its core to an upright rectangle.
        if (rect->uvTopRight.y != rect->uvTopLeft.y || rect->uvBottomLeft.x != rect->uvTopLeft.x) return {};
        const TexelRect& core = texture->OpaqueCore();
        // A texel in from the core's edges, so that filtering there mixes core texels only.
        const float fw = static_cast<float>(texture->width()), fh = static_cast<float>(texture->height());
        const float u0 = static_cast<float>(core.x0 + 1) / fw, u1 = static_cast<float>(core.x1 - 1) / fw;
        const float v0 = static_cast<float>(core.y0 + 1) / fh, v1 = static_cast<float>(core.y1 - 1) / fh;
        if (u0 >= u1 || v0 >= v1) return {};
        const float du = rect->uvTopRight.x - rect->uvTopLeft.x, dv = rect->uvBottomLeft.y - rect->uvTopLeft.y;
        if (du == 0 || dv == 0) return {};
        auto xAt = [&](float u) { return rect->left + (u - rect->uvTopLeft.x) / du * (rect->right - rect->left); };
        auto yAt = [&](float v) { return rect->top + (v - rect->uvTopLeft.y) / dv * (rect->bottom - rect->top); };
        const float xa = std::min(xAt(u0), xAt(u1)), xb = std::max(xAt(u0), xAt(u1));
        const float ya = std::min(yAt(v0), yAt(v1)), yb = std::max(yAt(v0), yAt(v1));
        if (!std::isfinite(xa) || !std::isfinite(xb) || !std::isfinite(ya) || !std::isfinite(yb)) return {};
        auto pixel = [](float edge) { return static_cast<int>(std::clamp(std::ceil(edge - 0.5f), -1e6f, 1e6f)); };
        b = b.Intersect({pixel(xa), pixel(ya), pixel(xb), pixel(yb)});
        reach0 = std::max(reach0, xa);
        reach1 = std::min(reach1, xb);
        reachTop = std::max(reachTop, ya);
        reachBottom = std::min(reachBottom, yb);
    }
    // A pixel in from the edges inside the frame: what rounding decides there is drawn as usual.
    b = {b.x0 + (reach0 <= 0 ? 0 : 1), b.y0 + (reachTop <= 0 ? 0 : 1),
         b.x1 - (reach1 >= static_cast<float>(width) ? 0 : 1), b.y1 - (reachBottom >= static_cast<float>(height) ? 0 : 1)};
    return b.Empty() ? Bounds{} : b;
}

bool CopiesTexels(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const uint32_t> indices,
                  int width, int height) {
    if (!texture || texture->pixels().empty()) return false;
    const TextureView view(texture);
    if (FindAlignedRect(view, vertices, indices)) return true;
    const std::optional<ScaledRect> rect = FindScaledRect(vertices, indices, width, height);
    return rect && TexelsOfSampledRect(view, *rect);
}

bool WideVectors() { return gWideVectors; }
void UseWideVectors(bool on) { gWideVectors = on && MachineHasWideVectors(); }

NOT_AS_A_LIBRARY_COPY void CopyPixels(uint8_t* to, const uint8_t* from, size_t count) {
    if (gWideVectors) CopyPixelsWide(to, from, count * 4);
    else CopyBytesOf<16>(to, from, count * 4);
}

void StorePixels(uint8_t* to, const uint8_t* from, size_t count, bool swapRedBlue) {
    if (gWideVectors) StorePixelsWide(to, from, count, swapRedBlue);
    else StorePixelsNarrow(to, from, count, swapRedBlue);
}
void FinishStores() { _mm_sfence(); }

Resample MakeResample(const ScaledRect& rect, std::optional<Bounds> part) {
    Resample r;
    r.rect = rect;
    r.area = part ? part->Intersect(rect.whole) : rect.area;
    r.pixels = PixelBuffer(r.area.x1 - r.area.x0, r.area.y1 - r.area.y0);
    r.ready.assign(static_cast<size_t>(std::max(0, r.area.y1 - r.area.y0)), 0);
    return r;
}

void MoveResample(Resample& resample, const ScaledRect& to) {
    const int dx = static_cast<int>(to.left - resample.rect.left), dy = static_cast<int>(to.top - resample.rect.top);
    resample.area = {resample.area.x0 + dx, resample.area.y0 + dy, resample.area.x1 + dx, resample.area.y1 + dy};
    resample.rect = to;
}

void SampleAll(Resample& resample, const Texture* texture) {
    if (!texture || texture->pixels().empty()) return;
    SampleRows(resample, TextureView(texture), resample.area);
}

Target Target::Of(PixelBuffer& frame) {
    return {frame.data(), frame.width(), frame.height(), 0, frame.height(), static_cast<size_t>(frame.width()) * 4};
}

Target Target::Band(PixelBuffer& band, int firstRow, int frameHeight) {
    const int rows = std::clamp(frameHeight - firstRow, 0, band.height());
    return {band.data(), band.width(), frameHeight, firstRow, rows, static_cast<size_t>(band.width()) * 4};
}

int Draw(const Target& frame, const Bounds& limit, const Texture* texture, std::span<const RenderVertex> vertices,
         std::span<const uint32_t> indices, Resample* resample) {
    const Bounds bounds = limit.Intersect(frame.Held());
    if (frame.Empty() || bounds.Empty()) return 0;
    if (texture && texture->pixels().empty()) texture = nullptr;
    std::vector<RenderVertex> flat;
    if (!ApplyUniformTexture(texture, vertices, flat)) return 0;
    if (!texture && FillTranslucentRect(frame, bounds, vertices, indices)) return 2;
    // A mesh of quads (a sliced panel, a row of tiles) is drawn quad by quad, so that each
    // finds its own fast way: corners copied texel for texel, a flat middle filled.
    if (texture && vertices.size() > 4 && IsQuadList(vertices.size(), indices)) {
        static constexpr std::array<uint32_t, 6> kQuad{0, 1, 2, 0, 2, 3};
        int triangles = 0;
        for (size_t i = 0; i < indices.size(); i += 6)
            triangles += Draw(frame, bounds, texture, vertices.subspan(indices[i], 4), kQuad);
        return triangles;
    }
    if (texture) {
        const TextureView view(texture);
        if (std::optional<AlignedRect> rect = FindAlignedRect(view, vertices, indices)) {
            CopyAligned(frame, view, *rect, bounds.x0, bounds.y0, bounds.x1, bounds.y1);
            return 2;
        }
        std::optional<ScaledRect> rect = FindScaledRect(vertices, indices, frame.width, frame.height);
        if (std::optional<AlignedRect> texels = rect ? TexelsOfSampledRect(view, *rect) : std::nullopt) {
            CopyAligned(frame, view, *texels, bounds.x0, bounds.y0, bounds.x1, bounds.y1);
            return 2;
        }
        if (rect && TintUniformPart(view, *rect, vertices, flat)) {
            vertices = flat;
            texture = nullptr;
        } else if (resample) {
            // Kept samples may be from another tint (a fade); the draw's own applies.
            BlendResampled(frame, *resample, view, vertices[0].color, bounds);
            return 2;
        } else if (rect && rect->sampled) {
            DrawScaledRect(frame, *rect, view, bounds);
            return 2;
        }
    }
    int triangles = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
            continue;
        ++triangles;
        Rasterize(frame, texture, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], bounds.x0,
                  bounds.y0, bounds.x1, bounds.y1);
    }
    return triangles;
}

}  // namespace Raster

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
    const Raster::Bounds bounds = Raster::ClipBounds(clip, width_, height_);
    if (bounds.Empty()) return;
    ++stats_.drawCalls;
    stats_.triangles += Raster::Draw(frame_, bounds, texture, vertices, indices);
}

}  // namespace Engine
