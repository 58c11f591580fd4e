/*
 * Plays a skeleton's animation state on a chosen clock and draws its current skin as a single
 * quad. Setup happens once, at whichever comes first of Awake, an Update or a non-const accessor,
 * provided a data name is set. The const drawing methods never trigger setup; they use what the
 * player holds and draw nothing while the skin has no picture.
 */
#include "engine/world2d/SkeletonAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world2d/SpriteMetrics.h"
#include "engine/world2d/SpriteRenderer.h"

namespace Engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Taken without a check: if the data has no skin of this name, the sprite lookup returns an
    // empty path.
    if (data_) skin_ = data_->defaultSkin;
}

bool Skeleton::SetSkin(std::string_view skin) {
    if (!data_ || data_->skins.find(skin) == data_->skins.end()) {
        Log::ErrorF("Skin '{}' not found in skeleton data '{}'", skin, data_ ? data_->name : std::string("(none)"));
        return false;
    }
    skin_ = std::string(skin);
    return true;
}

std::string Skeleton::SkinSprite() const { return data_ ? data_->SkinSprite(skin_) : std::string(); }

void SkeletonPlayer::Initialize(const std::string& dataName, const std::string& startingAnimation, bool loop) {
    // Set even when the data is not found below, so a failed name is not looked up again on every
    // frame.
    initialised = true;
    state.ClearTracks();
    std::shared_ptr<const SkeletonData> data;
    if (!dataName.empty()) data = SkeletonDataRegistry::Find(dataName);
    state.SetData(data);
    state.TimeScale = 1;
    // The skeleton is replaced as a whole, so the tint is carried over by hand. The mirror scales
    // go back to 1.
    Color tint = skeleton.color;
    skeleton = Skeleton(data);
    skeleton.color = tint;
    if (data && !startingAnimation.empty()) state.SetAnimation(0, startingAnimation, loop);
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (player_.initialised && !overwrite) return;
    player_.Initialize(skeletonDataName, animationName, loop);
}

void SkeletonAnimation::EnsureInitialised() {
    // With an empty name the component stays uninitialised, so a name assigned later is picked up
    // by the next update or accessor.
    if (!player_.initialised && !skeletonDataName.empty()) Initialize(false);
}

Engine::AnimationState& SkeletonAnimation::AnimationState() {
    EnsureInitialised();
    return player_.state;
}

Skeleton& SkeletonAnimation::skeleton() {
    EnsureInitialised();
    return player_.skeleton;
}

void SkeletonAnimation::Awake() { EnsureInitialised(); }

void SkeletonAnimation::Update() {
    EnsureInitialised();
    if (!player_.initialised) return;
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    player_.Advance(dt * timeScale);
}

// An explicit size in the data wins. Otherwise a picture of 320 by 110 pixels at 100 pixels per
// unit gives 3.2 by 1.1. A picture of unknown size is drawn at 1 by 1.
Vector2 SkeletonAnimation::DrawSize() const {
    const auto& data = player_.skeleton.Data();
    if (data && data->size) return *data->size;
    std::string sprite = player_.skeleton.SkinSprite();
    if (sprite.empty()) return {0, 0};
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : SpriteMetrics::kDefaultPixelsPerUnit;
    if (auto px = SpriteMetrics::PixelSize(sprite)) return *px / ppu;
    return {1, 1};
}

std::array<Vector3, 4> SkeletonAnimation::WorldCorners() const {
    Vector2 s = DrawSize();
    // The sign of the scale is passed as a flip flag and only its magnitude sizes the quad.
    return WorldQuadCorners(*transform(), {s.x * std::fabs(player_.skeleton.scaleX), s.y * std::fabs(player_.skeleton.scaleY)},
                            {0.5f, 0.5f}, player_.skeleton.scaleX < 0, player_.skeleton.scaleY < 0);
}

void SkeletonAnimation::BuildMesh(Mesh2D& out) const {
    std::string sprite = player_.skeleton.SkinSprite();
    if (sprite.empty()) return;
    bool fx = player_.skeleton.scaleX < 0, fy = player_.skeleton.scaleY < 0;
    // Mirroring is done in the texture coordinates: a negative scaleX makes u0 1, so the corners
    // that took u 0 take 1 and the others take 0.
    float u0 = fx ? 1.f : 0.f, v0 = fy ? 1.f : 0.f;
    out.sprite = sprite;
    out.AddQuad(WorldCorners(),
                {Vector2{u0, v0}, Vector2{u0, 1 - v0}, Vector2{1 - u0, 1 - v0}, Vector2{1 - u0, v0}},
                player_.skeleton.color);
}

}  // namespace Engine
