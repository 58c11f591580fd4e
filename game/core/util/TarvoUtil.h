#pragma once
// Platform flags, a short game name, and turning a callback-style operation into a task.

#include "engine/async/Task.h"
#include "game/core/routines/ThreadDispatcher.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Tarvo::Common {

class TarvoUtil {
public:
    // The desktop build has no editor. It stands in for the Android build: the Android flags
    // and keys apply.
    static bool IsEditor() { return false; }
    static bool IsAndroid() { return true; }
    static bool IsIOS() { return false; }

    // The product name with every space removed, cut to its first 5 characters when it is 6
    // or more characters long.
    static std::string GetShortenedAndCleanedGameName();
    static std::string ShortenAndCleanGameName(std::string_view productName);

    // Turns a callback-style operation into a task: calls `registerCallback` at once with a
    // callback that completes the task with the value it is given, on whatever thread calls
    // it. A second call of the callback is ignored. `registerCallback` takes a
    // std::function<void(T)>.
    template <typename T, typename Register>
    static Engine::Task<T> ConvertToTask(Register&& registerCallback) {
        Engine::TaskCompletionSource<T> source;
        std::function<void(T)> complete = [source](T value) mutable { source.TrySetResult(std::move(value)); };
        std::forward<Register>(registerCallback)(std::move(complete));
        return source.Task();
    }

    // The same, but the completion is handed to the main-thread dispatcher, so the task always
    // completes on the main thread, in a later frame.
    template <typename T, typename Register>
    static Engine::Task<T> ConvertToTaskOnMainThread(Register&& registerCallback) {
        Engine::TaskCompletionSource<T> source;
        std::function<void(T)> complete = [source](T value) {
            Tarvo::Utilities::ThreadDispatcher::AddAction(
                [source, value = std::move(value)]() mutable { source.TrySetResult(std::move(value)); });
        };
        std::forward<Register>(registerCallback)(std::move(complete));
        return source.Task();
    }
};

}  // namespace Tarvo::Common
