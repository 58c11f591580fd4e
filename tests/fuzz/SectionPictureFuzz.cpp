// The pictures downloaded into the content cache (the sections' SVG backgrounds), read as the
// engine reads them: the size the sprite is drawn at, and the picture decoded from the file.
// Any bytes are a picture of a bounded size or a failure with its reason; a size that reads is
// finite and positive.

#include "engine/render/TextureLibrary.h"
#include "engine/world2d/SpriteMetrics.h"
#include "tests/fuzz/FuzzHarness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// SDL2_image (2.6) keeps the picture its SVG reader made when that reader works out no size
// for it (a malformed root the engine read a size in): a few bytes per such file, in the
// system's library, out of reach here. Leaks made inside that library alone are let pass,
// which only the full unwinder sees through a library built without frame pointers.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2_image\n"; }
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

namespace {

// The picture's file, in the data folder the test run gives (else the temporary folder).
const std::string& PictureFile() {
    static const std::string file = [] {
        const char* folder = std::getenv("LEXORA_DATA_DIR");
        std::filesystem::path dir = folder && *folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(dir);
        return (dir / ("section-picture-" + std::to_string(getpid()) + ".svg")).string();
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto drawn = Engine::SpriteMetrics::ParseSvgSize(Fuzz::Text(data, size))) {
        Fuzz::Check(std::isfinite(drawn->x) && std::isfinite(drawn->y) && drawn->x > 0 && drawn->y > 0,
                    "a size that reads is finite and positive");
    }
    {
        std::ofstream out(PictureFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    const auto picture = Engine::TextureLibrary::DecodeFile(PictureFile(), &error);
    if (!picture) {
        Fuzz::Check(!error.empty(), "a picture that is not read says why");
        return 0;
    }
    Fuzz::Check(picture->width() > 0 && picture->height() > 0, "a picture is not empty");
    Fuzz::Check(picture->width() <= Engine::TextureLibrary::kLargestSide &&
                    picture->height() <= Engine::TextureLibrary::kLargestSide &&
                    int64_t{picture->width()} * picture->height() <= Engine::TextureLibrary::kMostPixels,
                "a picture is no larger than the largest");
    return 0;
}
