#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

namespace Engine {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};

// A turned picture is drawn by its flat areas when at least half its texels reach this far.
constexpr uint8_t kLongReach = 4;

// Pictures smaller than this a side hide too little to be worth the look.
constexpr int kCoreSide = 16;

// Each row's run of opaque texels through the middle column, then the band of rows around the
// middle row whose runs share a span of the largest area found.
TexelRect FindOpaqueCore(const PixelBuffer& pixels) {
    const int w = pixels.width(), h = pixels.height(), cx = w / 2, cy = h / 2;
    if (w < kCoreSide || h < kCoreSide) return {};
    auto opaque = [&](int x, int y) {
        return pixels.data()[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] == 255;
    };
    std::vector<int> left(static_cast<size_t>(h), 0), right(static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        if (!opaque(cx, y)) continue;
        int l = cx, r = cx + 1;
        while (l > 0 && opaque(l - 1, y)) --l;
        while (r < w && opaque(r, y)) ++r;
        left[static_cast<size_t>(y)] = l;
        right[static_cast<size_t>(y)] = r;
    }
    // Grown a row at a time from the middle row, up or down, whichever keeps the wider span.
    auto span = [&](int y, int l, int r) {
        return std::pair{std::max(l, left[static_cast<size_t>(y)]), std::min(r, right[static_cast<size_t>(y)])};
    };
    int top = cy, bottom = cy + 1;
    auto [l, r] = span(cy, 0, w);
    TexelRect best;
    long long bestArea = 0;
    while (l < r) {
        const long long area = static_cast<long long>(r - l) * (bottom - top);
        if (area > bestArea) {
            bestArea = area;
            best = {l, top, r, bottom};
        }
        const auto up = top > 0 ? span(top - 1, l, r) : std::pair{0, 0};
        const auto down = bottom < h ? span(bottom, l, r) : std::pair{0, 0};
        if (up.second - up.first >= down.second - down.first) {
            std::tie(l, r) = up;
            --top;
        } else {
            std::tie(l, r) = down;
            ++bottom;
        }
    }
    return best;
}
// The farthest texel of any colour from the middle, along each row its first and last one
// that is not clear; past it a texel and a half, as far as a bilinear sample reaches.
float FindContentRadius(const PixelBuffer& pixels) {
    const int w = pixels.width(), h = pixels.height();
    const double cx = w / 2.0, cy = h / 2.0;
    double farthest = -1;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        int first = 0, last = w - 1;
        while (first < w && row[static_cast<size_t>(first) * 4 + 3] == 0) ++first;
        if (first == w) continue;
        while (row[static_cast<size_t>(last) * 4 + 3] == 0) --last;
        const double dy = y + 0.5 - cy;
        for (const int x : {first, last}) {
            const double dx = x + 0.5 - cx;
            farthest = std::max(farthest, dx * dx + dy * dy);
        }
    }
    return farthest < 0 ? 0.0f : static_cast<float>(std::sqrt(farthest) + 1.5);
}
}  // namespace

struct Texture::FlatReachMap {
    std::once_flag made;
    std::vector<uint8_t> reach;
};

struct Texture::PremultipliedTexels {
    std::once_flag made;
    std::vector<uint8_t> bytes;
};

Texture::Texture(std::string name, PixelBuffer pixels, TextureFilter filter, bool placeholder)
    : id_(g_nextTextureId++), name_(std::move(name)), pixels_(std::move(pixels)), filter_(filter),
      placeholder_(placeholder), premultiplied_(std::make_shared<PremultipliedTexels>()),
      flatReach_(std::make_shared<FlatReachMap>()) {
    if (pixels_.empty()) return;
    opaqueCore_ = FindOpaqueCore(pixels_);
    contentRadius_ = FindContentRadius(pixels_);
    opaque_ = true;
    for (const uint8_t *a = pixels_.data() + 3, *end = pixels_.data() + pixels_.byteSize(); a < end && opaque_; a += 4)
        opaque_ = *a == 255;
    const Rgba8 first = pixels_.At(0, 0);
    const uint8_t* p = pixels_.data();
    const uint8_t* end = p + pixels_.byteSize();
    const uint8_t want[4] = {first.r, first.g, first.b, first.a};
    for (; p != end; p += 4)
        if (std::memcmp(p, want, 4) != 0) return;
    uniform_ = first;
}

