#pragma once
// The one door to the maker's REST back end. The back-end bootstrap calls Init once at
// start-up (game id, private data folder, logger); from then on a feature asks ApiUtil for an
// endpoint object of the API it needs. Each factory makes a fresh configuration holding the
// access token stored at the moment of the call and the game id ("X-GAME-ID"), and a new
// endpoint object over it, so an object made after a refresh carries the new token. Callers
// include the endpoint's own header for its operations.
//
// Besides the factories: the race's notification socket address, the IP check service, and
// the reward service's claim address and calls (through the small REST client).

#include "engine/async/Task.h"
#include "game/api/auth/Authentication.h"
#include "game/api/facade/IpCheckService.h"
#include "game/api/facade/Records.h"
#include "game/api/facade/RestClient.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tarvo::BAuthServer::Api { class UserRestControllerApi; }
namespace Tarvo::BLevelApi::Api { class ProgressLogRestControllerV2Api; }
namespace Tarvo::BProfileApi::Api { class ProfileRestControllerApi; }
namespace Tarvo::BTournamentApi::Api { class TournamentRestControllerApi; }
namespace Tarvo::BLeaderboardApi::Api {
class LeaderboardRestControllerApi;
class RankingRestControllerApi;
class ScoreRestControllerApi;
}  // namespace Tarvo::BLeaderboardApi::Api
namespace Tarvo::BCrossPromotionApi::Api { class CrossPromotionRestControllerV2Api; }
namespace Tarvo::BConfigApi::Api {
class GameConfigRestControllerApi;
class BuildInfoRestControllerApi;
class ProfilerLogRestControllerApi;
class LibraryVersionRestControllerApi;
}  // namespace Tarvo::BConfigApi::Api
namespace Tarvo::BExternalEventApi::Api { class ExternalEventRestControllerApi; }
namespace Tarvo::BAdEventService::Api { class AdEventRestControllerApi; }
namespace Tarvo::BProfanityCheckApi::Api { class ProfanityCheckApi; }
namespace Tarvo::BGameApi::Api {
class WalletRestControllerApi;
class UserTagRestControllerApi;
class TeamRestControllerApi;
class TournamentRestControllerApi;
class ParticipationRestControllerApi;
class MemberRestControllerApi;
class HelpRestControllerApi;
class HelpInventoryRestControllerApi;
class RewardRestControllerApi;
class RoomRestControllerApi;
class MessageRestControllerApi;
class SessionRestControllerApi;
class EventLogRestControllerApi;
class QATestObservabilityApi;
class GameSettingsApi;
}  // namespace Tarvo::BGameApi::Api

namespace TarvoApiClient {

class ApiUtil {
public:
    static constexpr const char* BuildKeyHeader = "X-BUILD-KEY";

    // A game id that is none or empty: ArgumentException "gameId cannot be null or empty"
    // ("gameId"); an empty data directory: "dataDirectory cannot be null or empty"
    // ("dataDirectory"). Sets the game id and logger, installs the process-wide JSON defaults,
    // creates the account layer and hands the logger to the IP check service.
    static void Init(const std::string& gameId, const std::string& dataDirectory, std::shared_ptr<ILogger> logger);

    static std::shared_ptr<TarvoApiClient::Authentication> Authentication();
    static std::map<std::string, std::string> GetApiKeyPrefix();
    static const std::string& GameId();
    static std::shared_ptr<ILogger> Logger();
    // The access token stored at the moment of the call.
    static std::string CurrentAccessToken();

