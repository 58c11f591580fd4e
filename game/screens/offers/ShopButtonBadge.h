#pragma once
// The offers' badge on the currency bar's coin button, the way into the shop: a red "!" shown
// while any timed offer runs (its tile waits in the shop), hidden while the shop itself is open
// and once every offer has ended or been bought.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"

namespace Offers {

class ShopButtonBadge : public Engine::Behaviour {
public:
    // Whether the badge is due now: an offer runs and the shop is not open.
    static bool Due();
    bool IsShown() const;

    // Puts the badge on the coin button (`button`'s object), at its top-left corner.
    static ShopButtonBadge* AddTo(Engine::GameObject* button);

protected:
    void LateUpdate() override;

private:
    Engine::Ref<Engine::GameObject> badge_;
};

}  // namespace Offers
