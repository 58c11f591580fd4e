#pragma once
// The view of the 2D world: orthographic, looking along +z from its transform's position
// (turned with its z rotation). orthographicSize is half the view's height in world units;
// the width follows the aspect, which is the screen's unless set. Screen points are pixels
// from the bottom-left corner (as the interface uses them), viewport points run 0..1 across
// the view, and the z of a screen or viewport point is the distance in front of the camera.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

#include <optional>
#include <vector>

namespace Engine {

class Camera : public Behaviour {
public:
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    // Only cameras marked main are candidates for Camera::main().
    bool isMainCamera = true;

    static constexpr bool orthographic = true;

    // Width over height: the one set, else the screen's.
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_.reset(); }
    int pixelWidth() const;
    int pixelHeight() const;
    // The world rectangle the camera sees.
    Rect ViewRect() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;

    // The first enabled main camera on an active object (in the order they were enabled),
    // or null when there is none.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    ~Camera() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<float> aspectOverride_;
};

}  // namespace Engine
