#pragma once
// The attribution account's event tokens the game tracks: the level-complete event, the
// watched-interstitial event and one token per milestone level. They are data of the
// attribution account, read from the resource "settings/attribution.json"; a missing or
// malformed file is logged once and leaves the tokens empty (the events are then not sent).

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Tarvo::Attribution {

struct AdjustEventTokens {
    std::string levelComplete;
    std::string interstitialWatched;
    std::map<int, std::string> milestones;  // by level number

    // The shipped tokens, read once per process.
    static const AdjustEventTokens& Current();
};

struct AdjustEventTokensParseResult {
    std::optional<AdjustEventTokens> tokens;
    std::string error;
};
// Every token must be six lower-case letters or digits; milestone keys are level numbers.
AdjustEventTokensParseResult ParseAdjustEventTokens(std::string_view json);

}  // namespace Tarvo::Attribution
