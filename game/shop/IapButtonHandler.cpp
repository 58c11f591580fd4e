#include "game/shop/IapButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/text/Text.h"
#include "game/ads/app_open/AppOpenAdManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/shop/IapService.h"

#include <fmt/format.h>

void IapButtonHandler::Awake() {
    if (_isInitialized) return;
    if (Engine::Button* button = gameObject()->GetComponent<Engine::Button>()) {
        _iapButton = Engine::Ref<Engine::Button>(button);
        button->SetInteractable(false);
        button->onClick.AddListener(Engine::Action::Bind(this, &IapButtonHandler::OnIAPButtonTapped));
    }
    SetLocalizedPriceString(UNINITIALIZED_PRICE_STRING);
    _isInitialized = true;
}

// The readiness wait starts with the first frame, so a button made after the store was ready
// shows its price there.
void IapButtonHandler::Start() {
    // The price text may be given after the handler was added.
    if (!ready_) SetLocalizedPriceString(UNINITIALIZED_PRICE_STRING);
    StartCoroutine(WaitForStore());
}

Engine::Routine IapButtonHandler::WaitForStore() {
    while (true) {
        const IapService* service = IapService::Instance();
        const IapInitState state = service ? service->IAPInitState() : IapInitState::NotInitialized;
        if (state == IapInitState::Initialized) {
            OnIAPSystemInitialized();
            co_return;
        }
        if (state == IapInitState::Failed) {
            OnIAPSystemInitializationFailed();
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

std::string IapButtonHandler::PriceText(const std::string& currency, double price) {
    return fmt::format(fmt::runtime(kPriceFormat), currency, fmt::format("{:.2f}", price));
}

void IapButtonHandler::OnIAPSystemInitialized() {
    const IapService* service = IapService::Instance();
    const auto product = service ? service->GetProduct(_iapCatalogItemInfoAndroid.productCatalogItem.id) : std::nullopt;
    // A product the store does not sell cannot be bought: it keeps "---".
    if (!product) {
        OnIAPSystemInitializationFailed();
        return;
    }
    SetLocalizedPriceString(PriceText(product->isoCurrencyCode, product->localizedPrice));
    ready_ = true;
    if (Engine::Button* button = _iapButton.Get()) button->SetInteractable(true);
}

void IapButtonHandler::OnIAPSystemInitializationFailed() {
    SetLocalizedPriceString(UNINITIALIZED_PRICE_STRING);
    ready_ = false;
    if (Engine::Button* button = _iapButton.Get()) button->SetInteractable(false);
}

void IapButtonHandler::OnIAPButtonTapped() {
    const std::string& id = _iapCatalogItemInfoAndroid.productCatalogItem.id;
    IapService* service = IapService::Instance();
    if (!service || service->IAPInitState() != IapInitState::Initialized || !ready_) {
        Engine::Log::ErrorF(kNotInitializedLog, id);
        return;
    }
    // The waiting panel stands over the game while the store works; the purchase controller
    // hides it when the store answers.
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->ShowWaitingPanel();
    Engine::Log::InfoF(kTappedLog, id);
    // The return from the store's dialog shows no app-open ad.
    Tarvo::Ads::AppOpenAd::AppOpenAdManager::SetSafeExit(0);
    service->PurchaseProduct(id);
}

std::string IapButtonHandler::LocalizedPriceString() const {
    const Engine::Text* text = _priceText.Get();
    return text ? text->GetText() : std::string();
}

void IapButtonHandler::SetLocalizedPriceString(const std::string& value) {
    if (Engine::Text* text = _priceText.Get()) text->SetText(value);
}
