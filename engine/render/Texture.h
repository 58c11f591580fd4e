#pragma once
// A picture the renderer can draw from: its pixels stay in memory (the software renderer
// samples them; the window renderer uploads them once). Identified by a process-unique id so
// a backend can keep its own copy and drop it when the texture is gone.

#include "engine/render/PixelBuffer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

enum class TextureFilter { Nearest, Bilinear };

// Texels [x0, x1) x [y0, y1).
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

class Texture {
public:
    Texture(std::string name, PixelBuffer pixels, TextureFilter filter = TextureFilter::Bilinear,
            bool placeholder = false);

    uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    const PixelBuffer& pixels() const { return pixels_; }
    TextureFilter filter() const { return filter_; }
    // Drawn in place of a sprite that could not be loaded.
    bool isPlaceholder() const { return placeholder_; }
    // The one colour of every texel, when they all have the same (a white square tinted as a
    // veil or a panel): the software renderer fills it flat.
    const std::optional<Rgba8>& UniformColor() const { return uniform_; }
    // A large rectangle of opaque texels around the middle (the inside of a round or framed
    // picture), empty when the middle is not opaque: whatever is drawn under that part of the
    // picture, drawn opaque, does not show.
    const TexelRect& OpaqueCore() const { return opaqueCore_; }
    // Whether every texel is opaque (a background, a photo).
    bool Opaque() const { return opaque_; }
    // How far from the picture's middle, in texels, its filtered samples can be anything but
    // clear (a disc's radius and a texel and a half): a turned disc covers no more around its
    // middle, however far the corners of its square reach. 0 for a picture with no colour.
    float ContentRadius() const { return contentRadius_; }
    // The texels with their colour multiplied by their alpha (rounded, as pixman keeps
    // pictures), made the first time it is asked for, on any thread.
    const uint8_t* Premultiplied() const;
    // For each texel (x, y), how far around it the filter's 2x2 blocks of texels are flat: the
    // blocks whose top-left texel is within reach - 1 of it along both axes (up to 254) are all
    // inside the picture and hold one opaque texel four times, or four clear ones, and so, being
    // joined, all the same. 0 where its own block is mixed or would reach past the picture. A
    // turned picture's flat areas are drawn a run of pixels at a time by it. Null for a picture
    // mostly of detail (fewer than half its texels reach 4), whose runs would be too short to pay
    // for looking. Made the first time it is asked for, on any thread.
    const uint8_t* FlatReach() const;

private:
    struct PremultipliedTexels;
    struct FlatReachMap;
    uint64_t id_;
    std::string name_;
    PixelBuffer pixels_;
    TextureFilter filter_;
    bool placeholder_;
    std::optional<Rgba8> uniform_;
    TexelRect opaqueCore_;
    bool opaque_ = false;
    float contentRadius_ = 0;
    std::shared_ptr<PremultipliedTexels> premultiplied_;
    std::shared_ptr<FlatReachMap> flatReach_;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace Engine
