#pragma once
// The blocking "check your internet" popup, as far as the connectivity checker needs it: open
// and close, called on the main thread, neither checking whether the popup is already in that
// state. Until the popup itself is built with the home and level-end screens, this keeps
// whether it is open and logs each call; the popup's picture, its sounds and the release of
// the grid and the letter plate come with it.

#include "game/core/startup/SingletonBehaviour.h"

namespace ScreenManager {

class CheckInternetConnectionScreenManager : public SingletonBehaviour<CheckInternetConnectionScreenManager> {
public:
    static constexpr const char* kOpenLog = "[CheckInternetConnection] open";
    static constexpr const char* kCloseLog = "[CheckInternetConnection] close";

    void OpenScreen();
    void CloseScreen();

    bool IsOpen() const { return open_; }
    int OpenCount() const { return openCount_; }
    int CloseCount() const { return closeCount_; }

private:
    bool open_ = false;
    int openCount_ = 0;
    int closeCount_ = 0;
};

}  // namespace ScreenManager
