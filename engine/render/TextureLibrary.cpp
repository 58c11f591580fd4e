#include "engine/render/TextureLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace Engine {
namespace {

constexpr int kPlaceholderSize = 16;
const Rgba8 kPlaceholderFill{176, 176, 176, 255};
const Rgba8 kPlaceholderEdge{128, 128, 128, 255};

void InitImageCodecsOnce() {
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    (void)done;
}

PixelBuffer MakePlaceholder() {
    PixelBuffer px(kPlaceholderSize, kPlaceholderSize, kPlaceholderFill);
    for (int i = 0; i < kPlaceholderSize; ++i) {
        px.Set(i, 0, kPlaceholderEdge);
        px.Set(i, kPlaceholderSize - 1, kPlaceholderEdge);
        px.Set(0, i, kPlaceholderEdge);
        px.Set(kPlaceholderSize - 1, i, kPlaceholderEdge);
    }
    return px;
}

}  // namespace

TextureLibrary::TextureLibrary()
    : placeholder_(std::make_shared<Texture>("placeholder", MakePlaceholder(), TextureFilter::Nearest, true)) {}

TextureLibrary::~TextureLibrary() = default;

std::optional<PixelBuffer> TextureLibrary::DecodeFile(const std::string& file, std::string* error) {
    InitImageCodecsOnce();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    PixelBuffer out(rgba->w, rgba->h);
    if (SDL_LockSurface(rgba) == 0) {
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                        static_cast<size_t>(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    if (out.empty()) {
        if (error) *error = "empty picture";
        return std::nullopt;
    }
    return out;
}

TexturePtr TextureLibrary::Get(std::string_view sprite) {
    if (auto it = textures_.find(sprite); it != textures_.end()) {
        it->second.lastUse = frame_;
        return it->second.texture;
    }
    std::string file = Resources::Locate(sprite, {".png", ".svg"});
    std::string error = "no .png or .svg file";
    std::optional<PixelBuffer> pixels;
    if (!file.empty()) pixels = DecodeFile(file, &error);
    TexturePtr texture;
    if (pixels) {
        texture = std::make_shared<Texture>(std::string(sprite), std::move(*pixels));
    } else {
        Log::WarningF("Sprite '{}' cannot be drawn ({}); a placeholder stands in", sprite, error);
        texture = placeholder_;
    }
    textures_.emplace(std::string(sprite), Entry{texture, frame_, false});
    return texture;
}

bool TextureLibrary::Has(std::string_view sprite) { return !Get(sprite)->isPlaceholder(); }

void TextureLibrary::Register(std::string sprite, PixelBuffer pixels) {
    textures_[sprite] = Entry{std::make_shared<Texture>(sprite, std::move(pixels)), frame_, true};
}

void TextureLibrary::NextFrame() {
    constexpr uint64_t kLookEvery = 60;
    if (++frame_ % kLookEvery != 0) return;
    std::erase_if(textures_, [this](const auto& item) {
        const Entry& e = item.second;
        return !e.registered && e.texture.use_count() == 1 && e.texture->pixels().byteSize() >= kLargeBytes &&
               frame_ - e.lastUse > kUnusedFrames;
    });
}

}  // namespace Engine
