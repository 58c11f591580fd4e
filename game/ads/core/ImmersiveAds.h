#pragma once
// The frame of immersive ads (display ads placed on a canvas or in the 2D scene) with a static
// cross-promotion tile as fallback. No ad network stands behind it in this game: the
// controller never reports itself ready and offers no builders, so placements keep what the
// scene shows and no immersive ad is ever requested. Nothing else in the game calls these
// classes; they act only where a scene holds them.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace TarvoStudio::ImmersiveAds {

enum class ImmersiveAdAspectRatio { None = 0, OneByOne = 1, SixByFive = 2 };
enum class ImmersiveAdPlacement { AdPlaceCanvas1 = 1, AdPlaceCanvas2 = 2, AdPlace3D = 3, AdPlace3D2 = 4 };
enum class ImmersiveCrossPromoGames { Game1 = 0, Game2 = 1, Game3 = 2, Game4 = 3, Game5 = 4 };

// One prepared ad (never ready in this build).
class ImmersiveAdBuilder : public Engine::Behaviour {
public:
    static constexpr float incrementingSecondsForRecursiveAdRequest = 5.0f;
    Engine::Event<ImmersiveAdBuilder*> OnAdLoaded;
    Engine::Event<const std::string&> OnAdFailedToLoad;
    bool IsAdReadyToShow = false;
    ImmersiveAdPlacement AdPlacementType = ImmersiveAdPlacement::AdPlaceCanvas1;
    ImmersiveAdAspectRatio aspectRatio = ImmersiveAdAspectRatio::OneByOne;
    bool useOnAndroid = true, useOnIOS = true;
    Engine::Vector3 localPosition{}, localRotation{};
    float localScale = 1;
    bool showAfterLoad = false;
    float coolDownTimeForNewRequest = 5;
};

class ImmersiveAdController : public SingletonBehaviour<ImmersiveAdController> {
public:
    std::vector<Engine::Ref<ImmersiveAdBuilder>> immersiveAdBuilders;
    bool ImmersiveInGameDisplayAdInitialized = false;

    // Before the controller has started the action waits; afterwards it runs at once.
    static void SubscribeOnInstanceCreate(std::function<void()> onInstanceCreated);
    static bool IsInstanceCreated();
    static bool IsAdsRemoved() { return false; }
    void Init() {}
    virtual std::optional<std::vector<ImmersiveAdBuilder*>> GetAvailableImmersiveAdBuilders3D(ImmersiveAdPlacement) { return std::nullopt; }
    virtual std::optional<std::vector<ImmersiveAdBuilder*>> GetAvailableImmersiveAdBuildersOnCanvas(ImmersiveAdPlacement) {
        return std::nullopt;
    }

protected:
    void Awake() override;
    void Start() override;
};

struct ImmersiveAdPlaceUnitFeature {
    Engine::Ref<Engine::GameObject> UnitAdHolder;
    Engine::Ref<Engine::GameObject> UnitAdParent;
};

// A place for an immersive ad, on a canvas or in the 2D scene: waits for the controller to be
// ready (it never is here), then shows a ready ad or the cross-promotion tile.
class ImmersiveAdPlace : public Engine::Behaviour {
public:
    ImmersiveAdPlaceUnitFeature immersiveAdPlace1x1, immersiveAdPlace6x5;
    Engine::Ref<Engine::GameObject> staticCrossPromoHolder, immersiveAdHolder;
    ImmersiveAdPlacement requestingImmersiveAdPlacement = ImmersiveAdPlacement::AdPlaceCanvas1;
    Engine::Ref<ImmersiveAdBuilder> adBuilder;
    Engine::Ref<Engine::GameObject> ImmersiveAdParent;
    bool onCanvas = true;

    void EnableImmersiveAdFrame();
    void EnableCrossPromo();
    // Shows the first ready builder of the placement, or the cross-promotion tile.
    void ShowImmersiveAd();

protected:
    void OnEnable() override;

private:
    Engine::Routine RequestImmersiveAdCor();
};

// The test panel's toggles: each shows and hides a sample object.
struct ImmersiveAdTestButtonExampleFeature {
    bool ImmersiveAdShowing = false;
    Engine::Ref<Engine::GameObject> ImmersiveAdObject;
    std::string ImmersiveAdButtonText = "SHOW AD";
};

class ImmersiveAdTestPanelExample : public Engine::Behaviour {
public:
    static void ToggleButton(ImmersiveAdTestButtonExampleFeature& toggle);
};

}  // namespace TarvoStudio::ImmersiveAds
