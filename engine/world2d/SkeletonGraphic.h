#pragma once
// A skeletal animation on a canvas: the same state and skins as SkeletonAnimation, drawn as
// the skin's picture over the graphic's rectangle, tinted by the graphic's colour (canvas
// group alpha included) and the skeleton's. The parachute gift, the celebrations and the
// season decorations of the screens are these.

#include "engine/ui/Graphic.h"
#include "engine/world2d/SkeletonAnimation.h"

namespace Engine {

class SkeletonGraphic : public Graphic {
public:
    std::string skeletonDataName;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;
    bool unscaledTime = false;

    // With overwrite, an initialised graphic starts over (see SkeletonPlayer::Initialize).
    void Initialize(bool overwrite = false);
    bool IsInitialised() const { return player_.initialised; }
    // Both initialise the graphic first when it has data and has not been initialised.
    Engine::AnimationState& AnimationState();
    Skeleton& skeleton();
    const Skeleton& skeleton() const { return player_.skeleton; }

    void PopulateMesh(UIMesh& out) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    void EnsureInitialised();
    SkeletonPlayer player_;
};

}  // namespace Engine
