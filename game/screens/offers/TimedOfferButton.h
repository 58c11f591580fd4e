#pragma once
// A timed offer's button in home's right side column: the family's picture with the remaining
// time under it; a tap opens the offer's popup. It stands in the column only while its offer
// runs (SideColumn gives it its height; EventButtonPositionHelper takes it in and out), slides in
// when home's buttons show and out when they hide, and leaves the column when the offer ends.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/shop/offers/OfferFamily.h"

#include <vector>

class EventButtonPositionHelper;

namespace Offers {

class TimedOfferButton : public Engine::Behaviour {
public:
    static constexpr const char* kShowLog = "{0}Button.Show {1}";
    static constexpr const char* kHideLog = "{0}Button.Hide {1}";

    FamilyId familyId = FamilyId::FirstPurchase;
    Engine::Ref<Engine::Button> mainScreenButton;
    Engine::Ref<Engine::Text> TimerText;
    Engine::Ref<EventButtonPositionHelper> eventButtonPositionHelper;
    bool showing = false;
    float showX = -130;
    float hideX = 450;

    static TimedOfferButton* Of(FamilyId id);

    void Show();
    void Hide();
    void DeactivateButton();
    void OnClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    static Engine::Task<void> ShowAsync(Engine::Ref<TimedOfferButton> self);
    void SlideTo(float x, float seconds, bool outCubic);
    bool HomeButtonsUp() const;

    std::vector<Engine::EventToken> tokens_;
    bool homeButtonsUp_ = false;
};

// Builds every family's button on its own canvas under `object`, in the right column.
void AddTimedOfferButtons(Engine::GameObject* object);

}  // namespace Offers
