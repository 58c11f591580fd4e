#pragma once
// Asks whatever draws the sprites (the frame renderers there are) to read a picture ahead of
// the frame that first shows it: a screen that knows what it will show next (the next
// section's background) asks while the current one plays, so that frame only draws; asked
// again shortly before it shows, a picture read already is made ready for its drawn size where
// the renderer keeps such samples. Without a renderer a request does nothing. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Engine::SpritePreload {

// `hold`: the picture is kept once read (Hold).
using Handler = std::function<void(std::string_view sprite, bool hold)>;

// Reads the sprite ahead; nothing for an empty name or without a renderer.
void Request(std::string_view sprite);
// Reads the sprite ahead and keeps it from then on: a picture an effect may show at any moment
// (a combo's halo), large enough that reading it would hold up the frame that first shows it,
// and that would otherwise be let go between two showings.
void Hold(std::string_view sprite);
// Reads ahead every picture of the images under `root`, hidden ones included: a screen about to
// open asks as its opening starts, so the frame that first shows it does not wait for them.
void ReadAheadPicturesOf(const GameObject* root);

// A renderer that takes the requests (`owner` names it, in place of one it had).
void AddHandler(const void* owner, Handler handler);
// The same for a screen's pictures read ahead.
using AheadHandler = std::function<void(const std::vector<std::string>& sprites)>;
void AddAheadHandler(const void* owner, AheadHandler handler);
// Takes the owner's handlers away.
void RemoveHandler(const void* owner);

}  // namespace Engine::SpritePreload
