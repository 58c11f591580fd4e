#pragma once
// The local stand-in of the store's in-app review service: a request prepares a review flow,
// a launch shows it. Each operation is done after a scripted delay of real time and either
// succeeds or fails; a scripted hang never finishes, as a stalled service would. The store's
// own page is opened by address (Application::OpenURL), not here. LEXORA_REVIEW=ok|fail|hang
// and LEXORA_REVIEW_DELAY=S script a run; tests script the instance. One per world.

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class ReviewService {
public:
    enum class Outcome { Succeed, Fail, Hang };

    // An operation of the service, polled once per frame by the caller.
    struct Operation {
        bool IsDone() const;
        bool HasError() const { return IsDone() && outcome == Outcome::Fail; }
        double doneAt = 0;  // real time
        Outcome outcome = Outcome::Succeed;
    };

    static ReviewService& Instance();
    ReviewService();

    std::shared_ptr<Operation> RequestReviewFlow();
    std::shared_ptr<Operation> LaunchReviewFlow();

    void Script(Outcome outcome, double seconds) {
        outcome_ = outcome;
        seconds_ = seconds;
    }
    int Requests() const { return requests_; }
    int Launches() const { return launches_; }

private:
    std::shared_ptr<Operation> Start();

    Outcome outcome_ = Outcome::Succeed;
    double seconds_ = 0.2;
    int requests_ = 0;
    int launches_ = 0;
};

}  // namespace Platform
