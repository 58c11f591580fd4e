/*
 * Turns the race's status, scores and ranks into plain values for the button and the rank screen,
 * and a finished match into coins. The functions keep no state of their own: callers pass in the
 * race's data, while prices, flags and grants are read from their own stores. On the prize side,
 * PrizeRank gives the rank that CoinsForRank multiplies by a price such as PrizePrice's.
 * PrizeGrant then packs the result into one grant, and UnshownPrize and IsPaid read back what that
 * grant wrote, so the three must agree on keys and record format.
 */
#include "game/competition/nest_quest/NestQuestRules.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/EconomyController.h"
#include "game/core/data/GameConstants.h"

#include <algorithm>
#include <charconv>

namespace NestQuest {

// The clamp makes a score outside the range fill as exactly 0 or 1. With a threshold of 5, a score
// of 2 is a share of 0.4 and fills 0.4 * 0.8 + 0.1 = 0.42.
float NestQuestRules::SliderFill(int score) {
    const float share = static_cast<float>(std::clamp(score, 0, GameConstants::NestQuestMatchScoreThreshold)) /
                        static_cast<float>(GameConstants::NestQuestMatchScoreThreshold);
    if (share <= 0.0f || share >= 1.0f) return share;
    return share * 0.8f + 0.1f;
}

NestQuestRules::ButtonView NestQuestRules::ViewFor(NestQuestStatus status, int ownScore) {
    // None keeps these defaults, so nothing is placed and the ring is left alone. The braces below
    // fill the fields by position, so their order in ButtonView matters; a ring score of 0 there
    // empties the ring, unlike -1.
    ButtonView view;
    using Time = ButtonView::TimeText;
    switch (status) {
        case NestQuestStatus::None:
            break;
        case NestQuestStatus::Locked:
            view = {true, false, 0, false, false, Time::StartLevel};
            break;
        case NestQuestStatus::Played:
            view = {true, true, ownScore, false, true, Time::Unchanged};
            break;
        case NestQuestStatus::Playing:
            view = {true, true, ownScore, false, false, Time::Remaining};
            break;
        case NestQuestStatus::WillPlay:
            view = {true, false, 0, false, false, Time::StartDate};
            break;
        case NestQuestStatus::New:
            view = {true, false, 0, true, false, Time::Unchanged};
            break;
    }
    return view;
}

bool NestQuestRules::ShownAtHome(NestQuestStatus status) {
    return status == NestQuestStatus::Played || status == NestQuestStatus::Playing || status == NestQuestStatus::New;
}

bool NestQuestRules::ShownAtLevelEnd(NestQuestStatus status) {
    return status == NestQuestStatus::Playing || status == NestQuestStatus::New;
}

std::vector<NestQuestRules::Row> NestQuestRules::RankRows(const MatchRankStatus& ranks, const std::string& me,
                                                          const std::map<std::string, int32_t>& preScores, int rows) {
    // Takes the entry by value, so the cap on the rank never reaches the race's own map.
    auto shown = [](MatchUserInfo info) {
        info.Rank = std::min(info.Rank, GameConstants::NestQuestMatchUserThreshold);
        return info;
    };
    auto pre = [&](const std::string& id) {
        auto found = preScores.find(id);
        return found == preScores.end() ? 0 : found->second;
    };
    std::vector<Row> out;
    if (rows <= 0) return out;
    Row own;
    own.userId = me;
    own.you = true;
    own.info.UserId = me;
    own.info.Rank = 1;
    // A player the service has not reported yet still gets a first row, with rank 1 and score 0.
    if (auto found = ranks.MatchUserInfos.find(me); found != ranks.MatchUserInfos.end()) {
        own.info = shown(found->second);
        own.preScore = pre(me);
    }
    out.push_back(own);

    std::vector<std::string> others;
    for (const std::string& id : ranks.ReportOrder) {
        // An id without a map entry is dropped here, which keeps the at() below from throwing.
        if (id == me || !ranks.MatchUserInfos.contains(id)) continue;
        if (std::find(others.begin(), others.end(), id) != others.end()) continue;
        others.push_back(id);
        if (static_cast<int>(others.size()) >= GameConstants::NestQuestMatchUserThreshold) break;
    }
    for (int i = 1; i < rows; ++i) {
        Row row;
        // With one other player, i = 2 is the first placeholder: row id "2", shown rank 3.
        if (static_cast<int>(others.size()) < i) {
            row.placeholder = true;
            row.userId = std::to_string(i);
            row.info = MatchUserInfo(std::to_string(i + 1), 0, i + 1);
        } else {
            row.userId = others[i - 1];
            row.info = shown(ranks.MatchUserInfos.at(row.userId));
            row.preScore = pre(row.userId);
        }
        out.push_back(row);
    }
    return out;
}

// The rank passes through uncapped; one beyond 3 simply earns no coins.
int NestQuestRules::PrizeRank(int rank, int score) {
    return score == GameConstants::NestQuestMatchScoreThreshold ? rank : kNoPrizeRank;
}

int NestQuestRules::CoinsForRank(int prizeRank, int price) {
    switch (prizeRank) {
        case 1: return 3 * price;
        case 2: return 2 * price;
        case 3: return price;
        default: return 0;
    }
}

int NestQuestRules::PrizePrice() {
    auto* economy = Lexora::Economy::EconomyController::instance().Get();
    if (economy && economy->UseEconomy()) return economy->RewardedVideoPrice();
    return Lexora::FirebaseRemoteConfigController::EconomyRewardedVideoInitailPrice().Value();
}

std::string NestQuestRules::PaidKey(const std::string& matchId) { return std::string(kPaidKeyPrefix) + matchId; }

Lexora::Grant NestQuestRules::PrizeGrant(const Prize& prize) {
    Lexora::Grant grant(Lexora::Grants::Id(kPrizeGrantKind, prize.matchId));
    grant.Coins(prize.coins)
        .Flag(PaidKey(prize.matchId), 1)
        .ShowLater(kPrizeSlot, prize.matchId + ":" + std::to_string(prize.rank) + ":" + std::to_string(prize.coins));
    return grant;
}

std::optional<NestQuestRules::Prize> NestQuestRules::UnshownPrize() {
    const std::optional<std::string> record = Lexora::Grants::Pending(kPrizeSlot);
    if (!record) return std::nullopt;
    // Splits from the right, so a match id may itself contain colons: "a:b:2:80" gives match
    // "a:b", rank 2, coins 80. The check for 0 keeps coinsAt - 1 from wrapping round.
    const size_t coinsAt = record->rfind(':');
    const size_t rankAt = coinsAt == std::string::npos || coinsAt == 0 ? std::string::npos : record->rfind(':', coinsAt - 1);
    if (rankAt == std::string::npos || rankAt == 0) return std::nullopt;
    Prize prize;
    prize.matchId = record->substr(0, rankAt);
    // The whole text must be one number that fits an int: "80x" or an empty part rejects the
    // record.
    auto number = [](std::string_view text, int& out) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        return error == std::errc() && end == text.data() + text.size() && !text.empty();
    };
    const std::string_view view(*record);
    if (!number(view.substr(rankAt + 1, coinsAt - rankAt - 1), prize.rank) || !number(view.substr(coinsAt + 1), prize.coins) ||
        prize.coins < 0)
        return std::nullopt;
    return prize;
}

// Either trace is enough: the flag or the grant's id, built exactly as in PrizeGrant.
bool NestQuestRules::IsPaid(const std::string& matchId) {
    return Engine::PlayerPrefs::GetInt(PaidKey(matchId), 0) == 1 ||
           Lexora::Grants::IsGranted(Lexora::Grants::Id(kPrizeGrantKind, matchId));
}

}  // namespace NestQuest
