#pragma once
// The VIP subscription's entry in the shop: a tile in the shop's offer section with the club's
// badge, the daily gift it brings and a button that opens the sales popup. It starts hidden; the
// subscription's level gate shows it. While a subscription is active the button says so (it
// still opens the popup, which then shows the membership instead of the buy button).

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"

namespace VIPSubscription {

class VIPSubscriptionShopBundle : public Engine::Behaviour {
public:
    static constexpr const char* kJoinKey = "vipsubscription_join";
    static constexpr const char* kActiveKey = "vipsubscription_active";

    Engine::Ref<Engine::GameObject> separator;  // may stay empty
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::GameObject> joinLabel;
    Engine::Ref<Engine::GameObject> activeLabel;
    bool showing = false;  // kept for the editor's layout; nothing reads it

    // Shows the entry (and its separator, when there is one).
    void Enable();
    // Opens the sales popup with no close callback.
    void OpenPopup();

    // Builds the hidden entry into the shop's offer section (`section`'s object).
    static VIPSubscriptionShopBundle* AddTo(Engine::GameObject* section);
    // The entry of this world, if one was built.
    static VIPSubscriptionShopBundle* Current();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

}  // namespace VIPSubscription
