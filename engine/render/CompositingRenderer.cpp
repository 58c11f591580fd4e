#include "engine/render/CompositingRenderer.h"

#include "engine/async/WorkerPool.h"

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

// Damage is kept in tiles of this many pixels a side, and bands are this many rows high.
constexpr int kTile = 32;
// How far ahead in the last frame's draws a draw of this frame is looked for: a draw added or
// taken away shifts the rest, and a search this long finds them again.
constexpr size_t kLookAhead = 64;
// All kept resamples together stay under this many bytes (a 1536x2048 background is 12.6 MB).
constexpr size_t kResampleBudget = 64u << 20;
// Changes of fewer pixels than this are drawn on the calling thread alone.
constexpr long long kSmallChange = 64 * 1024;
// Copying the kept picture under a part of the frame costs about this much of drawing a layer
// over it.
constexpr double kCopyCost = 0.25;

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = Mix(h, word);
    }
    for (; i < size; ++i) h = Mix(h, p[i]);
    return h;
}

void CopyRect(const Raster::Target& from, const Raster::Target& to, const Raster::Bounds& r) {
    const size_t count = static_cast<size_t>(r.x1 - r.x0), at = static_cast<size_t>(r.x0) * 4;
    for (int y = r.y0; y < r.y1; ++y) Raster::CopyPixels(to.Row(y) + at, from.Row(y) + at, count);
}

void FillRect(const Raster::Target& frame, const Raster::Bounds& r, Rgba8 c) {
    const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    for (int y = r.y0; y < r.y1; ++y) {
        uint8_t* p = frame.Row(y) + static_cast<size_t>(r.x0) * 4;
        for (int x = r.x0; x < r.x1; ++x, p += 4) std::memcpy(p, bytes, 4);
    }
}

}  // namespace

// A picture's samples made ahead on a worker thread: whoever takes it up first samples it (the
// worker, or the frame that draws the picture before any worker started on it).
struct CompositingRenderer::Prepared {
    enum class State { Queued, Sampling, Done, Dropped };
    std::mutex mutex;
    std::condition_variable done;
    State state = State::Queued;
    uint64_t key = 0;
    uint64_t madeAt = 0;  // the renderer's frame number
    TexturePtr texture;
    Raster::Resample resample;

    // Not wanted any more: a worker that has not started on it leaves it.
    void Drop() {
        std::lock_guard lock(mutex);
        if (state == State::Queued) state = State::Dropped;
    }
};

int CompositingRenderer::DefaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 8u));
}

