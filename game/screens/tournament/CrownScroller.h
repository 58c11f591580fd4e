#pragma once
// The crown strip at the top of the tournament screen: one crown per milestone along a
// horizontal strip with a dot per step of crown points and a marker carrying the player's
// total. The strip glides to the milestone reached when it is shown, and after a prize it
// counts the granted points up, heading for the next crown when the prize reaches one.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace Tournament {

class CrownScroller : public Engine::Behaviour {
public:
    static constexpr int kCentre = 3200;
    static constexpr float kAnimationTime = 2.0f;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::RectTransform> ScrollContent;
    Engine::Ref<Engine::RectTransform> marker;
    Engine::Ref<Engine::Text> markerText;
    Engine::Ref<Engine::Image> markerFill;
    std::vector<Engine::Ref<Engine::Image>> crowns;
    bool newCrownGranted = false;

    // The strip position of a crown-point total, in layout units.
    static int CalculatePointPosition(int p);
    // The content's horizontal position that brings total p to the view's centre.
    static int CalculateScrollPosition(int p);
    static int CalculateCurrentCrownPoint(int p, const std::vector<int>& points);
    static int CalculateNextPoint(int p, const std::vector<int>& points);
    // The dot values from 0 to the top milestone: steps of 5 below 20, 10 below 500, then 25.
    static std::vector<int> DotValues(int top);

    // Builds the crowns and dots for the milestones and the current total.
    void Init(const std::vector<std::string>& profileCrownSprites);
    Engine::Routine Show();
    // After the prize's points were added to the total: counts them up on the marker.
    Engine::Routine AnimateGrantedCrownPoint(int pointToAdd);
    void SetMarker(int point);

private:
    // Reached crowns in their own colours at full size, the others greyed and smaller.
    void LightCrowns(int total);
    std::vector<int> points_;
    Engine::Ref<Engine::GameObject> built_;
};

}  // namespace Tournament
