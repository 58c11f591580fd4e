/*
 * Starts the adapter's first-session release without making the caller wait for it.
 */
#include "game/telemetry/attribution/TarvoAdjustService.h"

#include "engine/async/Tasks.h"

namespace Tarvo {

void TarvoAdjustService::EndFirstSessionDelay() { Engine::Tasks::Forget(Adapter::EndFirstSessionDelay(false)); }

}  // namespace Tarvo
