#include "game/screens/level_end/GameplayPopupManager.h"

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/plate/PlateSystem.h"
#include "game/core/navigation/PopupScreenManager.h"

#include <algorithm>
#include <exception>

void GameplayPopupManager::EnqueuePopup(Manager::MenuType menuType) {
    if (std::find(popupList.begin(), popupList.end(), menuType) == popupList.end()) popupList.push_back(menuType);
}

void GameplayPopupManager::RemovePopup(Manager::MenuType menuType) {
    const auto found = std::find(popupList.begin(), popupList.end(), menuType);
    if (found == popupList.end()) return;
    const int index = static_cast<int>(found - popupList.begin());
    popupList.erase(found);
    if (index < currentIndex) --currentIndex;
}

int GameplayPopupManager::Interval() const {
    if (levelInterval > 0) return levelInterval;
    Engine::Log::WarningF(kBadIntervalLog, levelInterval, kDefaultLevelInterval);
    return kDefaultLevelInterval;
}

Engine::Task<bool> GameplayPopupManager::CheckAndShowPopupAsync(int currentLevel) {
    if (currentLevel % Interval() != 0 || currentLevel == lastShowLevel) co_return false;
    // Set before the rotation is looked at: an empty rotation uses up this count as well.
    lastShowLevel = currentLevel;
    co_return co_await ShowNextPopupAsync();
}

Engine::Task<bool> GameplayPopupManager::ShowNextPopupAsync() {
    if (popupList.empty()) {
        Engine::Log::Warning(kEmptyListLog);
        co_return false;
    }
    int count = static_cast<int>(popupList.size());
    currentIndex = ((currentIndex % count) + count) % count;
    Manager::MenuType menuType = popupList[static_cast<size_t>(currentIndex)];
    currentIndex = (currentIndex + 1) % count;
    Engine::Log::InfoF(kShowingLog, Manager::MenuTypeName(menuType));
    Engine::Ref<GameplayPopupManager> self(this);
    try {
        auto closed = Engine::Action::Named(this, "OnPopupClosed", [self] {
            if (GameplayPopupManager* manager = self.Get()) manager->OnPopupClosed();
        });
        showing_ = true;
        shown_ = menuType;
        Engine::Task<bool> opening = PopupScreenManager::instance()->OpenPopup(menuType, closed);
        // A popup that did not open was logged by the popup manager, and the board was given
        // back its input by the popup's own undoing.
        const bool opened = co_await opening;
        if (GameplayPopupManager* manager = self.Get(); manager && !opened) manager->showing_ = false;
        co_return opened;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(kOpenErrorPrefix) + e.what());
    }
    if (GameplayPopupManager* manager = self.Get()) manager->showing_ = false;
    co_return false;
}

bool GameplayPopupManager::IsShowing() const {
    if (!showing_) return false;
    // A popup taken down without its close callback (a scene change) holds nothing up.
    PopupScreenManager* popups = PopupScreenManager::instance().Get();
    if (!popups) return false;
    const auto found = popups->popUps.find(shown_);
    return found != popups->popUps.end() && found->second && found->second->IsShown();
}

void GameplayPopupManager::OnPopupClosed() {
    // The popup gave the board back as it closed (it held it, not this manager).
    showing_ = false;
}
