#pragma once
// A full-screen panel that plays a rank change on a leaderboard: a list of rows around the
// player's previous and new rank, and the player's own entry, which counts its rank from the
// previous to the new one while the list scrolls to the new place. Its rows are generated
// ("User_" + rank, random scores and avatars) around the two ranks it holds; it reads no
// board, and nothing in the game opens it yet.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RecyclingListView.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <random>
#include <string>
#include <vector>

namespace Leaderboard {

struct LeaderboardRankAnimationListItemModel {
    std::string Rank;
    std::string Name;
    std::string Score;
    int AvatarIndex = 0;
    bool isMe = false;
};

class LeaderboardRankAnimationItemController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> rankText;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> scroreText;
    Engine::Ref<Engine::Image> avatar;
    Engine::Ref<Engine::Image> background;
    Engine::Color defaultColor{1, 1, 1, 1};
    Engine::Color meColor{1, 0.91f, 0.62f, 1};
    bool me = false;
    LeaderboardRankAnimationListItemModel model;

    void Init(const LeaderboardRankAnimationListItemModel& item);
    void SetMe(const std::string& rank, const std::string& name, const std::string& score);
};

struct LeaderboardRankAnimationListItemViewsHolder : Engine::RecyclingListView::ViewsHolder {
    Engine::Ref<LeaderboardRankAnimationItemController> controller;
};

class LeaderboardRankAnimationListAdapter
    : public Engine::RecyclingListAdapter<LeaderboardRankAnimationListItemModel, LeaderboardRankAnimationListItemViewsHolder> {
public:
    std::function<LeaderboardRankAnimationItemController*(Engine::GameObject* content)> makeRow;

protected:
    std::unique_ptr<LeaderboardRankAnimationListItemViewsHolder> CreateItemViews(int itemIndex) override;
    void UpdateItemViews(LeaderboardRankAnimationListItemViewsHolder& views) override;
};

class LeaderboardRankAnimationUserEntryController : public Engine::Behaviour {
public:
    static constexpr const char* kDefaultNameKey = "default_display_name_prefix";
    Engine::Ref<Engine::Text> rankText;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> scroreText;
    Engine::Ref<Engine::Image> avatar;
    Engine::Ref<Engine::Image> background;
    // Stands in for the particle burst: a ring that flashes once.
    Engine::Ref<Engine::Image> burst;

    void Init(const std::string& rank, const std::string& score);
    void InitUserUserAvatar();
    void InitUserDisplayName();
    // Grows, pauses, counts the rank while `scroll` runs, bursts and shrinks back.
    Engine::Sequence Animate(float duration, int fromValue, int toValue, Engine::Tween scroll);
};

class LeaderboardRankAnimationScreenController : public SingletonBehaviour<LeaderboardRankAnimationScreenController> {
public:
    static constexpr float kRowHeight = 140;
    static constexpr float kAnimateSeconds = 3.0f;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Canvas> canvas;
    int canvasSortingOrder = 5;
    std::vector<LeaderboardRankAnimationListItemModel> leaderboardRankAnimationListItemModels;
    Engine::Ref<LeaderboardRankAnimationListAdapter> leaderboardRankAnimationListAdapter;
    Engine::Ref<LeaderboardRankAnimationUserEntryController> userEntryController;
    int previousRank = 120;
    int currentRank = 53;
    int preUserCount = 10;
    int afterUserCount = 10;
    int previousRankIndex = 0;
    int currentRankIndex = 0;

    // The rows from the smaller rank less `preUserCount` (not below it when it is that small)
    // to the larger plus `afterUserCount`; the list positions of the two ranks.
    struct Rows {
        std::vector<LeaderboardRankAnimationListItemModel> models;
        int previousRankIndex = 0;
        int currentRankIndex = 0;
    };
    static Rows MakeRows(int previousRank, int currentRank, int preUserCount, int afterUserCount, std::mt19937& random);

    void OpenScreen();
    void CloseScreen();
    void InitMenu();
    void UpdateItems();
    // Centres the previous rank's row and puts the player's entry there with that rank.
    void Reset();
    // Plays the change from the previous to the new rank.
    Engine::Sequence Animate(int index = 0);
    bool IsOpen() const { return open_; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine OpenRoutine();
    bool open_ = false;
    std::mt19937 random_{std::random_device{}()};
};

// Builds the panel (hidden) under `object`.
LeaderboardRankAnimationScreenController* CreateLeaderboardRankAnimationScreen(Engine::GameObject* object);

}  // namespace Leaderboard