    template <typename Api>
    using Ptr = std::shared_ptr<Api>;
    static Ptr<Tarvo::BAuthServer::Api::UserRestControllerApi> UserApi();
    static Ptr<Tarvo::BProfileApi::Api::ProfileRestControllerApi> ProfileApi();
    static Ptr<Tarvo::BGameApi::Api::WalletRestControllerApi> WalletApi();
    static Ptr<Tarvo::BLevelApi::Api::ProgressLogRestControllerV2Api> ProgressLogApi();
    static Ptr<Tarvo::BCrossPromotionApi::Api::CrossPromotionRestControllerV2Api> CrossPromotionApi();
    static Ptr<Tarvo::BTournamentApi::Api::TournamentRestControllerApi> TournamentApi();
    static Ptr<Tarvo::BConfigApi::Api::GameConfigRestControllerApi> GameConfigApi();
    static Ptr<Tarvo::BConfigApi::Api::BuildInfoRestControllerApi> BuildInfoApi();
    static Ptr<Tarvo::BConfigApi::Api::ProfilerLogRestControllerApi> ProfilerApi();
    static Ptr<Tarvo::BGameApi::Api::UserTagRestControllerApi> UserTagApi();
    static Ptr<Tarvo::BLeaderboardApi::Api::LeaderboardRestControllerApi> LeaderboardApi();
    static Ptr<Tarvo::BLeaderboardApi::Api::RankingRestControllerApi> RankingApi();
    static Ptr<Tarvo::BLeaderboardApi::Api::ScoreRestControllerApi> ScoresApi();
    static Ptr<Tarvo::BExternalEventApi::Api::ExternalEventRestControllerApi> ExternalEventApi();
    static Ptr<Tarvo::BAdEventService::Api::AdEventRestControllerApi> AdEventApi();
    static Ptr<Tarvo::BGameApi::Api::TeamRestControllerApi> TeamApi();
    static Ptr<Tarvo::BGameApi::Api::TournamentRestControllerApi> TeamTournamentApi();
    static Ptr<Tarvo::BGameApi::Api::ParticipationRestControllerApi> TeamParticipationApi();
    static Ptr<Tarvo::BGameApi::Api::MemberRestControllerApi> TeamMemberApi();
    static Ptr<Tarvo::BGameApi::Api::HelpRestControllerApi> TeamHelpApi();
    static Ptr<Tarvo::BGameApi::Api::HelpInventoryRestControllerApi> TeamHelpInventoryApi();
    static Ptr<Tarvo::BGameApi::Api::RewardRestControllerApi> TeamRewardApi();
    static Ptr<Tarvo::BGameApi::Api::RoomRestControllerApi> MessageRoomApi();
    static Ptr<Tarvo::BGameApi::Api::MessageRestControllerApi> MessageApi();
    static Ptr<Tarvo::BGameApi::Api::SessionRestControllerApi> SessionApi();
    static Ptr<Tarvo::BGameApi::Api::EventLogRestControllerApi> EventLogApi();
    static Ptr<Tarvo::BGameApi::Api::QATestObservabilityApi> TestObservabilityApi();
    // Made with its own defaults: no token, no game id.
    static Ptr<Tarvo::BConfigApi::Api::LibraryVersionRestControllerApi> LibraryVersionApi();
    // "X-BUILD-KEY" = the key without surrounding blanks; a key that is none, empty or blank:
    // ArgumentException "A build key is required for the Game Settings API." ("buildKey").
    static Ptr<Tarvo::BGameApi::Api::GameSettingsApi> GameSettingsApi(const std::string& buildKey);
    // Made with its own defaults; nothing in the game calls it.
    static Ptr<Tarvo::BProfanityCheckApi::Api::ProfanityCheckApi> ProfanityApi();

    // The race's socket address: "wss://" + notification host and version + "/ws?token=" +
    // token + "&gameId=" + game id, both escaped as URL data.
    static std::string TournamentApiWebSocketUrl();
    static IpCheckService& IpCheckApi();

    // The reward service. Without an account holding a user: InvalidOperationException.
    static std::string GetClaimOfferUrl();
    static Engine::Task<bool> PartnerOfferExistsAsync(std::optional<std::string> gameId = std::nullopt);
    static Engine::Task<std::vector<OfferClaimSummary>> GetOfferClaimSummaryAsync(std::string offerSpecId);
    static Engine::Task<std::vector<OfferClaimSummary>> GetOfferClaimSummaryAsync();
    static Engine::Task<std::optional<Backend::Model::Guid>> GetOfferIdByAppAndDeviceAsync(std::string appId, std::string deviceId);

    // Returns the facade to its state before Init (tests).
    static void ResetForTests();

private:
    static RestClient& RewardRestClient();
};

}  // namespace TarvoApiClient
