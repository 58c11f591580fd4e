/*
 * Picks the host of a routine at the moment of each call: the owner if LiveOwner accepts it,
 * otherwise the shared one. The choice is not recorded here, so stopping a routine needs the same
 * owner that started it.
 */
#include "game/core/routines/CoroutineManagerExtensions.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/core/routines/CoroutineManager.h"

namespace Tarvo::Utilities {
namespace {

// An owner whose object is being destroyed counts as destroyed already.
Engine::Behaviour* LiveOwner(const Engine::Ref<Engine::Behaviour>& owner) {
    Engine::Behaviour* b = owner.Get();
    if (!b || !b->gameObject() || b->gameObject()->IsDestroyPending()) return nullptr;
    return b;
}

}  // namespace

Engine::Coroutine CoroutineManagerExtensions::StartCoroutine(Engine::Routine routine,
                                                             Engine::Ref<Engine::Behaviour> owner) {
    // Both branches return, so the routine is moved from only once.
    if (Engine::Behaviour* b = LiveOwner(owner)) return b->StartCoroutine(std::move(routine));
    if (CoroutineManager* host = CoroutineManager::Instance()) return host->StartCoroutine(std::move(routine));
    return {};
}

void CoroutineManagerExtensions::StopCoroutine(const Engine::Coroutine& handle, Engine::Ref<Engine::Behaviour> owner) {
    if (Engine::Behaviour* b = LiveOwner(owner)) {
        b->StopCoroutine(handle);
        return;
    }
    // Checked before Instance(), which would make a host when there is none.
    if (!Engine::Application::isPlaying()) return;
    if (CoroutineManager* host = CoroutineManager::Instance()) host->StopCoroutine(handle);
}

}  // namespace Tarvo::Utilities
