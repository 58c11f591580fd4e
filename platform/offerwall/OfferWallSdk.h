#pragma once
// Stand-in of the offer-wall partner's account-link SDK. The game initialises it with the
// device identifiers, the account id and the integration key, reads its status, starts linking
// from a placement or engages a linked player, and hears its four events (status, link
// completed, error, log line), all on the main thread.
//
// Rules the game relies on: initialising again with equal settings is ignored; new settings
// put the status back to NotInitialized until the next status report; a missing key is
// reported as an InvalidConfiguration error. Start linking and engage do nothing before
// initialisation or while the status is NotInitialized; otherwise they show a placeholder wall
// (a PlaceholderPanel) whose "Link account" button completes the link.
//
// Tests (and a scripted run) drive it: ReportStatus, CompleteLink, ReportError, and the record
// of every initialisation and forwarded tap. `LEXORA_OFFER_WALL_STATUS` (eligible, linked,
// notavailable, blocked, disabled, none) is the status reported after each initialisation,
// eligible by default; `none` reports nothing.

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform::OfferWall {

enum class Status { NotInitialized = 0, Eligible = 1, Linked = 2, NotAvailable = 3, Blocked = 4, Disabled = 5 };
enum class Placement { Popup = 0, RewardHub = 1, Banner = 2 };
enum class ErrorCode {
    Unknown = 0,
    InvalidConfiguration = 1,
    NetworkFailure = 2,
    ServerError = 3,
    RateLimited = 4,
    Disabled = 5,
    LinkingFailed = 6,
    InvalidState = 7,
    Unexpected = 8
};
enum class LogLevel { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4 };

const char* StatusName(Status status);
const char* ErrorCodeName(ErrorCode code);
// The status named by a script value ("eligible", "linked", ...); none for "none" or unknown.
std::optional<Status> ParseStatus(const std::string& text);

struct Settings {
    std::string googleAdvertisingId;
    std::string idfa;
    std::string idfv;
    std::string adjustDeviceId;
    std::string accountId;
    std::string iosIntegrationKey;
    std::string androidIntegrationKey;
    friend bool operator==(const Settings&, const Settings&) = default;
};

class OfferWallSdk {
public:
    static constexpr const char* kWallName = "OfferWallPlaceholder";
    static constexpr const char* kLinkButton = "Link account";
    static constexpr const char* kCloseButton = "Close";
    static constexpr const char* kNoKeyMessage = "No integration key for this platform.";

    // The one SDK of the current world.
    static OfferWallSdk& Instance();

    void Initialize(const Settings& settings);
    bool IsInitialized() const { return settings_.has_value(); }
    Status CurrentStatus() const { return status_; }
    void StartLinking(Placement placement);
    void Engage();

    Engine::Event<Status>& StatusChanged() { return statusChanged_; }
    Engine::Event<const std::string&>& LinkCompleted() { return linkCompleted_; }
    Engine::Event<ErrorCode, const std::string&>& ErrorRaised() { return error_; }
    Engine::Event<LogLevel, const std::string&>& LogLine() { return log_; }

    // --- driven by tests and the placeholder wall ---
    void ReportStatus(Status status);
    // Completes a link: the status becomes Linked (reported), then the link-completed event.
    void CompleteLink(const std::string& linkedAt);
    void ReportError(ErrorCode code, const std::string& message);
    void ReportLog(LogLevel level, const std::string& message);

    const std::vector<Settings>& Initializations() const { return initializations_; }
    const std::vector<Placement>& LinkStarts() const { return linkStarts_; }
    int Engagements() const { return engagements_; }
    // The placeholder wall when it is up, else null.
    Engine::GameObject* Wall() const;

private:
    void ShowWall(const std::string& title, const std::string& body, bool offerLink);

    std::optional<Settings> settings_;
    Status status_ = Status::NotInitialized;
    std::vector<Settings> initializations_;
    std::vector<Placement> linkStarts_;
    int engagements_ = 0;
    Engine::Ref<Engine::GameObject> wall_;
    Engine::Event<Status> statusChanged_;
    Engine::Event<const std::string&> linkCompleted_;
    Engine::Event<ErrorCode, const std::string&> error_;
    Engine::Event<LogLevel, const std::string&> log_;
};

}  // namespace Platform::OfferWall
