#pragma once
// Leaves room at the bottom of the gameplay panel for the banner ad: when it starts, it fits
// the three panels to the safe area and raises the gameplay panel's bottom edge by a band as
// high as the banner drawn on this screen (Platform::Ads::BannerHeightPixels), unless the player
// has removed ads; then the grid and the plate measure their areas again. The band is decided
// once, when it starts.
//
// The grid and the plate measure their areas through Services(), which the board installs.

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <functional>

class BannerLayoutController : public SingletonBehaviour<BannerLayoutController> {
public:
    // The gameplay panel that holds the grid and the plate, above the banner, and two more
    // panels fitted to the safe area (the safe-area component of MainPanel may sit on a
    // descendant).
    Engine::Ref<Engine::RectTransform> GamePanel;
    Engine::Ref<Engine::RectTransform> MainPanel;
    Engine::Ref<Engine::RectTransform> ButtonPanel;

    // GridSystem.SetGridLayoutDimensions and PlateSystem.SetPlateDimension.
    struct BoardServices {
        std::function<void()> setGridLayoutDimensions;
        std::function<void()> setPlateDimension;
    };
    static BoardServices& Services();

    void AdjustLayoutForBannerOnApplicationStart();
    // Fits the panels again without the band: the operation to run once ads are removed.
    void AdjustLayoutForBannerRemoveAds();

    // The banner's band as a share of the screen height: 0 with ads removed.
    static float BannerBand(bool adsRemoved);

protected:
    void Start() override;

private:
    void RefreshPanels();
    static void RemeasureBoard();
};
