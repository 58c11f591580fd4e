#pragma once
// The facade's own records, outside every generated API: the addresses of the services it
// reaches without a generated client, the error body the maker's services return, the reward
// service's offer-claim summaries, and the messages of the tournament notification socket
// (read by the race, member names matched without regard to case).

#include "game/backend/model/Model.h"

#include <stdexcept>
#include <string>

namespace TarvoApiClient {
using namespace Backend::Model::Declare;

// The fixed addresses. The reward service and the notification socket live under the
// back-end root (its "reward" and "tournament-notification" folders); the proxy detection
// service is a public one with an address of its own in the network settings.
struct IDefaults {
    static constexpr const char* TournamentNotificationApiVersion = "v1.0.11";
    // Host and path of the notification service, then "/v1.0.11"; no scheme.
    static std::string TournamentNotificationApiUrl();
    // "wss" for the back end, "ws" only when the root is plain http on the loopback host.
    static std::string TournamentNotificationScheme();
    static std::string RewardApiUrl();
    static std::string ProxyCheckApiUrl();
};

class ApiError : public std::runtime_error {
public:
    ApiError(const std::string& message, std::string responseContent, int statusCode)
        : std::runtime_error(message), ResponseContent(std::move(responseContent)), StatusCode(statusCode) {}
    std::string ResponseContent;
    int StatusCode;
};

struct ApiErrorResponse {
    LEXORA_RECORD(ApiErrorResponse, (Text, Timestamp, Optional), (int32_t, Status, Optional), (Text, Error, Optional),
                  (Text, ErrorCode, Optional), (Text, Message, Optional), (Text, Path, Optional))
};

struct UserSummary {
    LEXORA_RECORD(UserSummary, (Guid, Id, Optional), (Text, Username, Optional), (Text, Name, Optional))
};

struct OfferClaimSummary {
    LEXORA_RECORD(OfferClaimSummary, (Ptr<UserSummary>, User, Optional), (Guid, PartnerUserId, Optional),
                  (bool, Redeemed, Optional), (bool, OfferCreated, Optional), (std::optional<Guid>, OfferId, Optional),
                  (int32_t, TaskCompletionRatioPercentage, Optional))
};

struct MatchStatusHolder {
    LEXORA_ENUM(MatchStatus, PENDING, STARTED, FINISHED)
};
using MatchStatus = MatchStatusHolder::MatchStatus;

// The envelope of every socket message; the body record is picked by the type.
struct WebSocketMessage {
    static constexpr const char* MatchJoinType = "match-join";
    static constexpr const char* ScoreSubmitType = "score-submit";
    static constexpr const char* MatchEventType = "match-event";
    LEXORA_RECORD(WebSocketMessage, (Text, Type, Optional), (JsonValue, Content, Optional))
};

struct UserJoinedInfo {
    LEXORA_RECORD(UserJoinedInfo, (Text, TournamentName, Optional), (Text, MatchId, Optional),
                  (TarvoApiClient::MatchStatus, MatchStatus, Optional), (Text, UserId, Optional))
};

struct ScoreInfo {
    LEXORA_RECORD(ScoreInfo, (int64_t, Score, Optional), (int32_t, Rank, Optional), (Text, UserId, Optional),
                  (DateTime, CreatedAt, Optional), (DateTime, UpdatedAt, Optional))
};

struct MatchFinishedInfo {
    LEXORA_RECORD(MatchFinishedInfo, (Text, MatchId, Optional), (MatchStatus, Status, Optional))
};

struct ServerSentEvent {
    LEXORA_RECORD(ServerSentEvent, (int32_t, Id, Optional), (int64_t, Timestamp, Optional), (Text, Channel, Optional),
                  (Text, Message, Optional))
};

}  // namespace TarvoApiClient
