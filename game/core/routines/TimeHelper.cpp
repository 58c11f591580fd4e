/*
 * Wraps the engine's clock readings in function-local statics, which are initialised once even
 * when threads race for the first call.
 */
#include "game/core/routines/TimeHelper.h"

#include "engine/core/Time.h"

namespace Tarvo::Utilities {

const DeltaTimeFunction& TimeHelper::DeltaTimeFunc() {
    // The lambda reads the clock at each call, so a provider kept across frames stays current.
    static const DeltaTimeFunction provider = [] { return Engine::Time::deltaTime(); };
    return provider;
}

const DeltaTimeFunction& TimeHelper::UnscaledDeltaTimeFunc() {
    static const DeltaTimeFunction provider = [] { return Engine::Time::unscaledDeltaTime(); };
    return provider;
}

const DeltaTimeFunction& TimeHelper::FixedDeltaTimeFunc() {
    static const DeltaTimeFunction provider = [] { return Engine::Time::fixedDeltaTime(); };
    return provider;
}

}  // namespace Tarvo::Utilities
