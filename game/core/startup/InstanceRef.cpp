/*
 * Throws the empty-handle error with a readable type name, or the raw one if demangling fails.
 */
#include "game/core/startup/InstanceRef.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace detail {

void ThrowMissingInstance(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    throw MissingInstanceError("Object reference not set to an instance of an object: no " + text + " instance");
}

}  // namespace detail
