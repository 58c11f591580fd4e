#pragma once
// The leaderboard screen (LeaderboardPanel): a full-screen panel over home or the profile with
// two tabs (this month, all time) and two inner tabs (world, region) that choose one of the
// four boards; each choice reads the board again and fills the list. Every opening shows all
// time, with the world or region choice of the last visit. A player who still has the
// generated name is asked for one after each read. The screen also owns the one-time notice,
// shown during the first level at the unlock level, that the leaderboards are open.
//
// Opened by home's leaderboard button, the profile's leaderboard card and the name popup after
// a name change made over it; the back key and the close button close it.

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/competition/leaderboard/LeaderboardController.h"
#include "game/competition/leaderboard/LeaderboardRules.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <map>
#include <optional>
#include <string>

namespace Leaderboard {

class LeaderboardListController;
class LeaderboardTabButton;
class LeaderboardInnerTabButton;

class LeaderboardScreenController : public SingletonBehaviour<LeaderboardScreenController> {
public:
    using LeaderboardNames = Leaderboard::LeaderboardNames;
    using LeaderBoardTab = Leaderboard::LeaderBoardTab;
    using LeaderBoardButton = Leaderboard::LeaderBoardButton;

    static constexpr const char* LEADERBOARD_GAMEPLAY_NOTI_SHOW_PLAYER_PREF_KEY = "LeaderboardGameplayNotiShowslkfjaslofjdlasjfalsjfdl";
    static constexpr const char* kNoticeText1Key = "leaderboard_gameplay_noti_text1";
    static constexpr const char* kNoticeText2Key = "gameplay_noti_check_from_main_menu";
    static constexpr float kNoticeDelaySeconds = 3.0f;
    static constexpr const char* kNoBoardsLog = "Leaderboards are not read yet: the game server has not connected";

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Canvas> canvas;
    int canvasSortingOrder = 5;
    std::string leaderboardNotiIcon;
    Engine::Ref<LeaderboardListController> leaderboardListController;
    Engine::Ref<LeaderboardTabButton> AllTimeTabButton;
    Engine::Ref<LeaderboardTabButton> ThisMotnthTabButton;
    Engine::Ref<LeaderboardInnerTabButton> WorldButton;
    Engine::Ref<LeaderboardInnerTabButton> RegionButton;
    Engine::Ref<Engine::Button> closeButton;
    LeaderBoardTab ActiveLeaderBoardTab = LeaderBoardTab::AllTime;
    LeaderBoardButton ActiveLeaderBoardButton = LeaderBoardButton::World;

    void OpenScreen();
    void CloseScreen();
    // The name popup's reopening after a saved name change: the screen's back entry goes and
    // the screen opens (and reads) again.
    void Reopen();
    bool DecideAndShowGameplayNotification();
    void OnClickThisMonthTabButton();
    void OnClickAllTimeTabButton();
    void OnClickWorldButton();
    void OnClickRegionButton();
    void FetchAndShowLeaderboard();
    bool ShouldOpen() const;
    void SetLeaderboards();
    void InitMenu();

    bool IsOpen() const { return open_; }
    bool IsLoading() const { return loading_; }
    // The board map (absent before the first connection).
    const std::optional<std::map<LeaderboardNames, LeaderboardController>>& Boards() const { return _leaderboardControllers; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine OpenRoutine();
    Engine::Routine CloseRoutine();
    static Engine::Task<void> LoadAndShowLeaderBoard_CR(Engine::Ref<LeaderboardScreenController> self, LeaderboardNames board);

    std::optional<std::map<LeaderboardNames, LeaderboardController>> _leaderboardControllers;
    std::optional<Engine::EventToken> connection_;
    Manager::InputHold loadHold_{"leaderboard load"};
    Manager::InputHold openHold_{"leaderboard opening"};
    bool open_ = false;
    bool loading_ = false;
    bool fromHome_ = false;
};

// Builds the screen on the main scene's object.
void AddLeaderboardScreenController(Engine::GameObject* object);

}  // namespace Leaderboard
