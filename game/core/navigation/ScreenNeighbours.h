#pragma once
// What the navigation and the other core features do to the screens and the board above core:
// the home screen, the level end and its buttons, the home buttons, the grid and the plate, the
// confirmation popup and the no-internet popup. Those managers live in modules that core does
// not link; the main scene's composition (game/composition) installs these hooks, one per
// operation, calling the manager's single instance as it is then: a missing manager throws
// MissingInstanceError, as calling through its instance does. An unset hook is skipped.

#include "engine/async/Task.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/InstanceRef.h"

#include <functional>
#include <string>

namespace Manager {

struct ScreenNeighbours {
    // MainScreenManager.
    std::function<void()> hideHomeScreen;
    std::function<void()> showHomeScreen;
    std::function<Engine::Task<void>()> showHomeScreenAsync;
    // LevelEndScreenManager, and ButtonsScreenManager's level-end buttons.
    std::function<void()> hideLevelEndScreen;
    std::function<void()> showLevelEndScreen;
    std::function<void()> hideLevelEndButtons;
    std::function<void()> showLevelEndButtons;
    // ButtonsScreenManager's shop buttons: hidden under a full screen, disabled while input is
    // blocked.
    std::function<void()> hideShopButtons;
    std::function<void()> showShopButtons;
    std::function<void()> disableShopButtons;
    std::function<void()> enableShopButtons;
    // InfoPopUpScreenManager.OpenConfirmPopUp(text, yes text, no text, on yes).
    std::function<void(std::string, std::string, std::string, std::function<void()>)> openConfirmPopUp;
    // CheckInternetConnectionScreenManager.OpenScreen and CloseScreen.
    std::function<void()> openNoInternetPopUp;
    std::function<void()> closeNoInternetPopUp;
};

// The hooks of the current world.
ScreenNeighbours& Neighbours();

// Runs the hook when it is set.
inline void CallNeighbour(const std::function<void()>& hook) {
    if (hook) hook();
}

// Runs the hook when it is set and its manager exists.
inline void CallNeighbourIfPresent(const std::function<void()>& hook) {
    try {
        CallNeighbour(hook);
    } catch (const MissingInstanceError&) {
    }
}

// Takes or releases the hold of a screen over the board: the grid's tile clicks and the plate's
// swipes.
inline void SetBoardInputBlocked(InputHold& hold, bool blocked) {
    if (blocked) hold.Take(kBoard);
    else hold.Release(kBoard);
}

}  // namespace Manager
