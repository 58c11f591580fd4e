#pragma once
// Turns a button into the purchase button of one catalogue product: "---" and not tappable until
// the store has returned its products, then "<currency> <price>" and a tap buys. A product the
// store does not sell keeps "---" and stays untappable. The button decides once: a later change
// of the store's state does not update it.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/shop/IapCatalog.h"

#include <string>

class IapButtonHandler : public Engine::Behaviour {
public:
    static constexpr const char* UNINITIALIZED_PRICE_STRING = "---";
    static constexpr const char* kPriceFormat = "{0} {1}";
    static constexpr const char* kNotInitializedLog = "OnIAPButtonTapped() --> In App Purchasing is not initialized! ({})";
    static constexpr const char* kTappedLog = "InApButton Tapped : {}";

    ::IAPCatalogItemInfo _iapCatalogItemInfoAndroid;
    Engine::Ref<Engine::Text> _priceText;

    const ::IAPCatalogItemInfo& CatalogItemInfo() const { return _iapCatalogItemInfoAndroid; }
    std::string LocalizedPriceString() const;
    void SetLocalizedPriceString(const std::string& text);
    bool IsReady() const { return ready_; }

    void OnIAPSystemInitialized();
    void OnIAPSystemInitializationFailed();
    void OnIAPButtonTapped();
    // "USD 0.99": the currency and the price as a plain decimal number.
    static std::string PriceText(const std::string& currency, double price);

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine WaitForStore();

    Engine::Ref<Engine::Button> _iapButton;
    bool _isInitialized = false;
    bool ready_ = false;
};
