/*
 * Hands out pointers to function-local statics, so callers must not delete them and get the same
 * records on every call.
 */
#include "game/core/util/TarvoVersions.h"

namespace Tarvo::Core::Versioning {

const std::array<const IVersionedModule*, 3>& TarvoVersions::Modules() {
    static const PurchaseModuleInfo purchase;
    static const ApiModuleInfo api;
    static const AdjustModuleInfo adjust;
    static const std::array<const IVersionedModule*, 3> modules{&purchase, &api, &adjust};
    return modules;
}

}  // namespace Tarvo::Core::Versioning
