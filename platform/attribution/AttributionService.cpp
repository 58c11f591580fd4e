#include "platform/attribution/AttributionService.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

#include <stdexcept>

namespace Platform {
namespace {
Engine::WorldLocal<AttributionService>& Services() {
    static Engine::WorldLocal<AttributionService> services;
    return services;
}
}  // namespace

AttributionService& AttributionService::Instance() { return Services().Get(); }

void AttributionService::FailIfScripted(std::string_view what) {
    if (failuresLeft_ <= 0) return;
    --failuresLeft_;
    throw std::runtime_error("attribution service refused " + std::string(what));
}

void AttributionService::TrackEvent(AttributionEvent event) {
    FailIfScripted(event.token);
    Engine::Log::InfoF("[Attribution] event {}", event.token);
    trackedEvents_.push_back(std::move(event));
}

}  // namespace Platform