CompositingRenderer::CompositingRenderer(int threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

void CompositingRenderer::DrawInto(Sink sink) {
    sink_ = std::move(sink);
    if (sink_) frame_ = PixelBuffer();
    previousValid_ = false;
}

void CompositingRenderer::DropUnder() {
    under_.reset();
    underWidth_ = underHeight_ = 0;
    underCount_ = 0;
    underDamage_.clear();
    underBuild_ = false;
    missed_ = 0;
}

CompositingRenderer::~CompositingRenderer() {
    // Samples still waiting for a worker are not made; those under way are let go there.
    for (const std::shared_ptr<Prepared>& p : prepared_) p->Drop();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void CompositingRenderer::BeginFrame(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    if (under_ && (underWidth_ != width_ || underHeight_ != height_)) DropUnder();
    ++frameNumber_;
    // Samples made ahead for a picture no frame drew in a while are let go with its picture.
    std::erase_if(prepared_, [this](const std::shared_ptr<Prepared>& p) {
        if (frameNumber_ - p->madeAt <= kPreparedFrames) return false;
        p->Drop();
        return true;
    });
    current_.commands.clear();
    current_.vertices.clear();
    current_.indices.clear();
    current_.width = width_;
    current_.height = height_;
    stats_ = {};
}

void CompositingRenderer::Clear(Color color) {
    Command c;
    c.clear = true;
    c.color = color;
    c.clip = c.bounds = c.opaque = {0, 0, width_, height_};
    const Rgba8 bytes = Rgba8::From(color);
    c.hash = HashBytes(1, &bytes, sizeof bytes);
    current_.commands.push_back(c);
}

void CompositingRenderer::DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                                        std::span<const uint32_t> indices, const std::optional<ScreenRect>& clip) {
    if (width_ == 0 || height_ == 0 || indices.size() < 3) return;
    Command c;
    c.clip = Raster::ClipBounds(clip, width_, height_);
    c.bounds = Raster::DrawnBounds(texture, vertices, indices, width_, height_).Intersect(c.clip);
    if (c.bounds.Empty()) return;
    if (texture && texture->pixels().empty()) texture = nullptr;
    c.texture = texture;
    c.textureId = texture ? texture->id() : 0;
    c.firstVertex = static_cast<uint32_t>(current_.vertices.size());
    c.vertexCount = static_cast<uint32_t>(vertices.size());
    c.firstIndex = static_cast<uint32_t>(current_.indices.size());
    c.indexCount = static_cast<uint32_t>(indices.size());
    current_.vertices.insert(current_.vertices.end(), vertices.begin(), vertices.end());
    current_.indices.insert(current_.indices.end(), indices.begin(), indices.end());
    // Small draws hide too little to be worth the look.
    if (c.bounds.Area() >= kTile * kTile)
        c.opaque = Raster::OpaqueBounds(texture, vertices, indices, width_, height_).Intersect(c.bounds);
    uint64_t h = Mix(2, c.textureId);
    h = HashBytes(h, &c.clip, sizeof c.clip);
    h = HashBytes(h, vertices.data(), vertices.size_bytes());
    c.hash = HashBytes(h, indices.data(), indices.size_bytes());
    current_.commands.push_back(c);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(indices.size() / 3);
}

bool CompositingRenderer::Same(const Command& a, const Recording& ra, const Command& b, const Recording& rb) const {
    if (a.hash != b.hash || a.clear != b.clear || a.textureId != b.textureId || !(a.clip == b.clip) ||
        a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
        return false;
    if (a.clear) return Rgba8::From(a.color) == Rgba8::From(b.color);
    return std::memcmp(ra.vertices.data() + a.firstVertex, rb.vertices.data() + b.firstVertex,
                       a.vertexCount * sizeof(RenderVertex)) == 0 &&
           std::memcmp(ra.indices.data() + a.firstIndex, rb.indices.data() + b.firstIndex,
                       a.indexCount * sizeof(uint32_t)) == 0;
}

// A draw that a later opaque draw hides whole makes no pixel of the frame, whatever it is (the
// home screen's drifting clouds under a screen that covers it): it is neither damage nor sampled.
void CompositingRenderer::MarkHidden() {
    std::vector<const Raster::Bounds*> hiders;
    for (auto c = current_.commands.rbegin(); c != current_.commands.rend(); ++c) {
        const Raster::Bounds& b = c->bounds;
        c->hidden = std::any_of(hiders.begin(), hiders.end(), [&](const Raster::Bounds* o) {
            return o->x0 <= b.x0 && o->y0 <= b.y0 && o->x1 >= b.x1 && o->y1 >= b.y1;
        });
        if (!c->hidden && !c->opaque.Empty()) hiders.push_back(&c->opaque);
    }
}

// Draws of this frame are matched, in order, with the same draws of the last; a pixel that only
// matched draws cover is drawn by the same draws in the same order as it was, so it keeps its
// value. Every other draw's pixels are damage, but for draws hidden in their own frame: a pixel
// under the last opaque draw over it takes its value from that draw on, and that draw and every
// one after it are matched or damage themselves.
//
// The kept picture holds the first draws up to the last one matched with a draw it held last
// frame; the pixels any draw among them changed, hidden or not, are redrawn in it. Where
// to cut the next frames is chosen here too: after the draw that saves the most, the layers
// under it times the frame's changed pixels that they did not change themselves.
void CompositingRenderer::FindDamage() {
    damage_.clear();
    underDamage_.clear();
    underBuild_ = false;
    MarkHidden();
    const Raster::Bounds whole{0, 0, width_, height_};
    if (whole.Empty()) return;
    if (!trackDamage || !previousValid_ || previous_.width != width_ || previous_.height != height_) {
        damage_.push_back(whole);
        DropUnder();
        lastChoice_ = 0;
        return;
    }
    const int tilesX = (width_ + kTile - 1) / kTile, tilesY = (height_ + kTile - 1) / kTile;
    // Tiles the frame redraws (1) and the kept picture redraws (2).
    constexpr uint8_t kFrame = 1, kUnder = 2;
    std::vector<uint8_t> tiles(static_cast<size_t>(tilesX) * static_cast<size_t>(tilesY), 0);
    auto mark = [&](const Raster::Bounds& b, uint8_t what) {
        if (b.Empty()) return;
        for (int ty = b.y0 / kTile; ty <= (b.y1 - 1) / kTile; ++ty)
            for (int tx = b.x0 / kTile; tx <= (b.x1 - 1) / kTile; ++tx)
                tiles[static_cast<size_t>(ty) * static_cast<size_t>(tilesX) + static_cast<size_t>(tx)] |= what;
    };
    const size_t count = current_.commands.size();
    std::vector<uint8_t> matched(previous_.commands.size(), 0), same(count, 0);
    // The pixels the draws before each draw changed (theirs in this frame or the last, each
    // counted on its own), to choose where to cut.
    std::vector<long long> changedBefore(count + 1, 0);
    long long changed = 0;
    const size_t lastHeld = underCount_ > 0 ? underCount_ - 1 : previous_.commands.size();
    size_t heldNow = count;
    size_t next = 0;  // the first of the last frame's draws not yet passed
    for (size_t j = 0; j < count; ++j) {
        const Command& c = current_.commands[j];
        const size_t end = std::min(previous_.commands.size(), next + kLookAhead);
        size_t k = next;
        while (k < end && !Same(previous_.commands[k], previous_, c, current_)) ++k;
        if (k < end) {
            for (size_t gone = next; gone < k; ++gone) changed += previous_.commands[gone].bounds.Area();
            changedBefore[j] = changed;
            matched[k] = 1;
            same[j] = 1;
            next = k + 1;
            // The kept picture now ends at the last draw matched with one it held: where the
            // last it held changed or went, it is redrawn, not dropped.
            if (k <= lastHeld) heldNow = j;
        } else {
            changedBefore[j] = changed;
            changed += c.bounds.Area();
            if (!c.hidden) mark(c.bounds, kFrame);
        }
    }
    changedBefore[count] = changed;
    for (size_t k = 0; k < previous_.commands.size(); ++k)
        if (!matched[k] && !previous_.commands[k].hidden) mark(previous_.commands[k].bounds, kFrame);
    if (underCount_ > 0 && heldNow == count) DropUnder();
    if (underCount_ > 0) {
        // The draws it holds are those up to the last one matched with one it held: the others
        // before it are new or changed, and so are those it held that are not matched.
        for (size_t j = 0; j <= heldNow; ++j)
            if (!same[j]) mark(current_.commands[j].bounds, kUnder);
        for (size_t k = 0; k < underCount_; ++k)
            if (!matched[k]) mark(previous_.commands[k].bounds, kUnder);
        underCount_ = heldNow + 1;
    }
    long long frameArea = 0;
    for (uint8_t t : tiles) frameArea += (t & kFrame) ? kTile * kTile : 0;
    if (frameArea > 0) {
        // Cut after draw j - 1 (one the last frame drew too, with a draw above it and more than the
        // frame's clear under it): it saves drawing the layers under it where the frame changed
        // and they did not, for a copy.
        const double wholeArea = static_cast<double>(whole.Area());
        double layers = 0, best = 0, held = 0, bestLayers = 0;
        size_t choice = 0;
        for (size_t j = 1; j < count; ++j) {
            const Command& c = current_.commands[j - 1];
            if (!c.hidden) layers += c.clear ? 0.1 : static_cast<double>(c.bounds.Area()) / wholeArea;
            if (j < 2 || !same[j - 1]) continue;
            const double saving =
                layers * static_cast<double>(frameArea - changedBefore[j]) - kCopyCost * static_cast<double>(frameArea);
            if (j == underCount_) held = saving;
            if (saving > best) {
                best = saving;
                bestLayers = layers;
                choice = j;
            }
        }
        // What cutting better would have saved, over the frames since the cut was last the best.
        missed_ = choice == underCount_ ? 0 : missed_ + (best - held);
        // Cut anew where two frames in a row chose the same and it saves a good deal more than
        // what is kept (worth drawing those layers whole once), or once the frames that would
        // have saved more elsewhere have missed what drawing those layers whole costs (a wheel
        // turning over a ring that stays, its lights moving the best cut to and fro).
        const bool pays = (choice == lastChoice_ && best > 1.5 * held) || missed_ >= bestLayers * wholeArea;
        if (choice != underCount_ && best >= 0.25 * wholeArea && pays) {
            underCount_ = choice;
            underBuild_ = true;
            missed_ = 0;
        } else if (underCount_ > 0 && held <= 0 && choice == 0 && lastChoice_ == 0) {
            DropUnder();
        }
        lastChoice_ = choice;
    }
    // Runs of marked tiles along each row of tiles, each joined with the rectangle above it when
    // that one spans the same columns.
    auto collect = [&](uint8_t what, std::vector<Raster::Bounds>& out) {
        std::vector<size_t> above, here;
        for (int ty = 0; ty < tilesY; ++ty) {
            here.clear();
            const uint8_t* row = tiles.data() + static_cast<size_t>(ty) * static_cast<size_t>(tilesX);
            for (int tx = 0; tx < tilesX;) {
                if (!(row[tx] & what)) {
                    ++tx;
                    continue;
                }
                int run = tx;
                while (run < tilesX && (row[run] & what)) ++run;
                const Raster::Bounds r =
                    Raster::Bounds{tx * kTile, ty * kTile, run * kTile, (ty + 1) * kTile}.Intersect(whole);
                auto same = std::find_if(above.begin(), above.end(),
                                         [&](size_t i) { return out[i].x0 == r.x0 && out[i].x1 == r.x1; });
                if (same != above.end()) {
                    out[*same].y1 = r.y1;
                    here.push_back(*same);
                } else {
                    here.push_back(out.size());
                    out.push_back(r);
                }
                tx = run;
            }
            std::swap(above, here);
        }
    };
    collect(kFrame, damage_);
    if (underCount_ > 0 && !underBuild_) collect(kUnder, underDamage_);
}

void CompositingRenderer::Prepare(const TexturePtr& texture) {
    if (!texture || texture->pixels().empty() || texture->isPlaceholder() || texture->UniformColor()) return;
    // The largest places first (the background covering the screen), and no more than are kept.
    std::vector<const KeptResample*> places;
    for (const auto& [key, kept] : resamples_) {
        if (kept.larger || kept.textureId == texture->id() || kept.textureWidth != texture->width() ||
            kept.textureHeight != texture->height())
            continue;
        const uint64_t ahead = Mix(kept.geometry, texture->id());
        const bool known = resamples_.contains(ahead) ||
                           std::any_of(prepared_.begin(), prepared_.end(), [&](const auto& p) { return p->key == ahead; });
        if (!known) places.push_back(&kept);
    }
    std::sort(places.begin(), places.end(), [](const KeptResample* a, const KeptResample* b) {
        return a->rect.area.Area() != b->rect.area.Area() ? a->rect.area.Area() > b->rect.area.Area()
                                                          : a->geometry < b->geometry;
    });
    if (places.size() > kPreparedKept) places.resize(kPreparedKept);
    // Smallest first, so that the largest is the last a later one would let go.
    for (auto at = places.rbegin(); at != places.rend(); ++at) {
        const KeptResample& kept = **at;
        const uint64_t ahead = Mix(kept.geometry, texture->id());
        auto job = std::make_shared<Prepared>();
        job->key = ahead;
        job->madeAt = frameNumber_;
        job->texture = texture;
        job->resample = Raster::MakeResample(kept.rect, kept.movable ? std::optional(kept.rect.whole) : std::nullopt);
        prepared_.push_back(job);
        if (prepared_.size() > kPreparedKept) {
            prepared_.front()->Drop();
            prepared_.erase(prepared_.begin());
        }
        WorkerPool::Shared().Enqueue([job] {
            {
                std::lock_guard lock(job->mutex);
                if (job->state != Prepared::State::Queued) return;
                job->state = Prepared::State::Sampling;
            }
            Raster::SampleAll(job->resample, job->texture.get());
            {
                std::lock_guard lock(job->mutex);
                job->state = Prepared::State::Done;
            }
            job->done.notify_all();
        });
    }
}

std::optional<Raster::Resample> CompositingRenderer::TakePrepared(uint64_t key) {
    auto found = std::find_if(prepared_.begin(), prepared_.end(), [&](const auto& p) { return p->key == key; });
    if (found == prepared_.end()) return std::nullopt;
    std::shared_ptr<Prepared> job = *found;
    prepared_.erase(found);
    std::unique_lock lock(job->mutex);
    if (job->state == Prepared::State::Queued) {
        // No worker has started on it: sampled here, and the worker leaves it.
        job->state = Prepared::State::Dropped;
        lock.unlock();
        Raster::SampleAll(job->resample, job->texture.get());
        return std::move(job->resample);
    }
    job->done.wait(lock, [&] { return job->state == Prepared::State::Done; });
    return std::move(job->resample);
}

size_t CompositingRenderer::KeptBytes() const {
    size_t bytes = 0;
    for (const auto& [key, kept] : resamples_) bytes += kept.resample.pixels.byteSize();
    return bytes;
}

long long CompositingRenderer::RedrawnArea(const Command& c) const {
    // A draw the kept picture holds is redrawn only in it (the frame copies it from there); one
    // above it, where the frame changed.
    const bool kept = Index(&c) < underCount_;
    if (kept && underBuild_) return c.bounds.Area();
    long long area = 0;
    for (const Raster::Bounds& r : kept ? underDamage_ : damage_) area += r.Intersect(c.bounds).Area();
    return area;
}

void CompositingRenderer::AttachResamples() {
    size_t bytes = KeptBytes();
    std::vector<uint64_t> shapes;  // the movable pictures' geometries so far
    for (Command& c : current_.commands) {
        if (!c.texture || c.hidden || c.texture->UniformColor()) continue;
        const std::span<const RenderVertex> v(current_.vertices.data() + c.firstVertex, c.vertexCount);
        const std::span<const uint32_t> i(current_.indices.data() + c.firstIndex, c.indexCount);
        if (c.bounds.Area() < Raster::kScaledRectArea || Raster::CopiesTexels(c.texture, v, i, width_, height_)) continue;
        const std::optional<Raster::ScaledRect> rect = Raster::FindScaledRect(v, i, width_, height_);
        if (!rect || !rect->sampled) continue;
        // Samples do not depend on the tint, so a picture fading in or out keeps its samples.
        // Nor, for a picture no larger than the frame, on where it lies: it is sampled whole,
        // in the frame or not, and its samples move with it (a cloud drifting across the sky).
        // Pictures of one size and uvs drawn in one frame are told apart by their order.
        const bool movable = rect->whole.Area() <= static_cast<long long>(width_) * height_;
        uint64_t geometry = Mix(3, static_cast<uint64_t>(width_) << 32 | static_cast<uint32_t>(height_));
        if (movable) {
            const float size[2] = {rect->right - rect->left, rect->bottom - rect->top};
            geometry = HashBytes(Mix(geometry, 4), size, sizeof size);
            for (const RenderVertex& vertex : v) geometry = HashBytes(geometry, &vertex.uv, sizeof vertex.uv);
            const uint64_t shape = geometry;
            geometry = Mix(geometry, static_cast<uint64_t>(std::count(shapes.begin(), shapes.end(), shape)));
            shapes.push_back(shape);
        } else {
            // The samples are those of the rectangle as it lies on the pixels, so draws that
            // differ by less (one picture laid out by two screens, a last bit apart) share them.
            const float corners[4] = {rect->left, rect->top, rect->right, rect->bottom};
            const Vector2 uvs[3] = {rect->uvTopLeft, rect->uvTopRight, rect->uvBottomLeft};
            geometry = HashBytes(geometry, corners, sizeof corners);
            geometry = HashBytes(geometry, uvs, sizeof uvs);
        }
        const uint64_t key = Mix(geometry, c.textureId);
        auto it = resamples_.find(key);
        const size_t need = static_cast<size_t>(movable ? rect->whole.Area() : rect->area.Area()) * 4;
        // Samples are kept for a picture drawn no larger than it is (a background shrunk to a
        // phone's screen, a glyph): they cost no more than the picture. One drawn larger (a
        // background stretched over a tablet's screen, a small round blown up into the wheel's
        // rim) would keep more bytes than it holds, up to a whole frame's, and is sampled
        // afresh wherever it is redrawn: a few times what blending kept samples costs (RasterBench),
        // paid only where it is redrawn and spread over the band threads. While most of it is
        // redrawn frame after frame (its tint changing as a popup's panel fades in, a veil under
        // it fading), it keeps its samples from the second such frame on, and lets them go on
        // the first frame that redraws less of it.
        if (need > c.texture->pixels().byteSize()) {
            if (it != resamples_.end() && it->second.lastFrame == frameNumber_) {
                // The same picture in the same place again in this frame: as the first is drawn.
                if (!it->second.resample.pixels.empty()) c.resample = &it->second.resample;
                continue;
            }
            const bool mostly = 2 * RedrawnArea(c) >= c.bounds.Area();
            if (!mostly || it == resamples_.end() || it->second.largeRedraw + 1 != frameNumber_) {
                KeptResample seen{Raster::Resample{}, frameNumber_, geometry, *rect, movable, c.textureId,
                                  c.texture->width(), c.texture->height(), true, mostly ? frameNumber_ : 0};
                resamples_.insert_or_assign(key, std::move(seen));
                continue;
            }
            it->second.largeRedraw = frameNumber_;
        }
        if (it == resamples_.end()) {
            KeptResample kept{Raster::Resample{}, frameNumber_, geometry, *rect, movable, c.textureId,
                              c.texture->width(), c.texture->height()};
            std::optional<Raster::Resample> ahead = TakePrepared(key);
            if (!ahead || bytes + need > kResampleBudget) {
                // Seen once: drawn directly. A picture that moves or scales every frame would
                // only pay for sampling twice; one that stays for a second frame is kept.
                resamples_.emplace(key, std::move(kept));
                continue;
            }
            // Sampled ahead (a background read before the frame that shows it).
            bytes += need;
            kept.resample = std::move(*ahead);
            if (movable) Raster::MoveResample(kept.resample, *rect);
            c.resample = &resamples_.emplace(key, std::move(kept)).first->second.resample;
            continue;
        }
        KeptResample& kept = it->second;
        kept.lastFrame = frameNumber_;
        kept.rect = *rect;
        if (kept.resample.pixels.empty()) {
            if (bytes + need > kResampleBudget) continue;
            bytes += need;
            kept.resample = Raster::MakeResample(*rect, movable ? std::optional(rect->whole) : std::nullopt);
        } else if (movable) {
            Raster::MoveResample(kept.resample, *rect);
        }
        c.resample = &kept.resample;
    }
}

bool CompositingRenderer::LastFrameDamage(std::vector<ScreenRect>& rects) const {
    rects.clear();
    if (width_ <= 0 || height_ <= 0) return false;
    rects.reserve(damage_.size());
    for (const Raster::Bounds& b : damage_)
        rects.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1 - b.x0),
                         static_cast<float>(b.y1 - b.y0)});
    return true;
}

