#include "engine/ui/SpritePreload.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine::SpritePreload {
namespace {

struct Installed {
    const void* owner = nullptr;
    Handler handler;
};

std::vector<Installed>& Handlers() {
    static std::vector<Installed> handlers;
    return handlers;
}

void Ask(std::string_view sprite, bool hold) {
    if (sprite.empty()) return;
    // A copy: a handler may add or remove one while it runs.
    const std::vector<Installed> handlers = Handlers();
    for (const Installed& installed : handlers) installed.handler(sprite, hold);
}

}  // namespace

void Request(std::string_view sprite) { Ask(sprite, false); }
void Hold(std::string_view sprite) { Ask(sprite, true); }

void AddHandler(const void* owner, Handler handler) {
    RemoveHandler(owner);
    Handlers().push_back(Installed{owner, std::move(handler)});
}

void RemoveHandler(const void* owner) {
    std::erase_if(Handlers(), [owner](const Installed& installed) { return installed.owner == owner; });
}

}  // namespace Engine::SpritePreload
