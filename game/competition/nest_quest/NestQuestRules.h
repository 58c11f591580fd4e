#pragma once
// The race's view rules that need no screen: the button's ring and texts by status, the rank
// screen's rows, the prize of a finished match and its grant. The views (game/screens/
// nest_quest) draw what these decide.

#include "game/competition/nest_quest/NestQuestRecords.h"
#include "game/core/grants/Grants.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace NestQuest {

class NestQuestRules {
public:
    // The given flag of a match's prize, written in the prize's grant ("paid for this match").
    static constexpr const char* kPaidKeyPrefix = "lexora.race.paid.";
    static constexpr const char* kPrizeGrantKind = "race_prize";
    // Rows of the rank screen: the player's own and four others.
    static constexpr int kRows = 5;
    // The prize rank of a player who did not reach the finishing score.
    static constexpr int kNoPrizeRank = 4;

    // The button's ring for a score 0..5: the share itself at 0 and 5, else stretched into
    // 0.1..0.9 so that any progress shows and an unfinished race never looks full.
    static float SliderFill(int score);

    // What the race button shows for a status.
    struct ButtonView {
        bool placed = false;       // takes its place in the side column
        bool rankShown = false;
        int sliderScore = -1;      // -1: the ring stays as it is
        bool highLight = false;    // the "join now" glow
        bool resultHighLight = false;
        enum class TimeText { Unchanged, StartLevel, Remaining, StartDate } timeText = TimeText::Unchanged;
    };
    static ButtonView ViewFor(NestQuestStatus status, int ownScore);
    // Where the button appears: home for Played, Playing and New; the level end for Playing and New.
    static bool ShownAtHome(NestQuestStatus status);
    static bool ShownAtLevelEnd(NestQuestStatus status);

    // One row of the rank screen.
    struct Row {
        std::string userId;
        MatchUserInfo info;  // as shown (rank above 5 shown as 5)
        int preScore = 0;
        bool placeholder = false;
        bool you = false;
    };
    // Row 0 is the player's own; the others follow in the order they were first reported
    // (not by rank), and missing players are placeholders with ranks 2.., empty names, score 0.
    static std::vector<Row> RankRows(const MatchRankStatus& ranks, const std::string& me,
                                     const std::map<std::string, int32_t>& preScores, int rows = kRows);

    // The prize rank of a finished match: the own rank when the own score reached 5, else 4.
    static int PrizeRank(int rank, int score);
    // Coins of a prize rank: 3, 2 and 1 times the price for ranks 1, 2 and 3; 0 otherwise.
    static int CoinsForRank(int prizeRank, int price);
    // The rewarded-video price the prize is counted in: the economy's current one while the
    // economy runs, else the remote initial price.
    static int PrizePrice();

    // The record of a paid prize that the rank screen shows once: "<match id>:<rank>:<coins>".
    static constexpr const char* kPrizeSlot = "race_prize";

    // The prize of a match the player finished: its prize rank and coins.
    struct Prize {
        std::string matchId;
        int rank = kNoPrizeRank;
        int coins = 0;
        bool operator==(const Prize&) const = default;
    };
    // The prize of a match: keyed by the match, with its given flag and the record the rank
    // screen shows it from in the same step, so that it pays once whatever is closed or killed
    // before it is shown.
    static Lexora::Grant PrizeGrant(const Prize& prize);
    // The paid prize the rank screen has not shown yet (none, or a damaged record: nothing).
    static std::optional<Prize> UnshownPrize();
    static std::string PaidKey(const std::string& matchId);
    static bool IsPaid(const std::string& matchId);
};

}  // namespace NestQuest
