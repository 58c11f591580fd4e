/*
 * Fills an ad place with the first ready immersive ad or falls back to the cross-promotion tile.
 * The controller gathers builders from its children and announces its start through state that
 * exists apart from it. Each place, when enabled, runs a coroutine that waits for an initialised
 * controller, shows the tile, then asks for builders matching its placement. Exactly one of the
 * two holders is meant to be active, so the pair is switched together.
 */
#include "game/ads/core/ImmersiveAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

namespace TarvoStudio::ImmersiveAds {
namespace {
// Kept outside the controller so that actions can be registered before any controller exists.
struct ControllerState {
    bool isInstanceCreated = false;
    Engine::Event<> onInstanceCreated;
};
Engine::WorldLocal<ControllerState>& State() {
    static Engine::WorldLocal<ControllerState> state;
    return state;
}
// Does nothing when the reference resolves to no object, so a scene may leave holders unassigned.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

void ImmersiveAdController::Awake() {
    SingletonBehaviour<ImmersiveAdController>::Awake();
    std::vector<ImmersiveAdBuilder*> found;
    // Looks at direct children only and keeps their order; builders nested deeper are not
    // collected.
    for (size_t i = 0; i < transform()->ChildCount(); ++i) {
        if (auto* builder = transform()->GetChild(i)->gameObject()->GetComponent<ImmersiveAdBuilder>()) {
            immersiveAdBuilders.emplace_back(builder);
        }
    }
}

void ImmersiveAdController::Start() {
    State()->onInstanceCreated.Invoke();
    State()->isInstanceCreated = true;
}

void ImmersiveAdController::SubscribeOnInstanceCreate(std::function<void()> onInstanceCreated) {
    if (!onInstanceCreated) return;
    if (State()->isInstanceCreated) onInstanceCreated();
    else State()->onInstanceCreated.Add(std::move(onInstanceCreated));
}

bool ImmersiveAdController::IsInstanceCreated() { return State()->isInstanceCreated; }

void ImmersiveAdPlace::OnEnable() { StartCoroutine(RequestImmersiveAdCor()); }

Engine::Routine ImmersiveAdPlace::RequestImmersiveAdCor() {
    // The controller is looked up again on each check, since it may appear after this place has
    // been enabled.
    co_await Engine::WaitUntil{[] {
        auto controller = ImmersiveAdController::instance();
        return controller && controller->ImmersiveInGameDisplayAdInitialized;
    }};
    EnableCrossPromo();
    ShowImmersiveAd();
}

void ImmersiveAdPlace::ShowImmersiveAd() {
    auto controller = ImmersiveAdController::instance();
    std::vector<ImmersiveAdBuilder*> builders;
    if (controller) {
        auto available = onCanvas ? controller->GetAvailableImmersiveAdBuildersOnCanvas(requestingImmersiveAdPlacement)
                                  : controller->GetAvailableImmersiveAdBuilders3D(requestingImmersiveAdPlacement);
        // A missing list and an empty one are treated alike: the loop finds nothing and the tile
        // is shown.
        if (available) builders = *available;
    }
    for (size_t i = 0; i < builders.size(); ++i) {
        if (onCanvas) Engine::Log::InfoF("Trying to show ImmersiveAdBuilder : {}", i);
        // Null entries are skipped like unready ones. With null, unready and ready builders in
        // that order, index 2 is chosen.
        if (!builders[i] || !builders[i]->IsAdReadyToShow) {
            if (onCanvas) Engine::Log::InfoF("{} : NOT READY!!!", i);
            continue;
        }
        if (onCanvas) Engine::Log::InfoF("{} : ready to show!!!", i);
        adBuilder = Engine::Ref<ImmersiveAdBuilder>(builders[i]);
        // Only SixByFive picks the 6x5 unit; OneByOne and None both use the 1x1 unit. The other
        // unit's holder is turned off, so a reused place does not show two.
        bool wide = builders[i]->aspectRatio == ImmersiveAdAspectRatio::SixByFive;
        SetActive(immersiveAdPlace6x5.UnitAdHolder, wide);
        SetActive(immersiveAdPlace1x1.UnitAdHolder, !wide);
        ImmersiveAdParent = wide ? immersiveAdPlace6x5.UnitAdParent : immersiveAdPlace1x1.UnitAdParent;
        EnableImmersiveAdFrame();
        // Stops at the first ready builder, so the order of the list is the priority.
        return;
    }
    if (onCanvas) Engine::Log::Info("NO FILL! CROSS PROMO WILL BE SHOWN");
    EnableCrossPromo();
}

void ImmersiveAdPlace::EnableImmersiveAdFrame() {
    SetActive(staticCrossPromoHolder, false);
    SetActive(immersiveAdHolder, true);
}

void ImmersiveAdPlace::EnableCrossPromo() {
    SetActive(staticCrossPromoHolder, true);
    SetActive(immersiveAdHolder, false);
}

// The label names what the next press does: after the first press the object is showing and the
// text reads "HIDE AD".
void ImmersiveAdTestPanelExample::ToggleButton(ImmersiveAdTestButtonExampleFeature& toggle) {
    toggle.ImmersiveAdShowing = !toggle.ImmersiveAdShowing;
    SetActive(toggle.ImmersiveAdObject, toggle.ImmersiveAdShowing);
    toggle.ImmersiveAdButtonText = toggle.ImmersiveAdShowing ? "HIDE AD" : "SHOW AD";
}

}  // namespace TarvoStudio::ImmersiveAds
