#include "game/api/facade/ApiUtil.h"
#include "game/backend/client/AccessTokenSource.h"

#include "engine/core/Strings.h"
#include "game/api/ad_event/AdEventRestControllerApi.h"
#include "game/api/auth_server/UserRestControllerApi.h"
#include "game/api/config/BuildInfoRestControllerApi.h"
#include "game/api/config/GameConfigRestControllerApi.h"
#include "game/api/config/LibraryVersionRestControllerApi.h"
#include "game/api/config/ProfilerLogRestControllerApi.h"
#include "game/api/cross_promotion/CrossPromotionRestControllerV2Api.h"
#include "game/api/external_event/ExternalEventRestControllerApi.h"
#include "game/api/game/api/EventLogRestControllerApi.h"
#include "game/api/game/api/GameSettingsApi.h"
#include "game/api/game/api/HelpInventoryRestControllerApi.h"
#include "game/api/game/api/HelpRestControllerApi.h"
#include "game/api/game/api/MemberRestControllerApi.h"
#include "game/api/game/api/MessageRestControllerApi.h"
#include "game/api/game/api/ParticipationRestControllerApi.h"
#include "game/api/game/api/QATestObservabilityApi.h"
#include "game/api/game/api/RewardRestControllerApi.h"
#include "game/api/game/api/RoomRestControllerApi.h"
#include "game/api/game/api/SessionRestControllerApi.h"
#include "game/api/game/api/TeamRestControllerApi.h"
#include "game/api/game/api/TournamentRestControllerApi.h"
#include "game/api/game/api/UserTagRestControllerApi.h"
#include "game/api/game/api/WalletRestControllerApi.h"
#include "game/api/leaderboard/LeaderboardRestControllerApi.h"
#include "game/api/level/ProgressLogRestControllerV2Api.h"
#include "game/api/profanity_check/ProfanityCheckApi.h"
#include "game/api/profile/ProfileRestControllerApi.h"
#include "game/api/tournament/TournamentRestControllerApi.h"
#include "game/backend/client/ClientUtils.h"

#include <mutex>

