#pragma once
// Building blocks of the shortcuts: a tween of one property of a component, targeted at the
// component and linked to it. The getter and setter reach the component through a weak
// handle, so a tween whose component is gone writes nothing, even inside a sequence that
// plays on.

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <utility>

namespace Engine::detail {

// Targets and links a tween to a component (an empty handle when there is none).
template <typename C>
Tween Attach(Tween tween, C* component) {
    const Object* object = component;
    tween.SetTarget(object).SetLink(object);
    return tween;
}

// Logs a shortcut called without a component; the caller returns an empty tween.
inline Tween MissingTarget(const char* shortcut) {
    Log::WarningF("{}: no target; no tween made", shortcut);
    return Tween();
}

template <typename T, typename C, typename Get, typename Set>
Tween PropertyTween(const char* shortcut, C* component, Get get, Set set, T endValue, float duration) {
    if (!component) return MissingTarget(shortcut);
    Ref<C> ref(component);
    std::function<T()> getter = [ref, get]() -> T {
        C* c = ref.Get();
        return c ? get(*c) : T{};
    };
    std::function<void(T)> setter = [ref, set](T value) {
        if (C* c = ref.Get()) set(*c, value);
    };
    return Attach(Tween::To<T>(std::move(getter), std::move(setter), endValue, duration), component);
}

// A getter and setter pair of a component property, for paths, punches and shakes.
template <typename T, typename C, typename Get, typename Set>
std::pair<std::function<T()>, std::function<void(T)>> Accessors(C* component, Get get, Set set) {
    Ref<C> ref(component);
    return {[ref, get]() -> T {
                C* c = ref.Get();
                return c ? get(*c) : T{};
            },
            [ref, set](T value) {
                if (C* c = ref.Get()) set(*c, value);
            }};
}

}  // namespace Engine::detail
