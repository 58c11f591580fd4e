/*
 * Maps points between screen pixels, the 0..1 viewport and the world, and keeps the list of
 * enabled cameras. Screen and world conversions both go through the viewport, so the view's size,
 * position and rotation are applied in just one pair of methods. Cameras enter the list when
 * enabled and leave it when disabled or destroyed, and main and allCameras search it in that
 * order.
 */
#include "engine/world2d/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/world2d/Collider2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// The pointers don't own their cameras, so the destructor has to remove its own entry or the list
// would dangle.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Turns counter-clockwise for positive degrees: {1, 0} by 90 becomes {0, 1}.
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Guards the conversions against a zero-sized view.
float Safe(float v) { return std::fabs(v) > 1e-12f ? v : 1e-12f; }

}  // namespace

Camera::~Camera() { std::erase(EnabledCameras(), this); }

void Camera::OnEnable() {
    auto& list = EnabledCameras();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

float Camera::aspect() const {
    if (aspectOverride_) return *aspectOverride_;
    return static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, Screen::Height()));
}

int Camera::pixelWidth() const { return Screen::Width(); }
int Camera::pixelHeight() const { return Screen::Height(); }

Rect Camera::ViewRect() const {
    // All four corners are needed because a rotated view is a tilted rectangle; the result is the
    // upright box around it, which is larger than the view itself.
    Vector2 corners[4] = {ViewportToWorldPoint({0, 0, 0}).XY(), ViewportToWorldPoint({0, 1, 0}).XY(),
                          ViewportToWorldPoint({1, 1, 0}).XY(), ViewportToWorldPoint({1, 0, 0}).XY()};
    return BoundsOf(corners, 4);
}

// With orthographicSize 5 and aspect 2, viewport (1, 0.5) lies 10 units along the camera's own x
// axis from its position, before rotation.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    Vector2 offset{(viewport.x - 0.5f) * 2 * halfW, (viewport.y - 0.5f) * 2 * halfH};
    Vector3 eye = transform()->Position();
    Vector2 xy = eye.XY() + Rotate(offset, transform()->RotationZ());
    return {xy.x, xy.y, eye.z + viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 eye = transform()->Position();
    // Undoes ViewportToWorldPoint in reverse order: subtract the position first, then rotate by
    // the negative angle.
    Vector2 d = Rotate((world - eye).XY(), -transform()->RotationZ());
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {d.x / Safe(2 * halfW) + 0.5f, d.y / Safe(2 * halfH) + 0.5f, world.z - eye.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(std::max(1, pixelWidth())),
            screen.y / static_cast<float>(std::max(1, pixelHeight())), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Camera* Camera::main() {
    for (Camera* c : EnabledCameras()) {
        if (c->isMainCamera && c->IsActiveAndEnabled()) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : EnabledCameras()) {
        if (c->IsActiveAndEnabled()) out.push_back(c);
    }
    return out;
}

}  // namespace Engine
