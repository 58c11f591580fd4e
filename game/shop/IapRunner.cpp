/*
 * Hands its catalogue to the purchase controller when the component starts, and logs what the
 * awaited initialisation throws.
 */
#include "game/shop/IapRunner.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/shop/IapController.h"

void IapRunner::Awake() {
    // Only a root object is marked to survive; a child goes with its parent.
    if (!gameObject()->transform()->Parent()) Engine::GameObject::DontDestroyOnLoad(gameObject());
}

void IapRunner::Start() {
    if (!iapCatalogItems) {
        Engine::Log::Error(kCatalogueMissingLog);
        return;
    }
    Engine::Tasks::Forget(Run(&*iapCatalogItems));
}

Engine::Task<void> IapRunner::Run(const IAPCatalogItems* catalogue) {
    try {
        co_await IapController::Instance().InitializeAsync(catalogue);
    } catch (const std::exception& error) {
        Engine::Log::ErrorF(kInitFailedLog, error.what());
    }
}
