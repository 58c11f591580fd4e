/*
 * Finds the pixel size of a sprite without decoding the picture. A lookup goes through the cache,
 * then an optional provider, then the header of a PNG or the root element of an SVG file, and the
 * outcome is cached even when no size was found. The shared state is guarded by a mutex that is
 * not held while the provider runs or files are read.
 */
#include "engine/world2d/SpriteMetrics.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Strings.h"

#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <sstream>

namespace Engine {
namespace {

struct MetricsState {
    std::mutex mutex;
    SpriteMetrics::Provider provider;
    // An entry without a value means the size was looked for and not found, which spares another
    // file read and warning.
    std::map<std::string, std::optional<Vector2>, std::less<>> cache;
};

MetricsState& S() {
    static MetricsState s;
    return s;
}

// A length in an SVG attribute: a finite number with an optional "px" (other units are not
// sized; "inf" is no length).
std::optional<float> ParseLength(std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    float f = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    // Written as !(f > 0) so that NaN is refused along with zero and negative numbers. from_chars
    // accepts "inf", hence the finite test.
    if (ec != std::errc() || !(f > 0) || !std::isfinite(f)) return std::nullopt;
    // What follows the number: "24px" leaves "px" and passes, while "50%" leaves "%" and is
    // refused.
    std::string_view unit(end, static_cast<size_t>(v.data() + v.size() - end));
    while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return f;
}

// The value of an attribute of the root <svg> element.
std::optional<std::string_view> Attribute(std::string_view element, std::string_view name) {
    size_t pos = 0;
    while ((pos = element.find(name, pos)) != std::string_view::npos) {
        // The name must start the element or follow white space, so a search for "width" passes
        // over "stroke-width".
        bool boundary = pos == 0 || element[pos - 1] == ' ' || element[pos - 1] == '\n' || element[pos - 1] == '\t' ||
                        element[pos - 1] == '\r';
        size_t eq = pos + name.size();
        while (eq < element.size() && element[eq] == ' ') ++eq;
        if (boundary && eq < element.size() && element[eq] == '=') {
            size_t q = eq + 1;
            while (q < element.size() && element[q] == ' ') ++q;
            if (q < element.size() && (element[q] == '"' || element[q] == '\'')) {
                // The value ends at the same kind of quote that opened it, so the other kind may
                // occur inside.
                size_t close = element.find(element[q], q + 1);
                if (close == std::string_view::npos) return std::nullopt;
                return element.substr(q + 1, close - q - 1);
            }
        }
        pos += name.size();
    }
    return std::nullopt;
}

}  // namespace

void SpriteMetrics::SetProvider(Provider provider) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.provider = std::move(provider);
    // Sizes found by the earlier provider may no longer hold. Registered sizes are dropped too, so
    // register them after setting the provider.
    s.cache.clear();
}

void SpriteMetrics::Register(std::string sprite, Vector2 pixels) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.cache[std::move(sprite)] = pixels;
}

void SpriteMetrics::Clear() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
    s.provider = nullptr;
}

std::optional<Vector2> SpriteMetrics::PixelSize(std::string_view sprite) {
    auto& s = S();
    Provider provider;
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.cache.find(sprite); it != s.cache.end()) return it->second;
        // Copied under the lock and called after its release, so a provider may itself call into
        // this class without deadlocking on the mutex.
        provider = s.provider;
    }
    std::optional<Vector2> size;
    if (provider) size = provider(sprite);
    if (!size) {
        std::string path = Resources::Locate(sprite, {".png", ".svg"});
        if (path.empty()) {
            Log::WarningF("Sprite '{}' not found; drawn at one unit", sprite);
        } else if (auto bytes = Strings::ReadFile(path)) {
            // The length test keeps the subtraction from wrapping on a path shorter than four
            // characters.
            bool svg = path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
            size = svg ? ParseSvgSize(*bytes) : ParsePngSize(*bytes);
            if (!size) Log::WarningF("Sprite '{}' has no readable size; drawn at one unit", sprite);
        }
    }
    std::lock_guard lock(s.mutex);
    s.cache[std::string(sprite)] = size;
    return size;
}

std::optional<Vector2> SpriteMetrics::ParsePngSize(std::string_view bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover what is read: 8 of signature, 4 of chunk length, 4 of chunk type, then 4 each
    // for width and height.
    if (bytes.size() < 24) return std::nullopt;
    for (size_t i = 0; i < 8; ++i) {
        // Without the cast, 0x89 would be negative where char is signed and would never match.
        if (static_cast<unsigned char>(bytes[i]) != kSignature[i]) return std::nullopt;
    }
    if (bytes.substr(12, 4) != "IHDR") return std::nullopt;
    // PNG numbers have the highest byte first: the bytes 00 00 01 40 build up to 0x140, which is
    // 320.
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    uint32_t w = be32(16), h = be32(20);
    // Up to 2^24 a float holds every whole number exactly, so the conversion below loses nothing.
    if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24)) return std::nullopt;
    return Vector2{static_cast<float>(w), static_cast<float>(h)};
}

std::optional<Vector2> SpriteMetrics::ParseSvgSize(std::string_view text) {
    size_t start = text.find("<svg");
    if (start == std::string_view::npos) return std::nullopt;
    size_t end = text.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    // Skips the four characters of the tag itself, so the text starts at the white space before
    // the first attribute.
    std::string_view element = text.substr(start + 4, end - start - 4);
    auto w = Attribute(element, "width");
    auto h = Attribute(element, "height");
    // Both lengths must be usable. With a width of "100%" the pair is ignored and the viewBox
    // decides.
    if (w && h) {
        auto fw = ParseLength(*w), fh = ParseLength(*h);
        if (fw && fh) return Vector2{*fw, *fh};
    }
    if (auto box = Attribute(element, "viewBox")) {
        std::string s(*box);
        // Commas and spaces both separate viewBox numbers; the stream skips only white space.
        // "0,0,64,32" becomes 64 by 32, and the two origin numbers are read only to get past them.
        for (char& c : s) {
            if (c == ',') c = ' ';
        }
        std::istringstream in(s);
        float x = 0, y = 0, bw = 0, bh = 0;
        if (in >> x >> y >> bw >> bh && bw > 0 && bh > 0) return Vector2{bw, bh};
    }
    return std::nullopt;
}

}  // namespace Engine
