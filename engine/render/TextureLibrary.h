#pragma once
// Sprites by resource path ("UI/Button" finds assets/UI/Button.png or .svg), decoded with
// SDL2_image into RGBA pixels (no video device needed, so headless runs see the same
// pictures) and kept. A sprite that cannot be found or read is drawn as a neutral grey
// placeholder, with one warning per name. A large picture read from a file that nothing has
// asked for in a while (the season backgrounds a screen no longer shows) is let go, and read
// again when it is next asked for.

#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Engine {

class TextureLibrary {
public:
    TextureLibrary();
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // The sprite's texture, or the placeholder.
    TexturePtr Get(std::string_view sprite);
    // Whether the sprite exists as a readable file (or was registered).
    bool Has(std::string_view sprite);
    // A sprite made in code (or a test picture) under a name.
    void Register(std::string sprite, PixelBuffer pixels);
    const TexturePtr& Placeholder() const { return placeholder_; }
    // Counts a frame (the renderer calls it before each frame it draws); every so often lets go
    // of the large pictures from files that no frame asked for lately and nobody else holds.
    void NextFrame();

    // Pictures of at least this many bytes are let go after this many frames unasked.
    static constexpr size_t kLargeBytes = 1u << 20;
    static constexpr uint64_t kUnusedFrames = 600;
    size_t Count() const { return textures_.size(); }

    // Decodes a picture file (PNG, SVG, anything SDL2_image reads) into RGBA.
    static std::optional<PixelBuffer> DecodeFile(const std::string& file, std::string* error = nullptr);

private:
    struct Entry {
        TexturePtr texture;
        uint64_t lastUse = 0;
        bool registered = false;  // made in code: cannot be read again
    };
    std::map<std::string, Entry, std::less<>> textures_;
    uint64_t frame_ = 0;
    TexturePtr placeholder_;
};

}  // namespace Engine
