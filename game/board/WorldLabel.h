#pragma once
// A text label that belongs to an object of the 2D world: a grid tile's letter, a plate
// letter, a flying letter. Labels are drawn by the interface, so each one is a text on a
// camera-drawn canvas of its own drawing layer; every frame (after the tweens moved things)
// the label follows its object's world position, scale and activity through the main camera.
// The text is laid out once for a box of `worldSize` world units at scale 1 and then only
// scaled, so growing and shrinking tiles never lay their letters out again.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>

namespace Board {

class WorldLabel : public Engine::Behaviour {
public:
    // Where the label draws: a sorting layer of the world and an order in it.
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // The box the text fills, in the object's local units (scaled with it).
    Engine::Vector2 worldSize{1, 1};
    // Share of the box height the letters take.
    float fontShare = 0.62f;
    // One line that shrinks (down to a third of its size) until it fits the box's width, for
    // texts of any length in any language, such as the praise words on their ribbon.
    bool shrinkToFit = false;

    // The label's text component (made on first use).
    Engine::Text* text();
    // Shown text; hidden labels keep theirs.
    void SetText(std::u16string_view value);
    void SetVisible(bool visible);
    bool IsVisible() const { return visible_; }
    void SetColor(Engine::Color color);
    Engine::Color GetColor() const;
    void SetAlpha(float alpha);
    float Alpha() const;

    // Places the label now (LateUpdate does this every frame).
    void Follow();

    // The camera canvas that draws labels of one layer and order, made on first use.
    static Engine::Canvas* CanvasFor(std::string_view layer, int order);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Ensure();
    void ApplyActive();

    Engine::Ref<Engine::Text> text_;
    float pixelsPerUnit_ = 0;
    bool visible_ = true;
};

}  // namespace Board
