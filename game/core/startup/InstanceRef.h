#pragma once
// The handle through which code reaches a manager's single instance. It reads empty before
// the manager exists and once the engine has destroyed it. Using an empty handle (calling
// through it) throws MissingInstanceError: that is the "missing object" failure the calling
// feature catches where it catches its failures, never undefined behaviour.

#include "engine/core/Object.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

class MissingInstanceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
[[noreturn]] void ThrowMissingInstance(const std::type_info& type);
}  // namespace detail

template <typename T>
class InstanceRef {
public:
    InstanceRef() = default;
    InstanceRef(std::nullptr_t) {}
    explicit InstanceRef(const Engine::Ref<T>& ref) : ref_(ref) {}
    InstanceRef(T* object) : ref_(object) {}

    // The object, or null when there is none.
    T* Get() const { return ref_.Get(); }
    explicit operator bool() const { return ref_.Get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    friend bool operator==(const InstanceRef& a, const InstanceRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const InstanceRef& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const {
        T* object = ref_.Get();
        if (!object) detail::ThrowMissingInstance(typeid(T));
        return object;
    }
    Engine::Ref<T> ref_;
};
