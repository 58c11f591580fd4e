#pragma once
// Sprites by resource path ("UI/Button" finds assets/UI/Button.png or .svg), decoded with
// SDL2_image into RGBA pixels (no video device needed, so headless runs see the same
// pictures) and kept. A sprite that cannot be found or read is drawn as a neutral grey
// placeholder, with one warning per name.

#include "engine/render/Texture.h"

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
    size_t Count() const { return textures_.size(); }

    // Decodes a picture file (PNG, SVG, anything SDL2_image reads) into RGBA.
    static std::optional<PixelBuffer> DecodeFile(const std::string& file, std::string* error = nullptr);

private:
    std::map<std::string, TexturePtr, std::less<>> textures_;
    TexturePtr placeholder_;
};

}  // namespace Engine
