#pragma once
// Starts the purchase module: hands the product catalogue to the purchase controller when the
// game starts, once per run. Its object survives scene loads.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "game/shop/IapCatalog.h"

#include <optional>

class IapRunner : public Engine::Behaviour {
public:
    static constexpr const char* kCatalogueMissingLog = "[TarvoIAPRunner] iapCatalogItems is null";
    static constexpr const char* kInitFailedLog = "[TarvoIAPRunner] Init failed: {}";

    std::optional<IAPCatalogItems> iapCatalogItems;

protected:
    void Awake() override;
    void Start() override;

private:
    static Engine::Task<void> Run(const IAPCatalogItems* catalogue);
};
