/*
 * Plays the part of an offer wall locally: it tracks an account status, raises events and shows a
 * placeholder panel with buttons. Initialize must accept settings and a status must be reported
 * before StartLinking or Engage shows anything. The status comes from an environment variable, or
 * from ReportStatus, and the panel's link button sets it to Linked through CompleteLink. Calls to
 * initialise, link and engage are also recorded.
 */
#include "platform/offerwall/OfferWallSdk.h"

#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "engine/system/DateTime.h"
#include "platform/ui/PlaceholderPanel.h"

#include <cstdlib>

namespace Platform::OfferWall {
namespace {

Engine::WorldLocal<OfferWallSdk>& Sdks() {
    static Engine::WorldLocal<OfferWallSdk> sdks;
    return sdks;
}

// The status a scripted run reports after each initialisation.
std::optional<Status> ScriptedStatus() {
    const char* value = std::getenv("LEXORA_OFFER_WALL_STATUS");
    // Unset or empty gives Eligible. A word ParseStatus does not know gives nullopt, and
    // Initialize then reports no status, so the wall stays unavailable until ReportStatus is
    // called.
    if (!value || !*value) return Status::Eligible;
    return ParseStatus(value);
}

}  // namespace

const char* StatusName(Status status) {
    switch (status) {
        case Status::NotInitialized: return "NotInitialized";
        case Status::Eligible: return "Eligible";
        case Status::Linked: return "Linked";
        case Status::NotAvailable: return "NotAvailable";
        case Status::Blocked: return "Blocked";
        case Status::Disabled: return "Disabled";
    }
    return "NotInitialized";
}

const char* ErrorCodeName(ErrorCode code) {
    switch (code) {
        case ErrorCode::Unknown: return "Unknown";
        case ErrorCode::InvalidConfiguration: return "InvalidConfiguration";
        case ErrorCode::NetworkFailure: return "NetworkFailure";
        case ErrorCode::ServerError: return "ServerError";
        case ErrorCode::RateLimited: return "RateLimited";
        case ErrorCode::Disabled: return "Disabled";
        case ErrorCode::LinkingFailed: return "LinkingFailed";
        case ErrorCode::InvalidState: return "InvalidState";
        case ErrorCode::Unexpected: return "Unexpected";
    }
    return "Unknown";
}

// Matches exact lower-case words. NotInitialized has no word, so a script cannot ask for it.
std::optional<Status> ParseStatus(const std::string& text) {
    if (text == "eligible") return Status::Eligible;
    if (text == "linked") return Status::Linked;
    if (text == "notavailable") return Status::NotAvailable;
    if (text == "blocked") return Status::Blocked;
    if (text == "disabled") return Status::Disabled;
    return std::nullopt;
}

OfferWallSdk& OfferWallSdk::Instance() { return Sdks().Get(); }

void OfferWallSdk::Initialize(const Settings& settings) {
    // Repeating the same settings does nothing; different ones start over and reset the status.
    if (settings_ && *settings_ == settings) return;
    // One key of the two is enough. A refusal leaves earlier settings and status as they were.
    if (settings.androidIntegrationKey.empty() && settings.iosIntegrationKey.empty()) {
        ReportError(ErrorCode::InvalidConfiguration, kNoKeyMessage);
        return;
    }
    // Stored before the status is reported, so a status handler that calls Engage already finds
    // the settings in place.
    settings_ = settings;
    initializations_.push_back(settings);
    status_ = Status::NotInitialized;
    ReportLog(LogLevel::Info, "Initialized; waiting for the account status.");
    if (std::optional<Status> scripted = ScriptedStatus()) ReportStatus(*scripted);
}

void OfferWallSdk::StartLinking(Placement placement) {
    // Recorded before the check, so an attempt made too early is still counted although no wall
    // appears; Engage does the same.
    linkStarts_.push_back(placement);
    if (!settings_ || status_ == Status::NotInitialized) return;
    ShowWall("Link your account", "Link this game to the rewards service and earn rewards for offers.", true);
}

void OfferWallSdk::Engage() {
    ++engagements_;
    if (!settings_ || status_ == Status::NotInitialized) return;
    // The link button is offered unless the account is already linked.
    ShowWall("Offers", "Complete offers to earn rewards.", status_ != Status::Linked);
}

void OfferWallSdk::ReportStatus(Status status) {
    // Set before the event, so a handler that opens the wall works with the new status.
    status_ = status;
    statusChanged_.Invoke(status);
}

void OfferWallSdk::CompleteLink(const std::string& linkedAt) {
    // Listeners hear of the Linked status before the link's completion, and can rely on it in the
    // completion handler.
    ReportStatus(Status::Linked);
    linkCompleted_.Invoke(linkedAt);
}

void OfferWallSdk::ReportError(ErrorCode code, const std::string& message) { error_.Invoke(code, message); }

void OfferWallSdk::ReportLog(LogLevel level, const std::string& message) { log_.Invoke(level, message); }

Engine::GameObject* OfferWallSdk::Wall() const { return wall_.Get(); }

void OfferWallSdk::ShowWall(const std::string& title, const std::string& body, bool offerLink) {
    // Removes a wall that is still open, so a new one replaces it and they do not pile up.
    if (Engine::GameObject* open = wall_.Get()) Engine::GameObject::Destroy(open);
    std::vector<PlaceholderButton> buttons;
    if (offerLink) {
        // The wall is destroyed before CompleteLink raises its events. In the other order, a wall
        // opened by one of those handlers would be the one destroyed.
        buttons.push_back({kLinkButton, Engine::Action::Named(this, "LinkAccount", [this] {
                               if (Engine::GameObject* open = wall_.Get()) Engine::GameObject::Destroy(open);
                               CompleteLink(Engine::DateTime::UtcNow().ToString("o"));
                           })});
    }
    buttons.push_back({kCloseButton, Engine::Action::Named(this, "CloseWall", [this] {
                           if (Engine::GameObject* open = wall_.Get()) Engine::GameObject::Destroy(open);
                       })});
    // Remembered so that the buttons and the next ShowWall can find the open panel; the code tests
    // Get for null each time before destroying it.
    wall_ = Engine::Ref<Engine::GameObject>(PlaceholderPanel::Create(kWallName, title, body, std::move(buttons)));
}

}  // namespace Platform::OfferWall
