/*
 * Decides which attribution events a player has earned and passes their tokens to the attribution
 * service. A reached level goes through the milestone table, the play-time test for new players
 * and the token lookup, then on to a routine that sends it and stores a mark per token. The
 * interstitial event takes a shorter path, straight to the service after a check of the player's
 * ad network. The new-user flag and the sent marks live in PlayerPrefs and so outlast a run.
 */
#include "game/telemetry/analytics/AdjustEventController.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/routines/CoroutineManagerExtensions.h"
#include "game/telemetry/analytics/TarvoTimer.h"
#include "game/telemetry/attribution/AdjustEventTokens.h"
#include "game/telemetry/attribution/TarvoAdjustService.h"
#include "platform/attribution/AttributionService.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <utility>

namespace {

using Engine::PlayerPrefs;

// Milestone level and a new player's minimum play time in minutes.
constexpr std::array<std::pair<int, int>, 13> kMilestones = {{{20, 0},
                                                              {35, 6},
                                                              {50, 10},
                                                              {75, 15},
                                                              {100, 20},
                                                              {150, 25},
                                                              {200, 30},
                                                              {250, 35},
                                                              {350, 40},
                                                              {500, 40},
                                                              {750, 50},
                                                              {1000, 60},
                                                              {2000, 80}}};

// A level without a configured token gives an empty string, which SendAdjustReachEvent takes as
// nothing to send.
std::string TokenOf(int levelNo) {
    const auto& tokens = Tarvo::Attribution::AdjustEventTokens::Current().milestones;
    auto it = tokens.find(levelNo);
    return it == tokens.end() ? std::string() : it->second;
}

}  // namespace

int AdjustEventController::MilestoneMinutes(int levelNo) {
    for (auto [level, minutes] : kMilestones) {
        if (level == levelNo) return minutes;
    }
    return -1;
}

void AdjustEventController::SendAdjustReachEvent(int levelNo) {
    try {
        int minutes = MilestoneMinutes(levelNo);
        if (minutes < 0) return;
        // Level 20 is exempt, and the short-circuit also means that IsNewUser, with its writes, is
        // not called for it. At level 50 a new player needs 10 minutes: with 599 seconds the call
        // ends here, with 600 it goes on. Nothing is stored on refusal, so a later call for the
        // same level can still succeed.
        if (levelNo != 20 && IsNewUser() && CheckFailByTime(minutes, levelNo)) return;
        std::string token = TokenOf(levelNo);
        if (!token.empty()) SendAdjustEvent(token);
    } catch (const std::exception& e) {
        std::puts(e.what());  // written to standard output, not to the game's log
    }
}

void AdjustEventController::SendAdjustEvent(const std::string& adjustEventToken) {
    Tarvo::Utilities::CoroutineManagerExtensions::StartCoroutine(SendEvent(adjustEventToken));
}

// The token is taken by value because the routine can outlive the caller's string.
Engine::Routine AdjustEventController::SendEvent(std::string eventToken) {
    // The mark belongs to the token, not the level, so two levels configured with the same token
    // produce one event between them.
    if (PlayerPrefs::HasKey(kSentPrefix + eventToken)) co_return;
    try {
        Platform::AttributionService::Instance().TrackEvent(Platform::AttributionEvent(eventToken));
        // Written only after TrackEvent has returned. If that throws, no mark is left and a later
        // call tries again.
        PlayerPrefs::SetInt(kSentPrefix + eventToken, 1);
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("Adjust EventLog Error.{}", e.what());
    }
    co_await Engine::NextFrame{};
}

void AdjustEventController::SendAdjustInterstitialWatchEvent() {
    try {
        if (!InterstitialWatchedEventUser()) return;
        const std::string& token = Tarvo::Attribution::AdjustEventTokens::Current().interstitialWatched;
        // This path neither reads nor writes a sent mark, so each qualifying call tracks the
        // event.
        if (!token.empty()) Platform::AttributionService::Instance().TrackEvent(Platform::AttributionEvent(token));
    } catch (const std::exception&) {
        Engine::Log::Error("Adjust EventLog Error.");
    }
}

bool AdjustEventController::IsNewUser() {
    auto data = GameDataController::instance();
    // A player still at puzzle index 0 is new, and the stored flag keeps them new after they
    // advance, since nothing here resets it. Without game data the decision falls to the stored
    // flags.
    if (data && data->HighestPuzzleIndex == 0) {
        PlayerPrefs::SetInt(kIsNewUserKey, 1);
        return true;
    }
    // The older play-time helper's flag is taken over once, where this flag was never
    // decided. Its seconds come along only from a store of the older version, which has no
    // count of this version's: on a fresh install the helper still writes both, for time this
    // version counts already (the start decides such a player's flag before they matter).
    if (!PlayerPrefs::HasKey(kIsNewUserKey) && PlayerPrefs::GetInt(kLegacyIsNewUserKey, 0) == 1) {
        // Read before the migration adds its seconds, so that the test sees the store as the older
        // version left it.
        const bool olderStore = !PlayerPrefs::HasKey(TarvoTimer::kSecondsPastKey);
        PlayerPrefs::DeleteKey(kLegacyIsNewUserKey);
        // With this key present and the older flag deleted, the branch cannot be entered again, so
        // the older play time is added at most once.
        PlayerPrefs::SetInt(kIsNewUserKey, 1);
        if (olderStore) TarvoTimer::Instance()->AddPlayerTimeForMigration(PlayerPrefs::GetInt(kLegacyPlayTimeKey, 0));
        return true;
    }
    return PlayerPrefs::GetInt(kIsNewUserKey, 0) == 1;
}

bool AdjustEventController::InterstitialWatchedEventUser() {
    const auto& networks = Lexora::FirebaseRemoteConfigController::GetInterstitialWatchedEventNetworks();
    // The network name must match an entry exactly; an empty list qualifies nobody.
    return std::find(networks.begin(), networks.end(), Tarvo::TarvoAdjustService::NetworkInfo()) != networks.end();
}

// The comparison is strict: for 6 minutes the limit is 360 seconds, and a player with exactly 360
// passes.
bool AdjustEventController::CheckFailByTime(int minute, int) { return TarvoTimer::Instance()->SecondsPast() < minute * 60; }

bool AdjustEventController::IsSentBefore(const std::string& eventToken) { return PlayerPrefs::HasKey(kSentPrefix + eventToken); }

// Compares the argument with the tokens configured for the milestone levels; the stored sent marks
// are not consulted.
bool AdjustEventController::IsSentEvent(const std::string& eventName) {
    for (auto [level, minutes] : kMilestones) {
        (void)minutes;
        if (TokenOf(level) == eventName) return true;
    }
    return false;
}
