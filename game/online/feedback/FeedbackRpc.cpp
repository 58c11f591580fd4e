/*
 * Runs the two feedback procedures as coroutines and turns a thrown failure into a log line and an
 * empty text. Callers therefore learn of a failure only from the empty result, and an empty
 * payload from the server looks the same to them. No state is kept between calls.
 */
#include "game/online/feedback/FeedbackRpc.h"

#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "game/online/connection/NakamaManager.h"
#include "game/online/feedback/FeedbackOptions.h"

#include <stdexcept>

namespace TarvoStudio::FeedbackSystem {
namespace {

using TarvoStudio::Auth::ApiRpc;
using TarvoStudio::Auth::NakamaManager;

}  // namespace

// The language code is taken by value so that it lives in the coroutine's frame rather than in the
// caller's.
Engine::Task<std::string> FeedbackRpc::GetFeedbackAskingOptions(std::string lang) {
    try {
        Engine::Task<ApiRpc> call = NakamaManager::CallRpcAsync(GetFeedbackOptionsRpc, FeedbackOptionsRequest(lang));
        ApiRpc answer = co_await call;
        co_return answer.Payload;
    } catch (const std::exception& e) {
        Engine::Log::InfoF(kOptionsErrorLog, e.what());
    }
    co_return std::string();
}

Engine::Task<std::string> FeedbackRpc::SendFeedbackResponse(std::string payload) {
    try {
        Engine::Task<ApiRpc> call = NakamaManager::CallRpcAsync(SendFeedbackResponseRpc, payload);
        ApiRpc answer = co_await call;
        // Only the server's answer goes into this line, not the payload that was sent.
        Engine::Log::Info(std::string(kSentLog) + answer.Id + " " + Engine::Excerpt(answer.Payload));
        co_return answer.Payload;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kSendErrorLog) + e.what());
    }
    co_return std::string();
}

}  // namespace TarvoStudio::FeedbackSystem
