#include "engine/ui/SpritePreload.h"

#include <utility>

namespace Engine::SpritePreload {
namespace {

struct Installed {
    const void* owner = nullptr;
    Handler handler;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

}  // namespace

void Request(std::string_view sprite) {
    if (sprite.empty()) return;
    // A copy: the handler may be replaced while it runs.
    if (Handler handler = Current().handler) handler(sprite);
}

void SetHandler(const void* owner, Handler handler) { Current() = Installed{owner, std::move(handler)}; }

void ClearHandler(const void* owner) {
    if (Current().owner == owner) Current() = Installed{};
}

}  // namespace Engine::SpritePreload