namespace TarvoApiClient {
namespace {

struct FacadeState {
    std::mutex mutex;
    std::shared_ptr<ILogger> logger = std::make_shared<ConsoleLogger>();
    std::string gameId;
    std::unique_ptr<RestClient> rewardClient;
};
FacadeState& State() {
    static FacadeState state;
    return state;
}

// A new configuration of the endpoint's service with the current token (when `withToken`)
// and the game id prefix, and a new endpoint object over it.
template <typename Api>
std::shared_ptr<Api> Make(bool withToken = true) {
    auto configuration = std::make_shared<typename Api::Configuration>();
    if (withToken) configuration->AccessToken = ApiUtil::CurrentAccessToken();
    configuration->ApiKeyPrefix = ApiUtil::GetApiKeyPrefix();
    return std::make_shared<Api>(std::shared_ptr<const Backend::Client::Configuration>(std::move(configuration)));
}

const AccountUser* SignedInUser(const std::shared_ptr<TarvoApiClient::Authentication>& account, AccountUser& holder) {
    if (!account || !account->HasUser()) return nullptr;
    holder = account->User();
    return holder.Id.IsEmpty() ? nullptr : &holder;
}

std::string Escape(const std::string& text) { return Backend::Client::ClientUtils::EscapeDataString(text); }

std::string Blank(std::string_view text) { return std::string(Engine::Strings::Trim(text)); }

}  // namespace

void ApiUtil::Init(const std::string& gameId, const std::string& dataDirectory, std::shared_ptr<ILogger> logger) {
    if (gameId.empty()) throw Backend::Client::ArgumentException("gameId cannot be null or empty", "gameId");
    if (dataDirectory.empty()) throw Backend::Client::ArgumentException("dataDirectory cannot be null or empty", "dataDirectory");
    {
        std::lock_guard lock(State().mutex);
        State().gameId = gameId;
        if (logger) State().logger = logger;
    }
    Backend::Model::SerializerSettings::SetDefaults({Backend::Model::NullValues::Ignore});
    TarvoApiClient::Authentication::Init(gameId, dataDirectory, Logger());
    IpCheckService::Instance().Logger = Logger();
}

std::shared_ptr<TarvoApiClient::Authentication> ApiUtil::Authentication() { return TarvoApiClient::Authentication::Instance(); }

std::map<std::string, std::string> ApiUtil::GetApiKeyPrefix() { return TarvoApiClient::Authentication::GetApiKeyPrefix(); }

const std::string& ApiUtil::GameId() { return State().gameId; }

std::shared_ptr<ILogger> ApiUtil::Logger() {
    std::lock_guard lock(State().mutex);
    return State().logger;
}

std::string ApiUtil::CurrentAccessToken() { return TarvoApiClient::Authentication::TokenProvider()(); }

// The endpoints made the one way Make makes them: a fresh configuration of their service with
// the current token and the game id prefix.
#define LEXORA_API_ENDPOINT(Name, Api) \
    ApiUtil::Ptr<Api> ApiUtil::Name() { return Make<Api>(); }
LEXORA_API_ENDPOINT(UserApi, Tarvo::BAuthServer::Api::UserRestControllerApi)
LEXORA_API_ENDPOINT(ProfileApi, Tarvo::BProfileApi::Api::ProfileRestControllerApi)
LEXORA_API_ENDPOINT(TournamentApi, Tarvo::BTournamentApi::Api::TournamentRestControllerApi)
LEXORA_API_ENDPOINT(LeaderboardApi, Tarvo::BLeaderboardApi::Api::LeaderboardRestControllerApi)
LEXORA_API_ENDPOINT(RankingApi, Tarvo::BLeaderboardApi::Api::RankingRestControllerApi)
LEXORA_API_ENDPOINT(ScoresApi, Tarvo::BLeaderboardApi::Api::ScoreRestControllerApi)
LEXORA_API_ENDPOINT(WalletApi, Tarvo::BGameApi::Api::WalletRestControllerApi)
LEXORA_API_ENDPOINT(ProgressLogApi, Tarvo::BLevelApi::Api::ProgressLogRestControllerV2Api)
LEXORA_API_ENDPOINT(CrossPromotionApi, Tarvo::BCrossPromotionApi::Api::CrossPromotionRestControllerV2Api)
LEXORA_API_ENDPOINT(BuildInfoApi, Tarvo::BConfigApi::Api::BuildInfoRestControllerApi)
LEXORA_API_ENDPOINT(ProfilerApi, Tarvo::BConfigApi::Api::ProfilerLogRestControllerApi)
LEXORA_API_ENDPOINT(UserTagApi, Tarvo::BGameApi::Api::UserTagRestControllerApi)
LEXORA_API_ENDPOINT(ExternalEventApi, Tarvo::BExternalEventApi::Api::ExternalEventRestControllerApi)
LEXORA_API_ENDPOINT(AdEventApi, Tarvo::BAdEventService::Api::AdEventRestControllerApi)
LEXORA_API_ENDPOINT(TeamApi, Tarvo::BGameApi::Api::TeamRestControllerApi)
LEXORA_API_ENDPOINT(TeamTournamentApi, Tarvo::BGameApi::Api::TournamentRestControllerApi)
LEXORA_API_ENDPOINT(TeamParticipationApi, Tarvo::BGameApi::Api::ParticipationRestControllerApi)
LEXORA_API_ENDPOINT(TeamMemberApi, Tarvo::BGameApi::Api::MemberRestControllerApi)
LEXORA_API_ENDPOINT(TeamHelpApi, Tarvo::BGameApi::Api::HelpRestControllerApi)
LEXORA_API_ENDPOINT(TeamHelpInventoryApi, Tarvo::BGameApi::Api::HelpInventoryRestControllerApi)
LEXORA_API_ENDPOINT(TeamRewardApi, Tarvo::BGameApi::Api::RewardRestControllerApi)
LEXORA_API_ENDPOINT(MessageRoomApi, Tarvo::BGameApi::Api::RoomRestControllerApi)
LEXORA_API_ENDPOINT(MessageApi, Tarvo::BGameApi::Api::MessageRestControllerApi)
LEXORA_API_ENDPOINT(SessionApi, Tarvo::BGameApi::Api::SessionRestControllerApi)
LEXORA_API_ENDPOINT(EventLogApi, Tarvo::BGameApi::Api::EventLogRestControllerApi)
LEXORA_API_ENDPOINT(TestObservabilityApi, Tarvo::BGameApi::Api::QATestObservabilityApi)
#undef LEXORA_API_ENDPOINT

// The game's configuration goes without the token.
ApiUtil::Ptr<Tarvo::BConfigApi::Api::GameConfigRestControllerApi> ApiUtil::GameConfigApi() {
    return Make<Tarvo::BConfigApi::Api::GameConfigRestControllerApi>(false);
}
ApiUtil::Ptr<Tarvo::BConfigApi::Api::LibraryVersionRestControllerApi> ApiUtil::LibraryVersionApi() {
    return std::make_shared<Tarvo::BConfigApi::Api::LibraryVersionRestControllerApi>(
        std::optional<std::string>(Tarvo::BConfigApi::Client::Service::Info().DefaultBasePath()));
}
ApiUtil::Ptr<Tarvo::BGameApi::Api::GameSettingsApi> ApiUtil::GameSettingsApi(const std::string& buildKey) {
    return std::make_shared<Tarvo::BGameApi::Api::GameSettingsApi>(Tarvo::BGameApi::Api::GameSettingsApi::ForBuildKey(buildKey));
}
ApiUtil::Ptr<Tarvo::BProfanityCheckApi::Api::ProfanityCheckApi> ApiUtil::ProfanityApi() {
    return std::make_shared<Tarvo::BProfanityCheckApi::Api::ProfanityCheckApi>(
        std::optional<std::string>(Tarvo::BProfanityCheckApi::Client::Service::Info().DefaultBasePath()));
}

std::string ApiUtil::TournamentApiWebSocketUrl() {
    return IDefaults::TournamentNotificationScheme() + "://" + IDefaults::TournamentNotificationApiUrl() +
           "/ws?token=" + Escape(CurrentAccessToken()) + "&gameId=" + Escape(GameId());
}

IpCheckService& ApiUtil::IpCheckApi() { return IpCheckService::Instance(); }

RestClient& ApiUtil::RewardRestClient() {
    std::lock_guard lock(State().mutex);
    if (!State().rewardClient) State().rewardClient = std::make_unique<RestClient>(IDefaults::RewardApiUrl(), "", State().gameId, true);
    return *State().rewardClient;
}

std::string ApiUtil::GetClaimOfferUrl() {
    AccountUser holder;
    const AccountUser* user = SignedInUser(Authentication(), holder);
    if (!user) throw Backend::Client::InvalidOperationException("Authentication failed. Please authenticate before making a claim.");
    return IDefaults::RewardApiUrl() + "/offer-claims/create/" + GameId() + "?deviceId=" + Escape(user->DeviceId.value_or("")) +
           "&partnerUserId=" + user->Id.ToString();
}

Engine::Task<bool> ApiUtil::PartnerOfferExistsAsync(std::optional<std::string> gameId) {
    std::string id = Blank(gameId.value_or(""));
    if (id.empty()) id = GameId();
    if (id.empty()) throw Backend::Client::InvalidOperationException("No game id. Call ApiUtil.Init first, or pass the game id explicitly.");
    std::optional<Backend::Model::Guid> guid = Backend::Model::Guid::Parse(id);
    if (!guid) throw Backend::Client::ArgumentException("'" + id + "' is not a valid game id.", "gameId");
    Engine::Task<bool> exists = RewardRestClient().GetAsync<bool>("/offer-specs/partner-offer-spec-exist/" + guid->ToString());
    co_return co_await exists;
}

Engine::Task<std::vector<OfferClaimSummary>> ApiUtil::GetOfferClaimSummaryAsync(std::string offerSpecId) {
    std::optional<Backend::Model::Guid> spec = Backend::Model::Guid::Parse(offerSpecId);
    if (!spec) throw Backend::Client::ArgumentException("'" + offerSpecId + "' is not a valid offer spec id.", "offerSpecId");
    AccountUser holder;
    const AccountUser* user = SignedInUser(Authentication(), holder);
    if (!user)
        throw Backend::Client::InvalidOperationException(
            "Authentication failed. Please authenticate before requesting an offer claim summary.");
    Engine::Task<Backend::Model::List<OfferClaimSummary>> summaries = RewardRestClient().GetAsync<Backend::Model::List<OfferClaimSummary>>(
        "/offer-claims/summary/" + spec->ToString() + "?partnerUserId=" + user->Id.ToString());
    Backend::Model::List<OfferClaimSummary> list = co_await summaries;
    co_return list.value_or(std::vector<OfferClaimSummary>{});
}

Engine::Task<std::vector<OfferClaimSummary>> ApiUtil::GetOfferClaimSummaryAsync() {
    std::optional<Backend::Model::Guid> game = Backend::Model::Guid::Parse(GameId());
    if (GameId().empty() || !game)
        throw Backend::Client::InvalidOperationException(
            "No valid game id. Call ApiUtil.Init with the game's id before requesting an offer claim summary.");
    AccountUser holder;
    const AccountUser* user = SignedInUser(Authentication(), holder);
    if (!user)
        throw Backend::Client::InvalidOperationException(
            "Authentication failed. Please authenticate before requesting an offer claim summary.");
    Engine::Task<Backend::Model::List<OfferClaimSummary>> summaries = RewardRestClient().GetAsync<Backend::Model::List<OfferClaimSummary>>(
        "/offer-claims/summary/by-app/" + game->ToString() + "?deviceId=" + Escape(user->DeviceId.value_or("")) +
        "&partnerUserId=" + user->Id.ToString());
    Backend::Model::List<OfferClaimSummary> list = co_await summaries;
    co_return list.value_or(std::vector<OfferClaimSummary>{});
}

Engine::Task<std::optional<Backend::Model::Guid>> ApiUtil::GetOfferIdByAppAndDeviceAsync(std::string appId, std::string deviceId) {
    std::optional<Backend::Model::Guid> app = Backend::Model::Guid::Parse(appId);
    if (!app) throw Backend::Client::ArgumentException("'" + appId + "' is not a valid app id.", "appId");
    if (Engine::Strings::IsNullOrWhiteSpace(deviceId)) throw Backend::Client::ArgumentException("A device id is required.", "deviceId");
    Engine::Task<std::optional<std::string>> offer = RewardRestClient().GetAsync<std::optional<std::string>>(
        "/offers/by-app-and-device-id?app=" + app->ToString() + "&deviceId=" + Escape(deviceId));
    std::optional<std::string> text = co_await offer;
    if (!text) co_return std::nullopt;
    co_return Backend::Model::Guid::Parse(*text);
}

void ApiUtil::ResetForTests() {
    std::lock_guard lock(State().mutex);
    State().gameId.clear();
    State().logger = std::make_shared<ConsoleLogger>();
    State().rewardClient.reset();
    Backend::Client::SetAccessTokenSource(nullptr);
}

}  // namespace TarvoApiClient
