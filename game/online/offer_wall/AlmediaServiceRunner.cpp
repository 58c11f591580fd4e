/*
 * Gates and hosts the offer-wall service: the static Bootstrap creates at most one persistent
 * object, and the engine's callbacks on it then drive the service from start to teardown.
 */
#include "game/online/offer_wall/AlmediaServiceRunner.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/startup/BuildSettings.h"
#include "game/online/offer_wall/AlmediaKeys.h"
#include "game/online/offer_wall/AlmediaService.h"

using Lexora::Almedia::AlmediaService;

bool AlmediaServiceRunner::IsEnabled() {
    return Game::BuildSettings::Current().almediaEnabled && AlmediaService::IsEnabled();
}

void AlmediaServiceRunner::Bootstrap() {
    if (s_instance) return;
    if (!IsEnabled()) {
        // The key is tested first, so a build with neither key nor switch logs the missing key;
        // the kill-switch message appears only when a key is configured.
        Engine::Log::Info(Lexora::Almedia::AlmediaIntegrationKeys::IsConfigured() ? kKillSwitchLog : kNoKeyLog);
        return;
    }
    auto* go = Engine::GameObject::Create(kObjectName);
    Engine::GameObject::DontDestroyOnLoad(go);
    s_instance = Engine::Ref<AlmediaServiceRunner>(go->AddComponent<AlmediaServiceRunner>());
}

void AlmediaServiceRunner::Start() {
    AlmediaService::StampSessionStart();
    Engine::Tasks::Forget(AlmediaService::BootstrapAsync(lifetime_.Token()));
}

void AlmediaServiceRunner::OnApplicationPause(bool paused) {
    // The callback also fires on entering pause; only the resume stamps.
    if (!paused) AlmediaService::StampSessionStart();
}

void AlmediaServiceRunner::OnDestroy() {
    lifetime_.Cancel();
    AlmediaService::Teardown();
}
