#pragma once
// The weekly event's progress bar in its pop-up: four segments spanning the totals 0-60,
// 60-120, 120-240 and 240-480, each drawn by a PartialSliderController, and the total's text.
// The bar fills segment after segment, one second per moving segment, while the number counts
// up over the same time. The static part is the bar's arithmetic, which the event button's
// ring shares: the fill of a segment and the ring value, how far the player is through the
// segment of the next unclaimed gift.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <optional>
#include <string>
#include <vector>

namespace WeeklyEvent {

// One segment of the bar; it draws its fill on the image of its child "FillArea".
class PartialSliderController : public Engine::Behaviour {
public:
    static constexpr const char* kFillAreaName = "FillArea";
    static constexpr const char* kInitLog = "{0} {1} {2}";
    static constexpr float kFillSeconds = 1.0f;

    Engine::Ref<Engine::Image> sliderImage;  // none when the "FillArea" child is missing
    int sliderStartCount = 0;
    int sliderEndCount = 1;
    int sliderIndex = 0;
    float SliderValue = 0;

    // 0 below the segment, the share of the segment reached inside it, 1 from its end on.
    static float GetSliderValue(int totalCollectableCount, int sliderStartCount, int sliderEndCount);

    // Takes its bounds and draws the fill of the stored count-when-opened.
    void Init(int startCount, int endCount, int index);
    float GetSliderValue(int totalCollectableCount) const;
    // The fill of `from` is drawn; the running tween to the fill of `to`, none when they match.
    std::optional<Engine::Tween> AnimateSlider(int from, int to);
    bool IsSliderAnimated(int from, int to);

protected:
    void Awake() override;

private:
    void Draw();
};

class PartialSliderManager : public Engine::Behaviour {
public:
    static constexpr const char* kRingLog = "GetSliderValue {0} giftCountsbefore {1} giftCountsafter {2}   totalCollectable {3}";
    static constexpr const char* kInitLog = "PartialSliderManager.InitSliderArea";
    static constexpr const char* kSliderClip = "SFX_UI_Seri5_Bar_Fill";

    std::vector<Engine::Ref<PartialSliderController>> partialSliderControllers;
    Engine::Ref<Engine::Text> totalCollectableCountText;
    std::string sliderClip = kSliderClip;

    // The segment boundaries: 0 and the controller's gift totals.
    static const std::vector<int>& giftCounts();
    static int SegmentCount() { return static_cast<int>(giftCounts().size()) - 1; }

    // The ring value for the controller's total, or for a given total: 0 once all four gifts
    // are claimed, else the fill of the segment of the next unclaimed gift.
    static float GetWeeklyEventButtonSliderValue();
    static float GetWeeklyEventButtonSliderValue(int totalCollectableCount);
    // The fill of one segment (0 for an index past the last segment).
    static float GetSliderValue(int sliderIndex, int totalCollectable);
    // How many segments move when the total grows from `from` to `to` (1 second each).
    static int GetAnimatedSliderCount(int from, int to);

    // Each segment takes its bounds; the bar and the number show the count-when-opened.
    void Init();
    // Plays the fill sound, counts the number up and fills the segments one after another.
    Engine::Task<void> IncreaseAndAnimateSliders(int from, int to);
    void AnimateTotalCollectableCountText(int from, int to);
    void SetTotalCollectableCountText();

private:
    static Engine::Task<void> FillSegments(Engine::Ref<PartialSliderManager> self, int from, int to);
};

}  // namespace WeeklyEvent
