/*
 * Holds RGBA pictures as one tightly packed byte array and moves them to and from PNG through
 * libpng's simplified API. Both readers, from a file and from memory, only open the image and read
 * its header, then hand it to one shared step that checks the size, allocates the buffer and
 * decodes into it. Failures come back as false or nothing, with the reason in the optional error
 * string.
 */
#include "engine/render/PixelBuffer.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace Engine {
namespace {
// Rounds to the nearest step instead of cutting off: 0.5 becomes 127.5 and then 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// Reads the pixels of a PNG whose header has been read into `image`.
std::optional<PixelBuffer> Finish(png_image& image, std::string* error) {
    // Asking for this format makes libpng convert grey, palette or 16-bit files to the four bytes
    // per pixel that the buffer holds.
    image.format = PNG_FORMAT_RGBA;
    // Refuse pictures too large to be a sprite or a frame rather than allocate gigabytes.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        if (error) *error = "bad PNG size";
        // The header read left libpng state attached to the image, which has to be released when
        // the pixels are not going to be read.
        png_image_free(&image);
        return std::nullopt;
    }
    PixelBuffer out(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
        if (error) *error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}
}  // namespace

Rgba8 Rgba8::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
Color Rgba8::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// A negative side counts as zero. The sides are declared before the pixel array and so are set
// first, which lets its size use the clamped values, multiplied as size_t so that large pictures
// do not overflow int.
PixelBuffer::PixelBuffer(int width, int height, Rgba8 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    Fill(fill);
}

Rgba8 PixelBuffer::At(int x, int y) const {
    // Outside the picture the answer is transparent black, so callers may sample past the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void PixelBuffer::Set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void PixelBuffer::Fill(Rgba8 c) {
    // A pixel at a time as one 32-bit word (the compiler makes wide stores of it).
    const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    uint32_t word;
    // Copying the bytes, not shifting them together, keeps the order r, g, b, a in memory on any
    // byte order.
    std::memcpy(&word, bytes, sizeof word);
    uint8_t* p = pixels_.data();
    const size_t count = pixels_.size() / 4;
    for (size_t i = 0; i < count; ++i) std::memcpy(p + i * 4, &word, sizeof word);
}

namespace Png {

bool Save(const PixelBuffer& pixels, const std::string& path, std::string* error, PngCompression compression) {
    if (pixels.empty()) {
        if (error) *error = "empty picture";
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A failure to make the folder is not reported here; it surfaces as the write below failing. A
    // bare file name has no parent and skips this.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width());
    image.height = static_cast<png_uint_32>(pixels.height());
    image.format = PNG_FORMAT_RGBA;
    if (compression == PngCompression::Fast) image.flags |= PNG_IMAGE_FLAG_FAST;
    // The row stride of 0 tells libpng that the rows follow each other without padding, as they do
    // in this buffer.
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) {
        if (error) *error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

std::optional<PixelBuffer> Load(const std::string& path, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        if (error) *error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return Finish(image, error);
}

std::optional<PixelBuffer> Decode(const std::vector<uint8_t>& bytes, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Empty input is tested first, so libpng is not called for it and the error text below is
    // chosen by the same test.
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        if (error) *error = bytes.empty() ? "no data" : image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return Finish(image, error);
}

}  // namespace Png
}  // namespace Engine
