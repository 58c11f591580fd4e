/*
 * Shows text at a world object's place by drawing it on a camera canvas shared by labels of the
 * same layer and order. The text object is made on first use and lives under that canvas, not
 * under its owner, so the label must pass on position, rotation, scale, visibility and destruction
 * itself. Follow does the placing, on each LateUpdate while visible.
 */
#include "game/board/WorldLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/Camera.h"

#include <map>

namespace Board {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// One canvas per layer and order, per world.
Engine::WorldLocal<std::map<std::pair<std::string, int>, Engine::Ref<Engine::Canvas>>> s_canvases;

// Screen pixels per world unit of the main camera (1 without a camera).
float PixelsPerUnit(const Engine::Camera* camera) {
    // The size test also prevents a division by zero below.
    if (!camera || camera->orthographicSize <= 0) return 1;
    // The orthographic size is half the view's height: 1920 pixels at size 5 give 1920 / 10 = 192
    // pixels per unit.
    return static_cast<float>(camera->pixelHeight()) / (2 * camera->orthographicSize);
}

}  // namespace

Engine::Canvas* WorldLabel::CanvasFor(std::string_view layer, int order) {
    auto& canvases = *s_canvases;
    auto key = std::make_pair(std::string(layer), order);
    // The lookup adds an empty entry for a new key, which is filled below once the canvas exists.
    if (Engine::Canvas* existing = canvases[key].Get()) return existing;
    GameObject* object = GameObject::CreateWith<Engine::RectTransform>("Labels/" + key.first + "/" +
                                                                       std::to_string(order));
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->renderMode = Engine::RenderMode::ScreenSpaceCamera;
    canvas->sortingLayerName = key.first;
    canvas->sortingOrder = order;
    GameObject::DontDestroyOnLoad(object);
    canvases[key] = Engine::Ref<Engine::Canvas>(canvas);
    return canvas;
}

// Layer and order are read only here, so they must be set before the first call that needs the
// text.
void WorldLabel::Ensure() {
    if (text_) return;
    Engine::Canvas* canvas = CanvasFor(sortingLayerName, sortingOrder);
    GameObject* object = GameObject::CreateWith<Engine::RectTransform>(gameObject()->Name() + "-label",
                                                                       canvas->gameObject());
    auto* rect = static_cast<Engine::RectTransform*>(object->transform());
    // Anchored to the bottom-left corner, so that Follow can use screen coordinates directly as
    // the position.
    rect->SetAnchors({0, 0}, {0, 0});
    auto* label = object->AddComponent<Engine::Text>();
    label->raycastTarget = false;
    label->alignment = Engine::TextAlignment::MiddleCenter;
    label->wordWrapping = false;
    label->richText = false;
    label->color = Engine::Color::White();
    text_ = Engine::Ref<Engine::Text>(label);
    // No real scale is 0, so the next Follow is made to set the box and font sizes.
    pixelsPerUnit_ = 0;
    ApplyActive();
}

Engine::Text* WorldLabel::text() {
    Ensure();
    return text_.Get();
}

void WorldLabel::SetText(std::u16string_view value) { text()->SetText(value); }

void WorldLabel::SetVisible(bool visible) {
    visible_ = visible;
    ApplyActive();
}

void WorldLabel::SetColor(Engine::Color color) { text()->color = color; }

// Reading does not create the text; white is also the colour Ensure starts with.
Engine::Color WorldLabel::GetColor() const { return text_ ? text_->color : Engine::Color::White(); }

void WorldLabel::SetAlpha(float alpha) { text()->color.a = alpha; }

float WorldLabel::Alpha() const { return text_ ? text_->color.a : 1; }

void WorldLabel::ApplyActive() {
    if (Engine::Text* label = text_.Get()) {
        // The owner's state must be copied by hand, as the text is not its child.
        bool active = visible_ && IsActiveAndEnabled();
        if (label->gameObject()->ActiveSelf() != active) label->gameObject()->SetActive(active);
        if (active) Follow();
    }
}

void WorldLabel::Follow() {
    Engine::Text* label = text_.Get();
    if (!label) return;
    Engine::Camera* camera = Engine::Camera::main();
    auto* rect = static_cast<Engine::RectTransform*>(label->transform());
    const float ppu = PixelsPerUnit(camera);
    // Sizes are set only when the scale changes. At 192 pixels per unit, a box 1 unit high with a
    // font share of 0.5 gets font size 96, and may shrink to 32.
    if (ppu != pixelsPerUnit_) {
        // Lay the text out for the box at scale 1; scale does the rest.
        pixelsPerUnit_ = ppu;
        rect->SetSizeDelta({worldSize.x * ppu, worldSize.y * ppu});
        label->fontSize = worldSize.y * ppu * fontShare;
        label->autoSize = shrinkToFit;
        label->wordWrapping = !shrinkToFit;
        label->fontSizeMax = label->fontSize;
        label->fontSizeMin = label->fontSize / 3;
    }
    Vector3 world = transform()->Position();
    Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    rect->SetAnchoredPosition({screen.x, screen.y});
    Vector3 scale = transform()->LossyScale();
    rect->localScale = {scale.x, scale.y, 1};
    rect->localRotationZ = transform()->RotationZ();
}

void WorldLabel::OnEnable() { ApplyActive(); }

void WorldLabel::OnDisable() { ApplyActive(); }

void WorldLabel::LateUpdate() {
    if (visible_) Follow();
}

void WorldLabel::OnDestroy() {
    // Destroys only this label's text object; the canvas stays for the others.
    if (Engine::Text* label = text_.Get()) GameObject::Destroy(label->gameObject());
}

}  // namespace Board