void CompositingRenderer::DrawPart(const Raster::Target& to, const Raster::Bounds& part,
                                   const std::vector<const Command*>& here, size_t end, const Raster::Target* under) {
    // The part is cut into columns at the edges of the opaque draws over all of its rows; each
    // column is drawn from the last draw that hides it whole.
    auto spansRows = [&](const Command* c) { return Index(c) < end && c->opaque.y0 <= part.y0 && c->opaque.y1 >= part.y1; };
    auto hides = [&](const Command* c, int x0, int x1) { return spansRows(c) && c->opaque.x0 <= x0 && c->opaque.x1 >= x1; };
    std::vector<int> cuts{part.x0, part.x1};
    if (trackDamage)
        for (const Command* c : here)
            if (spansRows(c) && c->opaque.x0 < part.x1 && c->opaque.x1 > part.x0) {
                cuts.push_back(std::clamp(c->opaque.x0, part.x0, part.x1));
                cuts.push_back(std::clamp(c->opaque.x1, part.x0, part.x1));
            }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (size_t k = 0; k + 1 < cuts.size();) {
        auto firstShown = [&](int x0, int x1) {
            size_t i = here.size();
            while (i > 0 && !hides(here[i - 1], x0, x1)) --i;
            return i == 0 ? size_t{0} : i - 1;
        };
        const size_t from = trackDamage ? firstShown(cuts[k], cuts[k + 1]) : 0;
        // Neighbouring columns drawn from the same draw are drawn together.
        size_t last = k + 1;
        while (trackDamage && last + 1 < cuts.size() && firstShown(cuts[last], cuts[last + 1]) == from) ++last;
        const Raster::Bounds column{cuts[k], part.y0, cuts[last], part.y1};
        k = last;
        size_t i = from;
        if (under && (i == 0 || Index(here[i]) < underCount_)) {
            // The draws the kept picture holds are copied from it.
            CopyRect(*under, to, column);
            while (i < here.size() && Index(here[i]) < underCount_) ++i;
        } else if (from == 0) {
            // A frame is what its draws make of transparent black, whatever was there before.
            FillRect(to, column, Rgba8{});
        }
        for (; i < here.size() && Index(here[i]) < end; ++i) {
            const Command* c = here[i];
            const Raster::Bounds r = column.Intersect(c->bounds);
            if (r.Empty()) continue;
            if (c->clear) {
                FillRect(to, r, Rgba8::From(c->color));
                continue;
            }
            Raster::Draw(to, r, c->texture, {current_.vertices.data() + c->firstVertex, c->vertexCount},
                         {current_.indices.data() + c->firstIndex, c->indexCount}, c->resample);
        }
    }
}

