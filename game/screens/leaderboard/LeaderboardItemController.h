#pragma once
// One row of the leaderboard (rank badge, crown, avatar, name and score, the player's own row
// marked) and the pinned row that shows the player's own record at the bottom of the list
// while that row is out of sight. Names come from other players: they are shown as plain text.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/competition/CustomLeaderboardRecord.h"

#include <string>
#include <vector>

namespace Leaderboard {

struct LeaderboardListItemModel {
    CustomLeaderboardRecord customLeaderboardRecord;
    bool isMe = false;
};

// What a row and the pinned row show, and how.
struct LeaderboardRowParts {
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> avatar;
    Engine::Ref<Engine::Text> rankText;
    Engine::Ref<Engine::Image> RankBG;
    Engine::Ref<Engine::GameObject> YesCrown;
    Engine::Ref<Engine::Image> Crown;
    Engine::Ref<Engine::Text> nameTextWithoutCrown;
    Engine::Ref<Engine::Text> nameTextWithCrown;
    Engine::Ref<Engine::Text> scoreText;
    Engine::Ref<Engine::Button> button;
    // The badges of ranks 1, 2 and 3, then the badge of every other rank.
    std::vector<std::string> rankSprites;

    void SetRank(int rank) const;
    // Name, score, avatar and crown of a record; `me` shows the account's current name and
    // avatar instead of the record's.
    void Show(const CustomLeaderboardRecord& record, bool me) const;
};

class LeaderboardItemController : public Engine::Behaviour {
public:
    LeaderboardRowParts parts;
    std::string defaultBgSprite;
    std::string meBgSprite;
    bool me = false;
    LeaderboardListItemModel model;

    void Init(const LeaderboardListItemModel& item);
    void SetRank() const { parts.SetRank(model.customLeaderboardRecord.Rank); }

protected:
    void Awake() override;

private:
    void OnClick();
};

class FixedLeaderboardItemController : public Engine::Behaviour {
public:
    static constexpr const char* kHideLog = "fixed leaderboard{}";

    LeaderboardRowParts parts;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    CustomLeaderboardRecord customLeaderboardRecord;

    void Init(const CustomLeaderboardRecord& record, bool hide);
    void SetRank() const { parts.SetRank(customLeaderboardRecord.Rank); }
    // Fades out (true) or in over 0.3 s; HideInstantly at once.
    void Hide(bool hide);
    void HideInstantly(bool hide);
    bool IsHidden() const { return hidden_; }
    void OnDisplayNameChanged();

private:
    bool hidden_ = true;
};

// The name and avatar popup, as a tap on the player's own row opens it.
void OpenNamePopUp();

}  // namespace Leaderboard
