#pragma once
// Shows the travel book over the level menu: the book slides in from the left when a section
// is tapped and slides out again on the back key, after which the level menu fades back in.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/core/startup/SingletonBehaviour.h"

namespace TravelBook {

class TravelBookController;

class TravelBookMenuManager : public SingletonBehaviour<TravelBookMenuManager> {
public:
    static constexpr float kContainerOffset = 1000;
    static constexpr float kShowSeconds = 0.4f;
    static constexpr float kHideSeconds = 0.3f;

    Engine::Ref<TravelBookController> travelBookController;
    Engine::Ref<Engine::CanvasGroup> menuCanvasGroup;
    Engine::Ref<Engine::Canvas> _canvas;
    int canvasSortingOrder = 0;
    Engine::Ref<Engine::RectTransform> BookContainer;

    // 0-based city and section.
    void PlayShowFeedback(int cityIndex, int sectionIndex);
    void PlayHideFeedback();
    void ResetBook();
    bool IsShown() const { return shown_; }

protected:
    void Awake() override;

private:
    void PlayShowSequence();
    void PlayHideSequence();

    float containerX_ = 0;
    bool shown_ = false;
};

}  // namespace TravelBook

// Makes the travel book's canvas (hidden), its book, pool and controller, and the manager on
// `object`.
void AddTravelBookMenuManager(Engine::GameObject* object);