void CompositingRenderer::DrawBand(const Raster::Bounds& band) {
    // Drawn for a sink, a band is drawn in a picture of its own rows, one per thread.
    thread_local PixelBuffer bandPixels;
    Raster::Target target;
    if (sink_) {
        if (bandPixels.width() != width_ || bandPixels.height() < band.y1 - band.y0)
            bandPixels = PixelBuffer(width_, std::max(kTile, band.y1 - band.y0));
        target = Raster::Target::Band(bandPixels, band.y0, height_);
    } else {
        target = Raster::Target::Of(frame_);
    }
    std::vector<const Command*> here;
    for (const Command& c : current_.commands)
        if (!c.bounds.Intersect(band).Empty()) here.push_back(&c);
    const Raster::Target under{under_.get(), underWidth_, underHeight_, 0, underHeight_, static_cast<size_t>(underWidth_) * 4};
    if (underCount_ > 0) {
        // The kept picture first, where its draws changed (or whole), as the frame copies it.
        if (underBuild_) {
            DrawPart(under, band, here, underCount_, nullptr);
        } else {
            for (const Raster::Bounds& rect : underDamage_)
                if (const Raster::Bounds part = rect.Intersect(band); !part.Empty())
                    DrawPart(under, part, here, underCount_, nullptr);
        }
    }
    for (const Raster::Bounds& rect : damage_) {
        const Raster::Bounds part = rect.Intersect(band);
        if (part.Empty()) continue;
        DrawPart(target, part, here, current_.commands.size(), underCount_ > 0 ? &under : nullptr);
        if (sink_) sink_(target, part);
    }
}

