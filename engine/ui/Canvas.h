#pragma once
// A surface the interface is drawn on. A root canvas (no canvas above it) covers the screen:
// its rectangle is the screen size divided by its scale factor, and its world space is screen
// pixels (origin bottom-left), so every world corner under it is a screen position. A canvas
// nested in another draws as part of it, unless it overrides sorting: then it is drawn (and
// hit by the pointer) as a canvas of its own with its own sorting order.
//
// Draw order: canvases by render mode (camera canvases first, overlays on top), then by
// sorting order, then by hierarchy order; inside a canvas, graphics in hierarchy order
// (depth first, siblings in order). The pointer tests the same list from the top down.
// Disabling a canvas component hides everything under it.
//
// A root canvas places itself (position, scale) to cover the screen, so it belongs at the top
// of the hierarchy or under parents that neither move nor scale.

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class CanvasScaler;
class Graphic;

enum class RenderMode {
    ScreenSpaceOverlay,
    // Laid out like an overlay (screen pixels) but drawn in the camera pass, so the renderer
    // can put it among the world's sorting layers.
    ScreenSpaceCamera,
};

class Canvas;

// One sorting canvas and the graphics it draws, back to front.
struct CanvasBatch {
    Canvas* canvas = nullptr;
    std::vector<Graphic*> graphics;
};

class Canvas : public Behaviour {
public:
    Canvas() { MarkAsInterfacePart(); }
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // A nested canvas that overrides sorting is ordered by its own sortingOrder.
    bool overrideSorting = false;
    // Sorting layer of a camera canvas among the world's layers; overlays ignore it.
    std::string sortingLayerName = "Default";
    // Scale of a root canvas that has no canvas scaler.
    float scaleFactor = 1;

    RectTransform* rectTransform() const;
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // Root canvases and nested ones that override sorting are sorted on their own.
    bool IsSortingCanvas() const { return IsRootCanvas() || overrideSorting; }
    // The canvas whose sorting order this one draws with.
    Canvas* SortingCanvas() const;
    // Canvas units to screen pixels: the root canvas's scaler, else its scaleFactor.
    float ScaleFactor() const;
    // Mode of the root canvas (nested canvases draw in their root's pass).
    RenderMode EffectiveRenderMode() const;

    // Sizes a root canvas to the screen now (done every frame before Update as well).
    void Refresh();
    // Refresh for a screen of this size in pixels (the frame's refresh reads it once for all).
    void RefreshFor(float width, float height, float dpi);

    // Brings every root canvas to the current screen and rebuilds pending layouts at once,
    // so geometry read right after a change is up to date.
    static void ForceUpdateCanvases();
    // The enabled canvases of the loaded scenes (any order).
    static std::vector<Canvas*> AllCanvases();
    // Every sorting canvas with its visible graphics, back to front.
    static std::vector<CanvasBatch> CollectInDrawOrder();
    // The graphics the pointer may hit, top first (a hidden mask graphic still counts).
    static std::vector<Graphic*> CollectRaycastOrder();
    // The nearest enabled canvas on the object or above it.
    static Canvas* Of(const GameObject* object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Whether this is a root canvas and its scaler, looked up again once a graphic, a canvas or
    // a scaler came or went or came alive or stopped, or the hierarchy changed, since the last
    // look.
    void LookUp() const;
    CanvasScaler* Scaler() const;
    mutable uint64_t lookedUpInterface_ = ~uint64_t{0};
    mutable uint64_t lookedUpHierarchy_ = ~uint64_t{0};
    mutable bool root_ = true;
    mutable CanvasScaler* scaler_ = nullptr;

    friend float ScaleOfRootCanvas(const Canvas* root, float width, float height, float dpi);
};

}  // namespace Engine
