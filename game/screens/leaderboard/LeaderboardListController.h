#pragma once
// The leaderboard's list: the rows of one read in a recycling list (a fixed pool of row views
// reused while scrolling), the warning line when a read gave nothing, and the pinned own row,
// which shows the player's record from the read while the player's row is out of sight and is
// hidden when the read holds no row of the player.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RecyclingListView.h"
#include "game/screens/leaderboard/LeaderboardItemController.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Leaderboard {

struct LeaderboardListItemViewsHolder : Engine::RecyclingListView::ViewsHolder {
    Engine::Ref<LeaderboardItemController> leaderboardItemController;
};

class LeaderboardListAdapter : public Engine::RecyclingListAdapter<LeaderboardListItemModel, LeaderboardListItemViewsHolder> {
public:
    // Makes a row's object under the content (set by the screen's builder).
    std::function<LeaderboardItemController*(Engine::GameObject* content)> makeRow;
    int userIndex = -1;

protected:
    std::unique_ptr<LeaderboardListItemViewsHolder> CreateItemViews(int itemIndex) override;
    void UpdateItemViews(LeaderboardListItemViewsHolder& views) override;
};

class LeaderboardListController : public Engine::Behaviour {
public:
    static constexpr float kRowHeight = 150;
    static constexpr const char* kElapsedLog = "{} kadar zaman gecti";
    static constexpr const char* kUpdateError = "UpdateItems() error {}";

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Canvas> canvas;
    int canvasSortingOrder = 0;
    Engine::Ref<LeaderboardListAdapter> leaderboardListAdapter;
    Engine::Ref<Engine::Text> warningText;
    Engine::Ref<FixedLeaderboardItemController> fixedLeaderboardItemController;

    std::vector<LeaderboardListItemModel> leaderboardListItemModels;
    std::optional<std::vector<CustomLeaderboardRecord>> customLeaderboardRecords;
    // The player's row in the list; -1 when the last read holds none.
    int yourListIndex = -1;

    // Shows a read: null shows the general error, an empty one the no-data text.
    void OpenScreen(std::optional<std::vector<CustomLeaderboardRecord>> records);
    void ResetItems();
    void ResetList();
    void InitMenu();
    void UpdateItems();
    void CloseScreen();
    void HandleYourRank(bool isVisible);
    bool IsOwnRowVisible() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Routine OpenRoutine();
    void ShowWarning(const std::string& key);
};

}  // namespace Leaderboard