void CompositingRenderer::RunBands(const std::vector<Raster::Bounds>& bands) {
    if (workers_.empty() || bands.size() < 2) {
        for (const Raster::Bounds& b : bands) DrawBand(b);
        return;
    }
    std::unique_lock lock(mutex_);
    bands_ = &bands;
    nextBand_ = 0;
    bandsDone_ = 0;
    ++generation_;
    // As many helpers as there are bands beyond the caller's first: a small change (a label, a
    // button's pulse) wakes one thread or none, a whole frame all of them.
    const size_t helpers = std::min(workers_.size(), bands.size() - 1);
    for (size_t i = 0; i < helpers; ++i) wake_.notify_one();
    while (nextBand_ < bands.size()) {
        const Raster::Bounds band = bands[nextBand_++];
        lock.unlock();
        DrawBand(band);
        lock.lock();
        ++bandsDone_;
    }
    done_.wait(lock, [&] { return bandsDone_ == bands.size(); });
    bands_ = nullptr;
}

void CompositingRenderer::WorkerLoop() {
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        while (bands_ && nextBand_ < bands_->size()) {
            const Raster::Bounds band = (*bands_)[nextBand_++];
            lock.unlock();
            DrawBand(band);
            lock.lock();
            if (++bandsDone_ == bands_->size()) done_.notify_all();
        }
    }
}

