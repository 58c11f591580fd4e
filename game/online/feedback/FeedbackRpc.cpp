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

// Refreshes the session, then calls the procedure; the whole answer. Every argument of an
// awaited call is a named local (g++ 12 may destroy a temporary inside co_await twice).
Engine::Task<ApiRpc> Call(std::string id, std::string payload) {
    auto manager = NakamaManager::instance();
    if (!manager) throw std::runtime_error(FeedbackRpc::kNoConnection);
    Engine::Task<void> refresh = manager->RefreshSessionAsync(false);
    co_await refresh;
    // Read the manager again: it may have gone while the refresh was awaited.
    auto again = NakamaManager::instance();
    if (!again) throw std::runtime_error(FeedbackRpc::kNoConnection);
    std::shared_ptr<TarvoStudio::Auth::INakamaClient> client = again->Client();
    Engine::Task<ApiRpc> call = client->RpcAsync(again->Session(), id, payload);
    ApiRpc answer = co_await call;
    co_return answer;
}

}  // namespace

Engine::Task<std::string> FeedbackRpc::GetFeedbackAskingOptions(std::string lang) {
    try {
        Engine::Task<ApiRpc> call = Call(GetFeedbackOptionsRpc, FeedbackOptionsRequest(lang));
        ApiRpc answer = co_await call;
        co_return answer.Payload;
    } catch (const std::exception& e) {
        Engine::Log::InfoF(kOptionsErrorLog, e.what());
    }
    co_return std::string();
}

Engine::Task<std::string> FeedbackRpc::SendFeedbackResponse(std::string payload) {
    try {
        Engine::Task<ApiRpc> call = Call(SendFeedbackResponseRpc, payload);
        ApiRpc answer = co_await call;
        Engine::Log::Info(std::string(kSentLog) + answer.Id + " " + Engine::Excerpt(answer.Payload));
        co_return answer.Payload;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kSendErrorLog) + e.what());
    }
    co_return std::string();
}

}  // namespace TarvoStudio::FeedbackSystem
