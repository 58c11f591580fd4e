#include "engine/render/Texture.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}

Texture::Texture(std::string name, PixelBuffer pixels, TextureFilter filter, bool placeholder)
    : id_(g_nextTextureId++), name_(std::move(name)), pixels_(std::move(pixels)), filter_(filter),
      placeholder_(placeholder) {}

}  // namespace Engine