void CompositingRenderer::EndFrame() {
    presentSeconds_ = 0;  // all of it is drawing: nothing is shown
    if (width_ == 0 || height_ == 0) return;
    if (!sink_ && (frame_.width() != width_ || frame_.height() != height_)) {
        frame_ = PixelBuffer(width_, height_);
        previousValid_ = false;
    }
    FindDamage();
    if (underBuild_ && (!under_ || underWidth_ != width_ || underHeight_ != height_)) {
        under_ = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
        underWidth_ = width_;
        underHeight_ = height_;
    }
    if (!damage_.empty() || underBuild_ || !underDamage_.empty()) {
        AttachResamples();
        std::vector<Raster::Bounds> bands;
        Raster::Bounds covered;
        long long area = 0;
        for (const std::vector<Raster::Bounds>* rects : {&damage_, &underDamage_})
            for (const Raster::Bounds& r : *rects) {
                covered = covered.Union(r);
                area += r.Area();
            }
        if (underBuild_) {
            covered = {0, 0, width_, height_};
            area += covered.Area();
        }
        for (int y = covered.y0; y < covered.y1; y += kTile) bands.push_back({0, y, width_, std::min(y + kTile, covered.y1)});
        // A small change (a button sliding in, a label ticking) is drawn here: waking helpers
        // for it costs more than it saves.
        if (area < kSmallChange) {
            for (const Raster::Bounds& b : bands) DrawBand(b);
        } else {
            RunBands(bands);
        }
        underBuild_ = false;
        std::erase_if(resamples_, [this](const auto& kept) { return kept.second.lastFrame != frameNumber_; });
    }
    std::swap(previous_, current_);
    previousValid_ = true;
}

}  // namespace Engine
