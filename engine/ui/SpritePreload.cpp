/*
 * Passes requests to read sprites ahead on to handlers that renderers register under an owner
 * pointer. Single-sprite requests and whole-screen lists use separate handler lists, one per
 * handler type, and both go through the same Add and Remove templates. RemoveHandler clears an
 * owner from both lists, so an owner should call it before anything its handlers use goes away.
 */
#include "engine/ui/SpritePreload.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine::SpritePreload {
namespace {

// The handlers of one kind, each with its owner.
template <typename H>
struct Installed {
    const void* owner = nullptr;
    H handler;
};

template <typename H>
std::vector<Installed<H>>& All() {
    static std::vector<Installed<H>> handlers;
    return handlers;
}

template <typename H>
void Remove(const void* owner) {
    std::erase_if(All<H>(), [owner](const Installed<H>& installed) { return installed.owner == owner; });
}

template <typename H>
void Add(const void* owner, H handler) {
    // Keeps one handler of each kind per owner; a replacement moves to the end of the calling
    // order.
    Remove<H>(owner);
    All<H>().push_back(Installed<H>{owner, std::move(handler)});
}

void Ask(std::string_view sprite, bool hold) {
    if (sprite.empty()) return;
    // A copy: a handler may add or remove one while it runs.
    const std::vector<Installed<Handler>> handlers = All<Handler>();
    for (const auto& installed : handlers) installed.handler(sprite, hold);
}

}  // namespace

void Request(std::string_view sprite) { Ask(sprite, false); }
void Hold(std::string_view sprite) { Ask(sprite, true); }

void ReadAheadPicturesOf(const GameObject* root) {
    // With nobody listening, the walk through the hierarchy is skipped. Otherwise each sprite is
    // listed once, in the order first met: A, B, A becomes A, B.
    if (!root || All<AheadHandler>().empty()) return;
    std::vector<std::string> sprites;
    for (const Image* image : root->GetComponentsInChildren<Image>(true))
        if (!image->sprite.empty() && std::find(sprites.begin(), sprites.end(), image->sprite) == sprites.end())
            sprites.push_back(image->sprite);
    if (sprites.empty()) return;
    // Copied for the same reason as in Ask; a handler removed during the loop still gets this
    // list.
    const std::vector<Installed<AheadHandler>> handlers = All<AheadHandler>();
    for (const auto& installed : handlers) installed.handler(sprites);
}

void AddAheadHandler(const void* owner, AheadHandler handler) { Add(owner, std::move(handler)); }

void AddHandler(const void* owner, Handler handler) { Add(owner, std::move(handler)); }

void RemoveHandler(const void* owner) {
    Remove<Handler>(owner);
    Remove<AheadHandler>(owner);
}

}  // namespace Engine::SpritePreload
