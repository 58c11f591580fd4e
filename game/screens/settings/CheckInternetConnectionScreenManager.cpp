#include "game/screens/settings/CheckInternetConnectionScreenManager.h"

#include "engine/core/Log.h"

namespace ScreenManager {

void CheckInternetConnectionScreenManager::OpenScreen() {
    ++openCount_;
    open_ = true;
    Engine::Log::Info(kOpenLog);
}

void CheckInternetConnectionScreenManager::CloseScreen() {
    ++closeCount_;
    open_ = false;
    Engine::Log::Info(kCloseLog);
}

}  // namespace ScreenManager
