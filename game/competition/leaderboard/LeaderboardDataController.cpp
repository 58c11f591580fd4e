/*
 * Builds the player's score payloads and sends them through one RPC, once at a level's end and
 * once each time the server connection succeeds. Both paths start from the account card, pass
 * through SendLeaderboardScore and run as detached tasks, so callers neither wait nor receive a
 * result. The connection path also checks the form of the reply, and the outcome goes to the log.
 * Start decides whether the connection path is subscribed at all, and OnDestroy drops that
 * subscription.
 */
#include "game/competition/leaderboard/LeaderboardDataController.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/online/connection/NakamaManager.h"
#include "game/online/connection/RegionCode.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Leaderboard {
namespace {

using TarvoStudio::Auth::NakamaLeaderboardData;
using TarvoStudio::Auth::NakamaManager;

// The signed-in account's card; empty fields without an account.
struct Card {
    std::string displayName;
    int avatarIndex = 0;
    int crownPoint = 0;
    std::string location;
};

// The card owns its strings, so it stays valid across a co_await even if the manager's user info
// changes meanwhile.
Card PlayerCard() {
    Card card;
    auto nakama = NakamaManager::instance();
    if (!nakama || !nakama->UserInfo()) return card;
    const auto& info = *nakama->UserInfo();
    card.displayName = info.Account.user.displayName;
    // An account without an avatar sprite gets index 0, the same as the default card.
    card.avatarIndex = info.avatarSprite ? info.avatarSprite->Index : 0;
    card.crownPoint = info.UserMetadata.crownPoint;
    card.location = info.Account.user.location;
    return card;
}

}  // namespace

// Must run before the level's score is added to the stored total, or the level counts twice. With
// 1200 in memory and 50 for the level, the payload carries 1250 as lifetime and 50 as periodic
// score.
NakamaLeaderboardData LeaderboardDataController::LevelEndPayload(int scoreToAdd) {
    NakamaLeaderboardData data;
    GameDataController* counters = GameDataController::instance().Get();
    // The total in memory does not count this level yet: the sum is the new total.
    data.lifetimeScore = (counters ? counters->Score : 0) + scoreToAdd;
    data.periodicScore = scoreToAdd;
    const Card card = PlayerCard();
    data.regionSuffix = card.location;
    data.leaderboardRecordMetadata = TarvoStudio::Auth::LeaderboardRecordMetadata{card.displayName, card.avatarIndex, card.crownPoint};
    return data;
}

void LeaderboardDataController::SendLeaderboardScoreAfterLevelFinish(int scoreToAdd) {
    Engine::Tasks::Forget(LevelEndBody(scoreToAdd));
}

Engine::Task<void> LeaderboardDataController::LevelEndBody(int scoreToAdd) {
    Engine::Task<std::optional<std::string>> post = SendLeaderboardScore(LevelEndPayload(scoreToAdd));
    (void)co_await post;
}

void LeaderboardDataController::PostScoresForGetFirstRanks() { Engine::Tasks::Forget(ConnectionBody()); }

Engine::Task<void> LeaderboardDataController::ConnectionBody() {
    const Card card = PlayerCard();
    Engine::Task<std::optional<std::string>> post =
        SendLeaderboardScore(NakamaLeaderboardData(0, 0, card.displayName, card.avatarIndex, card.location));
    std::optional<std::string> reply = co_await post;
    // A skipped post has no value and is logged as the word null; its replacement text then goes
    // through the same reading as a real reply.
    Engine::Log::Info(kResultLog + reply.value_or("null"));
    std::string error;
    if (!ReadPostScoreResponse(reply.value_or(""), error)) Engine::Log::Error(kParseError + error);
}

// The payload is taken by value, so the coroutine owns it for as long as the call is pending.
Engine::Task<std::optional<std::string>> LeaderboardDataController::SendLeaderboardScore(NakamaLeaderboardData lbData) {
    // A location that is no region code would name a board of its own: it counts as none.
    if (!TarvoStudio::Auth::IsRegionCode(lbData.regionSuffix)) {
        Engine::Log::Info(kNoLocationLog);
        // The look-up can help a later post; this one ends here and is not repeated.
        if (auto nakama = NakamaManager::instance()) nakama->RefreshUserLocation();
        co_return std::nullopt;
    }
    // Serialising sits inside the try as well, so a payload that cannot be turned into JSON ends
    // like a failed call: logged, with the empty text returned below.
    try {
        const std::string payload = lbData.ToJson();
        Engine::Task<TarvoStudio::Auth::ApiRpc> call = NakamaManager::CallRpcAsync(SUBMIT_SCORE_RPC, payload);
        TarvoStudio::Auth::ApiRpc answer = co_await call;
        Engine::Log::Info(kSentLog + fmt::format("{{ id: {}, payload: {} }}", answer.Id, answer.Payload));
        co_return answer.Payload;
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format(kErrorLog, e.what()));
    }
    co_return std::string();
}

bool ReadPostScoreResponse(const std::string& payload, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // either, so the one check below covers both cases.
    nlohmann::json reply = nlohmann::json::parse(payload, nullptr, false);
    if (!reply.is_object()) {
        error = "the reply is not a JSON object";
        return false;
    }
    // A missing or null result is accepted. A value of 7 passes, while 7.5 or the text "7" is
    // refused, and the first bad key ends the reading.
    for (const char* key : {"GlobalPeriodicResult", "RegionalLifetimeResult", "RegionalPeriodicResult"}) {
        auto it = reply.find(key);
        if (it != reply.end() && !it->is_null() && !it->is_number_integer()) {
            error = std::string(key) + " is not a whole number";
            return false;
        }
    }
    // This result differs from the other three: it must be an object, not a number.
    auto global = reply.find("GlobalLifetimeResult");
    if (global != reply.end() && !global->is_null() && !global->is_object()) {
        error = "GlobalLifetimeResult is not a record";
        return false;
    }
    return true;
}

void LeaderboardDataController::Start() {
    GameDataController* counters = GameDataController::instance().Get();
    const int unlock = Lexora::FirebaseRemoteConfigController::leaderboard_feature_start_level().Value();
    // With an unlock level of 20, a highest index of 19 leaves without a subscription and 20 goes
    // on. Each early return leaves connectionPost_ empty, which is what PostsOnConnection reports.
    if (!counters || counters->HighestPuzzleIndex < unlock) return;
    auto nakama = NakamaManager::instance();
    if (!nakama) return;
    // The handler asks the reference for the controller at each call, so a connection made after
    // the controller is gone posts nothing.
    Engine::Ref<LeaderboardDataController> self(this);
    connectionPost_ = nakama->OnConnectionSuccess.Subscribe([self] {
        if (LeaderboardDataController* controller = self.Get()) controller->PostScoresForGetFirstRanks();
    });
}

void LeaderboardDataController::OnDestroy() { connectionPost_.reset(); }

}  // namespace Leaderboard
