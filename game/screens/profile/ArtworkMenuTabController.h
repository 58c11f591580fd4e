#pragma once
// The profile's artwork tab: the monthly artworks the player has collected, oldest first, each
// a framed picture under its month, ending with the running month's frame. Tapping a row opens
// the artwork detail on it. The list is rebuilt at every opening and cleared at every close.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace DailyPuzzle {
class CurrentMonthFrameController;
class ProfileArtworkPanelController;
}  // namespace DailyPuzzle

namespace ProfileMenu {

class ArtworkMenuTabController : public Engine::Behaviour {
public:
    static constexpr const char* kEntryErrorLog = "An artwork entry cannot be read: {0}";
    static constexpr const char* kRowErrorLog = "An artwork row failed: {0}";
    static constexpr float kRowHeight = 600;
    static constexpr float kFrameHeight = 700;
    // What a row whose picture could not be loaded hands to the detail in its place.
    static constexpr const char* kMissingArtwork = "Profile/artwork_missing.svg";

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    int canvasSortingOrder = 0;
    Engine::Ref<Engine::RectTransform> ScrollContent;
    Engine::Ref<DailyPuzzle::CurrentMonthFrameController> currentMonthFrameController;
    std::vector<Engine::DateTime> collectedArtsDates;
    std::vector<std::string> collectedArtworksSprites;
    std::vector<std::string> collectedArtworkNameDates;
    std::optional<std::string> asyncOperationHandle;

    void OpenScreen();
    void CloseScreen();
    Engine::Task<void> InitMenu();
    void OnClickArtwork(int index);
    void HideScreen();
    void ShowScreen();
    bool IsOpen() const { return open_; }
    // The rows made by the last InitMenu (not the frame).
    const std::vector<Engine::Ref<Engine::GameObject>>& Rows() const { return rows_; }

    // "Artwork_{year}_{month}" read as (year, month); throws std::invalid_argument otherwise.
    static std::pair<int, int> ParseEntry(const std::string& entry);

protected:
    void Start() override;

private:
    static Engine::Task<void> InitBody(Engine::Ref<ArtworkMenuTabController> self);
    Engine::Routine OpenRoutine();
    Engine::Routine CloseRoutine();
    Engine::Routine HideAtStart();
    void DetachFrame();
    void ClearRows();
    void PlaceChildren();

    std::vector<Engine::Ref<Engine::GameObject>> rows_;
    bool open_ = false;
    int generation_ = 0;
};

// Makes the tab (hidden) under `parent`.
ArtworkMenuTabController* CreateArtworkMenuTab(Engine::GameObject* parent);

}  // namespace ProfileMenu
