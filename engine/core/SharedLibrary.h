#pragma once
// Libraries that only some runs need (the sound mixer, the HTTP client) are loaded when first
// used instead of being linked: the dynamic loader then maps them and everything they pull in
// on the run that needs them, not before main() on every run.

#include <dlfcn.h>

#include <initializer_list>
#include <string>

namespace Engine::SharedLibrary {

// The first of these file names that loads, kept for the rest of the run; null with the
// loader's reason in `error` when none does.
inline void* OpenFirst(std::initializer_list<const char*> names, std::string& error) {
    for (const char* name : names) {
        if (void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return library;
        const char* reason = dlerror();
        error = reason ? reason : name;
    }
    return nullptr;
}

// Points `function` at the library's function of this name; false when it has none.
template <typename F>
bool Resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

inline std::string LastError() {
    const char* reason = dlerror();
    return reason ? reason : "unknown";
}

inline void Close(void* library) { dlclose(library); }

}  // namespace Engine::SharedLibrary
