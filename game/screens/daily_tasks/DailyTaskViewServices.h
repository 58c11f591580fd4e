#pragma once
// What the daily-task button and screen reach of the other screens and the board: the currency
// bar's shop buttons, the text-only tutorial, the parachute booster's timed gift and the profile
// screen.
// The composition installs them; an unset hook is skipped.
//
// The hooks belong to the current engine world: a new world starts with none installed.

#include "engine/core/EngineFwd.h"
#include "game/core/grants/Grants.h"

#include <functional>
#include <string>

namespace DailyTask {

struct DailyTaskViewServices {
    // ButtonsScreenManager: slide the coin and diamond buttons away and back.
    std::function<void()> hideShopButtons;
    std::function<void()> showShopButtons;
    // TutorialScreenManager::OpenTutorialForOnlyInfo with a black backdrop; onClosed runs when
    // the player closes it.
    std::function<void(const std::string& text, std::function<void()> onClosed)> openTutorialForOnlyInfo;
    // The parachute booster's timed free gift: adds to `grant` the stored end of a gift of
    // `minutes` from now, and shows it on the booster once the grant is given.
    std::function<void(Lexora::Grant& grant, int minutes)> addFreeParachuteTime;
    std::function<void()> refreshFreeParachuteGift;
    // The home screens' fitting: shrinks a panel laid out for a tall phone evenly to stay whole on
    // a shorter or wider screen.
    std::function<void(Engine::GameObject* panel)> fitPanel;
    // ProfileScreenManager::UnBlockProfileScreen.
    std::function<void()> unBlockProfileScreen;

    static DailyTaskViewServices& Services();
};

// The stored task day (yyyymmdd): the day part of the daily tasks' grant ids. It names the day
// whose progress a step pays, which a game resumed overnight still shows until its next start.
std::string TaskDayId();

}  // namespace DailyTask
