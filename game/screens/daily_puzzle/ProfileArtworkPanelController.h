#pragma once
// The profile's artwork detail: the collected artworks, one page each in a snapping pager,
// opened on the artwork the player tapped in the profile's artwork list. Each page shows its
// name and description once it is the page in view; turning to another page plays the swipe
// sound, but the opening itself is silent. It sits on the back stack while open.

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/system/DateTime.h"
#include "engine/tween/Tween.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <string>
#include <vector>

namespace DailyPuzzle {

class ProfileArtworkFrameController;
class SimpleScrollSnap;

class ProfileArtworkPanelController : public SingletonBehaviour<ProfileArtworkPanelController> {
public:
    static constexpr const char* kDetailEvent = "c_profile_artwork_detail";
    static constexpr const char* kPageNameFormat = "panel_{0}";
    static constexpr const char* kInitLog = "{0} panel init oldu gidecegiz";
    static constexpr const char* kSwipeSound = "UI_Swipe";
    static constexpr const char* kCloseName = "ClosePanel";

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<SimpleScrollSnap> simpleScrollSnap;
    // Where the pages are made (the pager's row).
    Engine::Ref<Engine::GameObject> pageParent;
    std::vector<Engine::DateTime> collectedArtsDates;
    std::vector<std::string> collectedArtworksSprites;
    std::vector<std::string> collectedArtworkNameDates;
    bool isSFXAllowed = false;

    // The three lists are parallel (a picture that failed to load keeps its place with a
    // placeholder) and hold at least one artwork; `index` is the page to open on.
    void OpenPanel(std::vector<Engine::DateTime> dates, std::vector<std::string> sprites, std::vector<std::string> names, int index);
    void InitPanel(int index);
    void InitScroll(int i);
    void OnPanelSelected(int CenteredPanel, int SelectedPanel);
    void ClosePanel();
    void OnClickCollectButton() {}

    bool IsOpen() const { return open_; }
    ProfileArtworkFrameController* Page(int index) const;

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<ProfileArtworkFrameController>> pages_;
    Engine::Sequence fade_;
    Engine::EventToken selected_;
    bool open_ = false;
};

// Makes the detail panel (hidden) over the screens and its controller on `object`.
void AddProfileArtworkPanelController(Engine::GameObject* object);

}  // namespace DailyPuzzle
