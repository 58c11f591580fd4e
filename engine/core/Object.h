#pragma once
// Base of everything the engine owns (game objects and components): a name, an id, and a
// life token that weak handles read, so a handle to a destroyed object reads empty.

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return instanceId_; }
    // The id the next object made will have: ids grow with every object, so an object made
    // after this call has an id at least this one.
    static uint64_t NextInstanceId();
    const std::shared_ptr<LifeToken>& Token() const { return token_; }
    bool IsAlive() const { return token_->alive; }

private:
    uint64_t instanceId_;
    std::shared_ptr<LifeToken> token_;
};

// A weak handle to an engine object: empty once the object has been destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), token_(object ? object->Token() : nullptr) {}

    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return token_ && token_->alive ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        object_ = nullptr;
        token_.reset();
    }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* object_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace Engine