const uint8_t* Texture::Premultiplied() const {
    PremultipliedTexels& cache = *premultiplied_;
    std::call_once(cache.made, [&] {
        cache.bytes.resize(pixels_.byteSize());
        const uint8_t* in = pixels_.data();
        uint8_t* out = cache.bytes.data();
        // Most texels are opaque or clear (the inside and the outside of a shape): those are
        // copied or cleared whole; only the edges' are multiplied, c * a / 255 rounded.
        for (size_t i = 0; i < cache.bytes.size(); i += 4) {
            const unsigned a = in[i + 3];
            if (a == 255) {
                std::memcpy(out + i, in + i, 4);
            } else if (a == 0) {
                std::memset(out + i, 0, 4);
            } else {
                for (size_t c = 0; c < 3; ++c) {
                    const unsigned m = in[i + c] * a + 128;
                    out[i + c] = static_cast<uint8_t>((m + (m >> 8)) >> 8);
                }
                out[i + 3] = static_cast<uint8_t>(a);
            }
        }
    });
    return cache.bytes.data();
}

const uint8_t* Texture::FlatReach() const {
    FlatReachMap& cache = *flatReach_;
    std::call_once(cache.made, [&] {
        const int w = pixels_.width(), h = pixels_.height();
        if (w < 2 || h < 2) return;  // no block: none
        cache.reach.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        const size_t width = static_cast<size_t>(w);
        const auto texel = [&](int x, int y) {
            uint32_t t;
            std::memcpy(&t, pixels_.data() + (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4, 4);
            return t;
        };
        // The chessboard distance from each flat block to the nearest mixed one, a block past the
        // picture's edge counting as mixed (the last column and row hold no block and stay 0):
        // one pass down and one up, each taking the least of the neighbours already passed, plus
        // one. 8-neighbour steps of one make this distance exact. The three neighbours in the row
        // passed before are taken for the whole row first, so that only the one beside each block
        // waits on the one before it.
        constexpr unsigned kFar = 255;
        uint8_t* const reach = cache.reach.data();
        std::vector<uint8_t> passed(width, 0);
        for (int y = 0; y < h - 1; ++y) {
            uint8_t* const row = reach + static_cast<size_t>(y) * width;
            if (y > 0) {
                const uint8_t* const above = row - width;
                for (int x = 1; x < w - 1; ++x) passed[static_cast<size_t>(x)] = std::min({above[x - 1], above[x], above[x + 1]});
            }
            unsigned before = 0;  // the block left of this one
            for (int x = 0; x < w - 1; ++x) {
                const uint32_t a = texel(x, y), b = texel(x + 1, y), c = texel(x, y + 1), d = texel(x + 1, y + 1);
                const bool clear = ((a | b | c | d) >> 24) == 0;
                const bool flat = clear || ((a >> 24) == 255 && a == b && a == c && a == d);
                before = flat ? std::min(std::min<unsigned>(before, passed[static_cast<size_t>(x)]) + 1, kFar) : 0;
                row[x] = static_cast<uint8_t>(before);
            }
        }
        std::fill(passed.begin(), passed.end(), 0);
        for (int y = h - 2; y >= 0; --y) {
            uint8_t* const row = reach + static_cast<size_t>(y) * width;
            const uint8_t* const below = row + width;
            for (int x = 1; x < w - 1; ++x) passed[static_cast<size_t>(x)] = std::min({below[x - 1], below[x], below[x + 1]});
            unsigned before = 0;  // the block right of this one
            for (int x = w - 2; x >= 0; --x) {
                before = std::min(std::min<unsigned>(before, passed[static_cast<size_t>(x)]) + 1, static_cast<unsigned>(row[x]));
                row[x] = static_cast<uint8_t>(before);
            }
        }
        // Mostly detail (a shaded coin, a glyph): its runs would be short, and looking for them
        // costs more than they save.
        const size_t far = static_cast<size_t>(std::count_if(cache.reach.begin(), cache.reach.end(), [](uint8_t r) { return r >= kLongReach; }));
        if (far * 2 < cache.reach.size()) cache.reach = {};
    });
    return cache.reach.empty() ? nullptr : cache.reach.data();
}

}  // namespace Engine
