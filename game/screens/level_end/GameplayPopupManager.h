#pragma once
// The in-gameplay offer rotation: at the start of every third level one offer popup opens
// over the board, the offers taking turns. Offer features add their popup's id when they
// become active and take it out when they end; nothing is stored, so each launch
// starts the rotation afresh.

#include "engine/async/Task.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <vector>

class GameplayPopupManager : public SingletonBehaviour<GameplayPopupManager> {
public:
    static constexpr int kDefaultLevelInterval = 3;
    static constexpr const char* kEmptyListLog = "Popup listesi boş! Hiçbir popup gösterilemeyecek.";
    static constexpr const char* kShowingLog = "[GameplayPopupManager] Gösterilecek popup: {}";
    static constexpr const char* kOpenErrorPrefix = "Popup gösterilirken hata: ";
    static constexpr const char* kBadIntervalLog = "[GameplayPopupManager] levelInterval {} is not positive; using {}";

    // The rotation, in order, without duplicates.
    std::vector<Manager::MenuType> popupList;
    // A popup is shown when the completed-level count is a multiple of it (positive).
    int levelInterval = kDefaultLevelInterval;
    int currentIndex = 0;
    // The completed-level count of the last showing.
    int lastShowLevel = -1;

    // Adds an id to the rotation unless it is already there.
    void EnqueuePopup(Manager::MenuType menuType);
    // Takes an id out of the rotation (an offer that ended or was bought); the turn goes on with
    // the popup that followed it.
    void RemovePopup(Manager::MenuType menuType);
    // Shows the next popup when `currentLevel` (the completed-level count) is a multiple of
    // the interval and differs from the count of the last showing; true when a popup was shown.
    // An empty rotation still uses up the count, and reports that nothing was shown.
    Engine::Task<bool> CheckAndShowPopupAsync(int currentLevel);
    // Opens the next popup of the rotation over the board; false when there was none to show.
    Engine::Task<bool> ShowNextPopupAsync();
    // The close callback of the shown popup: the grid and the plate take input again.
    void OnPopupClosed();
    // Whether a popup of the rotation is open over the board (from its opening to its close);
    // a tutorial card due meanwhile waits for it.
    bool IsShowing() const;

private:
    int Interval() const;
    bool showing_ = false;
    Manager::MenuType shown_{};
};
