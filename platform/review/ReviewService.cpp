/*
 * Simulates review operations that finish by the clock rather than by callback. Start stamps each
 * operation with the scripted outcome and a finishing time, and the caller polls IsDone until real
 * time reaches it; no work runs in between. Requests and launches are counted separately, and a
 * launch does not check for an earlier request.
 */
#include "platform/review/ReviewService.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLocal.h"

#include <cstdlib>
#include <limits>
#include <string_view>

namespace Platform {
namespace {

Engine::WorldLocal<ReviewService>& Services() {
    static Engine::WorldLocal<ReviewService> services;
    return services;
}

}  // namespace

bool ReviewService::Operation::IsDone() const {
    return outcome != Outcome::Hang && Engine::Time::realtimeSinceStartup() >= doneAt;
}

ReviewService& ReviewService::Instance() { return Services().Get(); }

ReviewService::ReviewService() {
    if (const char* mode = std::getenv("LEXORA_REVIEW")) {
        const std::string_view m(mode);
        // Other values, including ok, leave the default success.
        if (m == "fail") outcome_ = Outcome::Fail;
        else if (m == "hang") outcome_ = Outcome::Hang;
    }
    // Text that is not a number gives 0, so operations are done at once.
    if (const char* delay = std::getenv("LEXORA_REVIEW_DELAY")) seconds_ = std::atof(delay);
}

std::shared_ptr<ReviewService::Operation> ReviewService::Start() {
    auto operation = std::make_shared<Operation>();
    // The outcome is copied, so a later Script call affects only operations started after it.
    operation->outcome = outcome_;
    operation->doneAt = outcome_ == Outcome::Hang ? std::numeric_limits<double>::infinity()
                                                  : Engine::Time::realtimeSinceStartup() + seconds_;
    return operation;
}

std::shared_ptr<ReviewService::Operation> ReviewService::RequestReviewFlow() {
    ++requests_;
    Engine::Log::Info("[Review] review flow requested");
    return Start();
}

std::shared_ptr<ReviewService::Operation> ReviewService::LaunchReviewFlow() {
    ++launches_;
    Engine::Log::Info("[Review] review flow launched");
    return Start();
}

}  // namespace Platform
