#pragma once
// Asks whatever draws the sprites (the frame renderer, when there is one) to read a picture
// ahead of the frame that first shows it: a screen that knows what it will show next (the next
// section's background) asks while the current one plays, so that frame only draws. Without a
// renderer a request does nothing. Main thread only.

#include <functional>
#include <string>
#include <string_view>

namespace Engine::SpritePreload {

using Handler = std::function<void(std::string_view sprite)>;

// Reads the sprite ahead; nothing for an empty name or without a renderer.
void Request(std::string_view sprite);
// The renderer that takes the requests (`owner` names it); a later one replaces it.
void SetHandler(const void* owner, Handler handler);
// Takes the owner's handler away (nothing when another one has replaced it).
void ClearHandler(const void* owner);

}  // namespace Engine::SpritePreload
