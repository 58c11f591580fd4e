#pragma once
// A skeletally animated object in the 2D world, kept as state: its animation state (tracks,
// queues, Complete events on the game clock) and its skin, drawn as the skin's picture. The
// praise ribbon, the season decorations and the reward eggs are these.

#include "engine/world2d/AnimationState.h"
#include "engine/world2d/Renderer.h"

#include <array>
#include <memory>
#include <string>

namespace Engine {

// The pose side of a skeleton: the chosen skin and a tint. Posing itself is not simulated;
// SetToSetupPose is kept so callers can say "back to rest" and tests can see they did.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data = nullptr);

    const std::shared_ptr<const SkeletonData>& Data() const { return data_; }
    const std::string& Skin() const { return skin_; }
    // Returns false (logged) for a skin the data does not have; the skin stays as it was.
    bool SetSkin(std::string_view skin);
    void SetToSetupPose() { setupPoses_++; }
    int SetupPoseCount() const { return setupPoses_; }
    // The picture drawn for the current skin.
    std::string SkinSprite() const;

    Color color = Color::White();
    float scaleX = 1;  // -1 mirrors
    float scaleY = 1;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::string skin_;
    int setupPoses_ = 0;
};

// The state and skeleton behind a skeletal component (world or interface), set up from data.
struct SkeletonPlayer {
    Engine::AnimationState state;
    Skeleton skeleton;
    bool initialised = false;

    // Loads the data by name and starts over: tracks cleared (End raised), default skin, the
    // starting animation (if any) on track 0. The state object stays, so handlers subscribed
    // to its events keep listening.
    void Initialize(const std::string& dataName, const std::string& startingAnimation, bool loop);
    void Advance(float delta) { state.Update(delta); }
};

class SkeletonAnimation : public Renderer {
public:
    // The skeleton data's registered name or resource path.
    std::string skeletonDataName;
    // Played on track 0 when the component initialises; empty: nothing.
    std::string animationName;
    bool loop = false;
    // Multiplies the game clock for this object (the state's own TimeScale comes on top).
    float timeScale = 1;
    bool useUnscaledTime = false;
    float pixelsPerUnit = 100;

    // Loads the data and sets up skeleton and state. With overwrite, an initialised component
    // starts over: tracks cleared (End raised), default skin, the starting animation again.
    void Initialize(bool overwrite = false);
    bool valid() const { return player_.state.Data() != nullptr; }
    bool IsInitialised() const { return player_.initialised; }

    // Both initialise the component first when it has data and has not been initialised.
    Engine::AnimationState& AnimationState();
    Skeleton& skeleton();
    const Skeleton& skeleton() const { return player_.skeleton; }

    // Local size of the drawn picture: the data's size, else the skin picture's natural size.
    Vector2 DrawSize() const;
    std::array<Vector3, 4> WorldCorners() const;
    void BuildMesh(Mesh2D& out) const override;

protected:
    void Awake() override;
    void Update() override;
    bool HasContent() const override { return !player_.skeleton.SkinSprite().empty(); }

private:
    void EnsureInitialised();
    SkeletonPlayer player_;
};

}  // namespace Engine
