#include "game/online/offer_wall/AlmediaServiceRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/startup/BuildSettings.h"

bool AlmediaServiceRunner::IsEnabled() {
    const Game::BuildSettings& settings = Game::BuildSettings::Current();
    return settings.almediaEnabled && !settings.almediaIntegrationKey.empty();
}

void AlmediaServiceRunner::Bootstrap() {
    if (s_instance) return;
    if (!IsEnabled()) {
        Engine::Log::Info(Game::BuildSettings::Current().almediaIntegrationKey.empty() ? kNoKeyLog : kKillSwitchLog);
        return;
    }
    auto* go = Engine::GameObject::Create(kObjectName);
    Engine::GameObject::DontDestroyOnLoad(go);
    s_instance = Engine::Ref<AlmediaServiceRunner>(go->AddComponent<AlmediaServiceRunner>());
}

void AlmediaServiceRunner::Start() { Engine::Log::Warning(kNoServiceLog); }
