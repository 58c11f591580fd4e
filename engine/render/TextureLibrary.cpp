#include "engine/render/TextureLibrary.h"

#include "engine/async/WorkerPool.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/world2d/SpriteMetrics.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

#include <fmt/format.h>

namespace Engine {
namespace {

// A picture made on a worker, with what drawing it scaled needs worked out there too: the
// premultiplied texels of one with clear or translucent texels.
TexturePtr Made(std::string name, PixelBuffer pixels, TextureFilter filter = TextureFilter::Bilinear) {
    auto texture = std::make_shared<const Texture>(std::move(name), std::move(pixels), filter);
    if (!texture->Opaque()) (void)texture->Premultiplied();
    return texture;
}

constexpr int kPlaceholderSize = 16;
const Rgba8 kPlaceholderFill{176, 176, 176, 255};
const Rgba8 kPlaceholderEdge{128, 128, 128, 255};

std::atomic<uint64_t> g_decodedFiles{0};

// The scale a vector picture shown `scale` times its size is rasterized at: a little larger,
// so that a picture growing by a few pixels (or shown by two screens at nearly one size) keeps
// the one it has.
float RasterScale(float scale) {
    constexpr float kStep = 0.25f;
    return std::ceil(scale / kStep) * kStep;
}

// A picture's first bytes, which tell its kind and its size. The image library takes a file
// for an SVG when "<svg" is in its first kSvgMarkBytes.
constexpr size_t kHeadBytes = 64 * 1024;
constexpr size_t kSvgMarkBytes = 4096;

std::string Head(const std::string& file) {
    std::string head(kHeadBytes, '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

// Whether a picture's first bytes, not a PNG's, hold an SVG as the image library tells one
// (or as a file named .svg holds one).
bool HoldsSvg(const std::string& head, const std::string& file) {
    const size_t mark = head.find("<svg");
    return mark != std::string::npos && (mark < kSvgMarkBytes || file.ends_with(".svg"));
}

bool WithinLargest(double width, double height) {
    return width <= TextureLibrary::kLargestSide && height <= TextureLibrary::kLargestSide &&
           width * height <= static_cast<double>(TextureLibrary::kMostPixels);
}

std::string BeyondLargest(const char* kind) {
    return fmt::format("the {} picture says no size within {} pixels a side and {} in all", kind,
                       TextureLibrary::kLargestSide, TextureLibrary::kMostPixels);
}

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

// One preload, shared by the library and the worker job: whoever takes it up first decodes it
// (the worker, or a Get that needs the picture before any worker started on it); the other
// waits for it or leaves it.
struct TextureLibrary::Preloading {
    enum class State { Queued, Decoding, Done, Dropped };
    std::mutex mutex;
    std::condition_variable done;
    State state = State::Queued;
    std::string file;
    bool held = false;  // kept once it lands (the library's side only)
    // The scales vector pictures are shown at, by their size (the library's, at the start).
    std::map<std::pair<int, int>, float> shownScales;
    int screenWidth = 0, screenHeight = 0;
    bool coversScreen = true;  // with no scale shown lately, rasterized as a background would be
    // Set by the decoding side before Done; read by the library after.
    TexturePtr texture;
    TexturePtr scaled;
    std::string error;
};

TextureLibrary::TextureLibrary()
    : placeholder_(std::make_shared<Texture>("placeholder", MakePlaceholder(), TextureFilter::Nearest, true)) {}

TextureLibrary::~TextureLibrary() {
    // A decode under way finishes on its worker and is let go there; a queued one is skipped.
    for (auto& [sprite, job] : pending_) Drop(*job);
}

uint64_t TextureLibrary::DecodedFiles() { return g_decodedFiles.load(); }

std::optional<PixelBuffer> TextureLibrary::DecodeFile(const std::string& file, std::string* error, float scale,
                                                      bool* vector) {
    InitImageCodecsOnce();
    ++g_decodedFiles;
    // Only the game's two formats, whose size is read before any pixel is made: a file that
    // says a huge picture (or, for another format, could say one unread) is no allocation of
    // gigabytes.
    const std::string head = Head(file);
    const std::optional<Vector2> pngSize = SpriteMetrics::ParsePngSize(head);
    const bool svg = !pngSize && HoldsSvg(head, file);
    const std::optional<Vector2> svgSize = svg ? SpriteMetrics::ParseSvgSize(head) : std::nullopt;
    if (!pngSize && !svg) {
        if (error) *error = "not a PNG or SVG picture";
        return std::nullopt;
    }
    const double width = std::ceil(pngSize ? pngSize->x : svgSize ? svgSize->x : 0);
    const double height = std::ceil(pngSize ? pngSize->y : svgSize ? svgSize->y : 0);
    if (!(width > 0 && height > 0 && WithinLargest(width, height))) {
        if (error) *error = BeyondLargest(svg ? "SVG" : "PNG");
        return std::nullopt;
    }
    if (vector) *vector = svg;
    SDL_Surface* loaded = nullptr;
    if (svg) {
        // Larger when asked, at most as large as the largest picture.
        const double most = std::min({static_cast<double>(kLargestSide) / width, static_cast<double>(kLargestSide) / height,
                                      std::sqrt(static_cast<double>(kMostPixels) / (width * height))});
        const double k = std::clamp(static_cast<double>(scale), 1e-3, std::max(1.0, most));
        const int w = std::max(1, static_cast<int>(std::floor(width * k))), h = std::max(1, static_cast<int>(std::floor(height * k)));
        // Scaled to fit the size the file says, so that no size the reader works out otherwise
        // (another unit, the shapes' bounds) makes a larger picture. The SVG reader keeps no
        // state, so worker threads read SVGs side by side (the section backgrounds).
        if (SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb")) {
            loaded = IMG_LoadSizedSVG_RW(source, w, h);
            SDL_RWclose(source);
        }
    } else {
        // The other readers note in the image library's shared state that they are set up:
        // one at a time.
        static std::mutex codecs;
        std::lock_guard lock(codecs);
        loaded = IMG_Load(file.c_str());
    }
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
        // The first frame to ask takes a picture read ahead out of the bounded ones.
        if (it->second.unasked) {
            it->second.unasked = false;
            Forget(sprite);
        }
        return it->second.texture;
    }
    if (auto it = pending_.find(sprite); it != pending_.end()) {
        std::shared_ptr<Preloading> job = it->second;
        pending_.erase(it);
        Forget(sprite);
        return KeepPreload(std::string(sprite), *job);
    }
    std::string file = Resources::Locate(sprite, {".png", ".svg"});
    TexturePtr texture = Decoded(sprite, file);
    Keep(sprite, texture);
    return texture;
}

namespace {
// Pictures are made larger on a thread of their own, one after another: a large one takes a
// tenth of a second or more, and the shared workers' other tasks (a level being built, a file
// being read) do not wait behind it.
WorkerPool& PictureMaker() {
    static WorkerPool maker(1);
    return maker;
}
}  // namespace

struct TextureLibrary::Entry::Rasterizing {
    float wanted = 1, at = 1;  // the scale shown when it was asked for, and the one it is made at
    std::atomic<bool> done{false};
    std::mutex mutex;
    std::condition_variable made;
    // Set on the worker before `done`.
    TexturePtr texture;
    std::string error;
    bool vector = false;
};

bool TextureLibrary::Rasterizing() const {
    return std::any_of(textures_.begin(), textures_.end(), [](const auto& t) { return t.second.rasterizing != nullptr; });
}

void TextureLibrary::WaitRasterized() const {
    for (const auto& [sprite, e] : textures_) {
        if (!e.rasterizing) continue;
        Entry::Rasterizing& job = *e.rasterizing;
        std::unique_lock lock(job.mutex);
        job.made.wait(lock, [&] { return job.done.load(std::memory_order_acquire); });
    }
}

TexturePtr TextureLibrary::Nearest(const Entry& e, float scale) {
    TexturePtr best = e.texture;
    float off = std::fabs(std::log(scale));
    for (const Entry::Scaled& kept : e.scaled)
        if (const float d = std::fabs(std::log(scale / kept.scale)); d < off) {
            off = d;
            best = kept.texture;
        }
    return best;
}

TexturePtr TextureLibrary::Get(std::string_view sprite, Vector2 shown) {
    TexturePtr texture = Get(sprite);
    if (texture->isPlaceholder() || texture->UniformColor() || !(shown.x > 0 && shown.y > 0)) return texture;
    const float scale = std::max(shown.x / static_cast<float>(texture->width()), shown.y / static_cast<float>(texture->height()));
    if (!(scale > kRedrawnAbove) || !std::isfinite(scale)) return texture;
    auto it = textures_.find(sprite);
    if (it == textures_.end() || it->second.registered) return texture;
    Entry& e = it->second;
    auto fits = [&](float kept) { return kept >= scale && kept <= scale * kSizeSlack; };
    for (Entry::Scaled& kept : e.scaled)
        if (fits(kept.scale)) {
            kept.lastUse = frame_;
            return kept.texture;
        }
    if (e.vector == false) return texture;
    if (e.rasterizing) {
        if (!e.rasterizing->done.load(std::memory_order_acquire)) return Nearest(e, scale);
        const std::shared_ptr<Entry::Rasterizing> job = std::move(e.rasterizing);
        e.vector = job->vector;
        if (!job->vector) return texture;
        if (!job->texture) {
            Log::WarningF("Sprite '{}' cannot be drawn larger ({}); it is drawn at its own size", sprite, job->error);
            e.vector = false;
            return texture;
        }
        // A picture that cannot be made as large as it is shown is drawn at the largest it can.
        const float made = static_cast<float>(job->texture->width()) / static_cast<float>(texture->width());
        TexturePtr larger = KeepScaled(e, std::move(job->texture), std::max(made, job->wanted));
        if (fits(std::max(made, job->wanted))) return larger;
    }
    const std::string file = Resources::Locate(sprite, {".png", ".svg"});
    if (file.empty()) return texture;
    if (!e.vector) {
        // Told by the file's first bytes: a PNG is not decoded again to learn it has one size.
        const std::string head = Head(file);
        e.vector = !SpriteMetrics::ParsePngSize(head) && HoldsSvg(head, file);
        if (!*e.vector) return texture;
    }
    // Shown larger again soon after the last was asked for: it is growing, and is made as large
    // as it may be for the size shown, to be used while it grows into it.
    const bool growing = e.rasterizedFor > 0 && scale > e.rasterizedFor && frame_ - e.rasterizedAt <= kGrowingFrames;
    auto job = std::make_shared<Entry::Rasterizing>();
    job->wanted = growing ? scale * kSizeSlack : scale;
    job->at = RasterScale(job->wanted);
    if (growing && job->at > job->wanted) job->at -= 0.25f;
    job->wanted = std::min(job->wanted, job->at);
    e.rasterizing = job;
    e.rasterizedAt = frame_;
    e.rasterizedFor = scale;
    shownScales_[{texture->width(), texture->height()}] = job->at;
    auto make = [job, file, name = std::string(sprite), filter = texture->filter()] {
        if (std::optional<PixelBuffer> pixels = DecodeFile(file, &job->error, job->at, &job->vector))
            job->texture = Made(name, std::move(*pixels), filter);
        {
            std::lock_guard lock(job->mutex);
            job->done.store(true, std::memory_order_release);
        }
        job->made.notify_all();
    };
    if (rasterizeAtOnce) {
        make();
        return Get(sprite, shown);
    }
    PictureMaker().Enqueue(std::move(make));
    return Nearest(e, scale);
}

TexturePtr TextureLibrary::KeepScaled(Entry& e, TexturePtr texture, float scale) {
    if (e.scaled.size() >= kSizesKept) {
        auto least = std::min_element(e.scaled.begin(), e.scaled.end(),
                                      [](const Entry::Scaled& a, const Entry::Scaled& b) { return a.lastUse < b.lastUse; });
        retired_.emplace_back(frame_, std::move(least->texture));
        e.scaled.erase(least);
    }
    e.scaled.push_back({texture, scale, frame_});
    return texture;
}

TexturePtr TextureLibrary::Decoded(std::string_view sprite, const std::string& file) {
    std::string error = "no .png or .svg file";
    std::optional<PixelBuffer> pixels;
    if (!file.empty()) pixels = DecodeFile(file, &error);
    if (pixels) return std::make_shared<Texture>(std::string(sprite), std::move(*pixels));
    return Fallback(sprite, error);
}

TexturePtr TextureLibrary::Fallback(std::string_view sprite, const std::string& error) {
    Log::WarningF("Sprite '{}' cannot be drawn ({}); a placeholder stands in", sprite, error);
    return placeholder_;
}

void TextureLibrary::Keep(std::string_view sprite, TexturePtr texture, bool held) {
    textures_.insert_or_assign(std::string(sprite), Entry{std::move(texture), frame_, false, held});
}

TexturePtr TextureLibrary::KeepPreload(const std::string& sprite, Preloading& job) {
    TexturePtr texture = Take(sprite, job);
    Keep(sprite, texture, job.held);
    if (job.scaled && texture != placeholder_) {
        Entry& e = textures_.find(sprite)->second;
        e.vector = true;
        const float scale = static_cast<float>(job.scaled->width()) / static_cast<float>(texture->width());
        KeepScaled(e, std::move(job.scaled), scale);
    }
    return texture;
}

TexturePtr TextureLibrary::Take(const std::string& sprite, Preloading& job) {
    std::unique_lock lock(job.mutex);
    if (job.state == Preloading::State::Queued) {
        // No worker has started on it: decoded here, and the worker leaves it.
        job.state = Preloading::State::Dropped;
        lock.unlock();
        return Decoded(sprite, job.file);
    }
    job.done.wait(lock, [&] { return job.state == Preloading::State::Done; });
    return job.texture ? job.texture : Fallback(sprite, job.error);
}

void TextureLibrary::Drop(Preloading& job) {
    std::lock_guard lock(job.mutex);
    if (job.state == Preloading::State::Queued) job.state = Preloading::State::Dropped;
}

void TextureLibrary::Forget(std::string_view sprite) {
    auto it = std::find(unasked_.begin(), unasked_.end(), sprite);
    if (it != unasked_.end()) unasked_.erase(it);
    auto ahead = std::find(readAhead_.begin(), readAhead_.end(), sprite);
    if (ahead != readAhead_.end()) readAhead_.erase(ahead);
}

void TextureLibrary::LetGoUnasked(std::deque<std::string>& unasked, size_t kept) {
    while (unasked.size() > kept) {
        const std::string oldest = std::move(unasked.front());
        unasked.pop_front();
        if (auto it = pending_.find(oldest); it != pending_.end()) {
            Drop(*it->second);
            pending_.erase(it);
        } else if (auto found = textures_.find(oldest);
                   found != textures_.end() && !found->second.registered && found->second.texture.use_count() == 1) {
            textures_.erase(found);
        }
    }
}

void TextureLibrary::ReadAhead(const std::vector<std::string>& sprites) {
    for (const std::string& sprite : sprites) {
        if (sprite.empty() || textures_.contains(sprite) || pending_.contains(sprite)) continue;
        std::string file = Resources::Locate(sprite, {".png", ".svg"});
        if (file.empty()) continue;
        Start(sprite, std::move(file), false, false);
        readAhead_.push_back(sprite);
    }
    LetGoUnasked(readAhead_, kReadAheadKept);
}

void TextureLibrary::DecodeAll(const std::vector<std::string>& sprites) {
    struct Reading {
        std::string sprite, file, error;
        std::optional<PixelBuffer> pixels;
    };
    std::vector<Reading> reads;
    for (const std::string& sprite : sprites) {
        if (sprite.empty() || textures_.contains(sprite) || pending_.contains(sprite)) continue;
        if (std::any_of(reads.begin(), reads.end(), [&](const Reading& r) { return r.sprite == sprite; })) continue;
        reads.push_back({sprite, Resources::Locate(sprite, {".png", ".svg"}), "no .png or .svg file", std::nullopt});
    }
    // One picture gains nothing from a helper: Get reads it (and falls back for one with no file).
    const size_t files =
        static_cast<size_t>(std::count_if(reads.begin(), reads.end(), [](const Reading& r) { return !r.file.empty(); }));
    if (files < 2) return;
    std::atomic<size_t> next{0};
    auto read = [&] {
        for (size_t i = next++; i < reads.size(); i = next++)
            if (!reads[i].file.empty()) reads[i].pixels = DecodeFile(reads[i].file, &reads[i].error);
    };
    constexpr size_t kMostHelpers = 7;
    const size_t helpers =
        std::min({files - 1, kMostHelpers, static_cast<size_t>(std::max(1u, std::thread::hardware_concurrency()) - 1)});
    std::vector<std::thread> threads;
    for (size_t i = 0; i < helpers; ++i)
        threads.emplace_back([&] {
            read();
            // What the image library kept for this thread goes with it (see Preload).
            SDL_TLSCleanup();
        });
    read();
    for (std::thread& t : threads) t.join();
    for (Reading& r : reads)
        Keep(r.sprite, r.pixels ? std::make_shared<Texture>(r.sprite, std::move(*r.pixels)) : Fallback(r.sprite, r.error));
}

void TextureLibrary::Preload(std::string_view sprite, bool hold) {
    if (sprite.empty()) return;
    if (auto it = textures_.find(sprite); it != textures_.end()) {
        if (hold) {
            it->second.held = true;
            Forget(sprite);  // a preload that landed unasked is no longer one of the bounded ones
        }
        return;
    }
    if (auto it = pending_.find(sprite); it != pending_.end()) {
        if (hold && !it->second->held) {
            it->second->held = true;
            Forget(sprite);
        }
        return;
    }
    std::string file = Resources::Locate(sprite, {".png", ".svg"});
    if (file.empty()) return;
    Start(sprite, std::move(file), hold, true);
    if (!hold) unasked_.emplace_back(sprite);
    LetGoUnasked(unasked_, kPreloadsKept);
}

void TextureLibrary::Start(std::string_view sprite, std::string file, bool hold, bool coversScreen) {
    auto job = std::make_shared<Preloading>();
    job->file = std::move(file);
    job->held = hold;
    job->shownScales = shownScales_;
    job->screenWidth = screenWidth_;
    job->screenHeight = screenHeight_;
    job->coversScreen = coversScreen;
    std::string name(sprite);
    pending_.emplace(name, job);
    WorkerPool::Shared().Enqueue([job, name] {
        {
            std::lock_guard lock(job->mutex);
            if (job->state != Preloading::State::Queued) return;
            job->state = Preloading::State::Decoding;
        }
        std::string error;
        bool vector = false;
        std::optional<PixelBuffer> pixels = DecodeFile(job->file, &error, 1, &vector);
        // A vector picture is rasterized ahead at the scale a picture of its size was shown at
        // lately, or else at the scale that covers the screen (a background), when that is
        // enlarged enough to be drawn from a larger picture.
        TexturePtr scaled;
        if (pixels && vector) {
            const float w = static_cast<float>(pixels->width()), h = static_cast<float>(pixels->height());
            float scale = job->coversScreen
                              ? RasterScale(std::max(static_cast<float>(job->screenWidth) / w, static_cast<float>(job->screenHeight) / h))
                              : 1.0f;
            if (auto shown = job->shownScales.find({pixels->width(), pixels->height()}); shown != job->shownScales.end())
                scale = shown->second;
            if (scale > kRedrawnAbove)
                if (std::optional<PixelBuffer> large = DecodeFile(job->file, nullptr, scale))
                    scaled = Made(name, std::move(*large));
        }
        // What the image library kept for this thread (its error message) goes with the job:
        // the pool's threads are not the library's own, which it would clean up itself.
        SDL_TLSCleanup();
        TexturePtr texture = pixels ? Made(name, std::move(*pixels)) : nullptr;
        {
            std::lock_guard lock(job->mutex);
            job->texture = std::move(texture);
            job->scaled = std::move(scaled);
            job->error = std::move(error);
            job->state = Preloading::State::Done;
        }
        job->done.notify_all();
    });
}

bool TextureLibrary::Has(std::string_view sprite) { return !Get(sprite)->isPlaceholder(); }

void TextureLibrary::Register(std::string sprite, PixelBuffer pixels) {
    if (auto it = pending_.find(sprite); it != pending_.end()) {
        Drop(*it->second);
        pending_.erase(it);
        Forget(sprite);
    }
    textures_[sprite] = Entry{std::make_shared<Texture>(sprite, std::move(pixels)), frame_, true};
}

void TextureLibrary::NextFrame() {
    // Preloads that are done join the library, counted as asked for now: the let-go below
    // gives a picture no frame draws the same while from here.
    landed_.clear();
    std::erase_if(retired_, [this](const auto& retired) { return frame_ - retired.first >= 2; });
    for (auto it = pending_.begin(); it != pending_.end();) {
        {
            std::lock_guard lock(it->second->mutex);
            if (it->second->state != Preloading::State::Done) {
                ++it;
                continue;
            }
        }
        std::shared_ptr<Preloading> job = it->second;
        const std::string name = it->first;
        it = pending_.erase(it);
        TexturePtr texture = KeepPreload(name, *job);
        if (texture == placeholder_) {
            Forget(name);
        } else {
            landed_.push_back(texture);
            textures_.find(name)->second.unasked = !job->held;
        }
    }
    constexpr uint64_t kLookEvery = 60;
    if (++frame_ % kLookEvery != 0) return;
    for (auto& [sprite, e] : textures_)
        std::erase_if(e.scaled, [this](const Entry::Scaled& kept) {
            return kept.texture.use_count() == 1 && frame_ - kept.lastUse > kUnusedFrames;
        });
    std::erase_if(textures_, [this](const auto& item) {
        const Entry& e = item.second;
        const bool unused = !e.registered && !e.held && e.texture.use_count() == 1 &&
                            e.texture->pixels().byteSize() >= kLargeBytes && frame_ - e.lastUse > kUnusedFrames;
        if (unused) Forget(item.first);
        return unused;
    });
}

}  // namespace Engine
