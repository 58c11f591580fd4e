#include "engine/render/Texture.h"

#include <atomic>
#include <cstring>

namespace Engine {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}

Texture::Texture(std::string name, PixelBuffer pixels, TextureFilter filter, bool placeholder)
    : id_(g_nextTextureId++), name_(std::move(name)), pixels_(std::move(pixels)), filter_(filter),
      placeholder_(placeholder) {
    if (pixels_.empty()) return;
    const Rgba8 first = pixels_.At(0, 0);
    const uint8_t* p = pixels_.data();
    const uint8_t* end = p + pixels_.byteSize();
    const uint8_t want[4] = {first.r, first.g, first.b, first.a};
    for (; p != end; p += 4)
        if (std::memcmp(p, want, 4) != 0) return;
    uniform_ = first;
}

}  // namespace Engine
