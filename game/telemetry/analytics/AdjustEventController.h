#pragma once
// The game's own attribution events: a milestone once per installation for reaching certain
// levels (a new player earns those from level 35 on only with enough play time behind them),
// and an interstitial-watched event for players who came from chosen ad networks.

#include "engine/core/Routine.h"

#include <string>

class AdjustEventController {
public:
    static constexpr const char* kSentPrefix = "ADJUSTEVENT_";
    static constexpr const char* kIsNewUserKey = "AdjustEventIsNewUser";
    static constexpr const char* kLegacyIsNewUserKey = "com.tarvo.isNewUser";
    static constexpr const char* kLegacyPlayTimeKey = "com.tarvo.playtime";

    // `levelNo`: the number of the level the player has now reached.
    static void SendAdjustReachEvent(int levelNo);
    static void SendAdjustInterstitialWatchEvent();
    // Tracks any token once per installation.
    static void SendAdjustEvent(const std::string& adjustEventToken);

    // The new-user test; migrates the older flag and play time as a side effect.
    static bool IsNewUser();
    static bool InterstitialWatchedEventUser();
    // The play-time counter is below `minute` minutes.
    static bool CheckFailByTime(int minute, int levelNo);
    static bool IsSentBefore(const std::string& eventToken);
    static bool IsSentEvent(const std::string& eventName);
    // The new player's minimum play time for a milestone level (0: none), or -1 when the level
    // has no milestone.
    static int MilestoneMinutes(int levelNo);

private:
    static Engine::Routine SendEvent(std::string eventToken);
};
