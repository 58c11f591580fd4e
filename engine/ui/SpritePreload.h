#pragma once
// Asks whatever draws the sprites (the frame renderers there are) to read a picture ahead of
// the frame that first shows it: a screen that knows what it will show next (the next
// section's background) asks while the current one plays, so that frame only draws; asked
// again shortly before it shows, a picture read already is made ready for its drawn size where
// the renderer keeps such samples. Without a renderer a request does nothing. Main thread only.

#include <functional>
#include <string_view>

namespace Engine::SpritePreload {

// `hold`: the picture is kept once read (Hold).
using Handler = std::function<void(std::string_view sprite, bool hold)>;

// Reads the sprite ahead; nothing for an empty name or without a renderer.
void Request(std::string_view sprite);
// Reads the sprite ahead and keeps it from then on: a picture an effect may show at any moment
// (a combo's halo), large enough that reading it would hold up the frame that first shows it,
// and that would otherwise be let go between two showings.
void Hold(std::string_view sprite);
// A renderer that takes the requests (`owner` names it, in place of one it had).
void AddHandler(const void* owner, Handler handler);
// Takes the owner's handler away.
void RemoveHandler(const void* owner);

}  // namespace Engine::SpritePreload
