#pragma once
// What the back stack holds: a callable bound to an owner and one of its operations, with
// the operation's name. Two back actions are equal when owner and operation are, so a screen
// removes its entry by building an equal action anew. The name is kept for the diagnostic
// list of the back stack; for actions made with Bind it is also the operation's identity.

#include "engine/async/Tasks.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <string>
#include <type_traits>
#include <utility>

namespace Manager {

class BackAction {
public:
    static constexpr const char* kUnnamed = "Invoke";
    static constexpr const char* kOwnerGoneLog = "Back action {} skipped: its owner no longer exists";

    BackAction() = default;
    // Any engine action (a delegate bound elsewhere keeps its own identity).
    BackAction(Engine::Action action, std::string name = kUnnamed)
        : action_(std::move(action)), name_(std::move(name)) {}

    // An owner's operation without result.
    template <typename T>
    static BackAction Bind(T* owner, void (T::*method)(), std::string name) {
        return Make(owner, std::move(name), [method](T* self) { (self->*method)(); });
    }
    // An owner's asynchronous operation (a screen's close): started and left to run; an error
    // that ends it is logged.
    template <typename T, typename R>
    static BackAction Bind(T* owner, Engine::Task<R> (T::*method)(), std::string name) {
        return Make(owner, std::move(name), [method](T* self) { Engine::Tasks::Forget((self->*method)()); });
    }

    void operator()() const {
        if (action_) action_();
    }
    explicit operator bool() const { return static_cast<bool>(action_); }
    const std::string& Name() const { return name_; }
    const Engine::Action& Action() const { return action_; }

    friend bool operator==(const BackAction& a, const BackAction& b) { return a.action_ == b.action_; }

private:
    template <typename T, typename Call>
    static BackAction Make(T* owner, std::string name, Call call) {
        std::string label = name;
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            // An engine object may be destroyed while its entry is still on the stack.
            Engine::Ref<T> ref(owner);
            auto fn = [ref, call, label] {
                if (T* self = ref.Get()) call(self);
                else Engine::Log::WarningF(kOwnerGoneLog, label);
            };
            // Named first: the identity is hashed from the name, which the constructor then
            // takes (arguments of one call may be evaluated in any order).
            Engine::Action action = Engine::Action::Named(owner, name, std::move(fn));
            return BackAction(std::move(action), std::move(name));
        } else {
            auto fn = [owner, call] { call(owner); };
            Engine::Action action = Engine::Action::Named(owner, name, std::move(fn));
            return BackAction(std::move(action), std::move(name));
        }
    }

    Engine::Action action_;
    std::string name_ = kUnnamed;
};

}  // namespace Manager
