#pragma once
// An RGBA picture in memory, 8 bits per channel, straight (not premultiplied) alpha, rows top
// to bottom. Frames read back from a renderer, decoded sprites and glyphs all use it.

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 From(Color c);
    Color ToColor() const;
};

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 c);
    void Fill(Rgba8 c);
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    size_t byteSize() const { return pixels_.size(); }
    // Counts pixels in [x0,x1) x [y0,y1) (clamped to the picture) for which `pred` holds.
    template <typename Pred>
    int Count(int x0, int y0, int x1, int y1, Pred pred) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width_, x1); ++x)
                if (pred(At(x, y))) ++n;
        return n;
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

// How a PNG is written: libpng's default (the smaller file), or fast (no row filters and light
// compression, several times quicker for a whole frame and a larger file), for screenshots.
enum class PngCompression { Small, Fast };

// PNG files through libpng. Saving makes the folder when needed.
namespace Png {
// Writes the picture; on failure returns false and sets `error`.
bool Save(const PixelBuffer& pixels, const std::string& path, std::string* error = nullptr,
          PngCompression compression = PngCompression::Small);
// Reads any PNG as RGBA; nothing when the file is missing or not a PNG.
std::optional<PixelBuffer> Load(const std::string& path, std::string* error = nullptr);
std::optional<PixelBuffer> Decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
}  // namespace Png

}  // namespace Engine
