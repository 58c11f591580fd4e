#pragma once
// The parts a screen's content must provide, read where a sequence needs them: a missing one
// is a clear failure of the sequence, not a null dereference.

#include "engine/core/Object.h"

#include <stdexcept>
#include <string>

namespace Manager {

template <typename T>
T& Required(const Engine::Ref<T>& part, const char* what) {
    if (T* object = part.Get()) return *object;
    throw std::runtime_error(std::string("the screen has no ") + what);
}

}  // namespace Manager
