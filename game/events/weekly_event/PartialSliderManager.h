#pragma once
// The weekly event's progress bar: four segments spanning the totals 0-60, 60-120, 120-240
// and 240-480, with a gift box at the end of each. This holds the bar's arithmetic, which the
// pop-up's bar and the event button's ring share: the fill of a segment and the ring value,
// how far the player is through the segment of the next unclaimed gift.

#include <vector>

namespace WeeklyEvent {

class PartialSliderController {
public:
    // 0 below the segment, the share of the segment reached inside it, 1 from its end on.
    static float GetSliderValue(int totalCollectableCount, int sliderStartCount, int sliderEndCount);
};

class PartialSliderManager {
public:
    static constexpr const char* kRingLog = "GetSliderValue {0} giftCountsbefore {1} giftCountsafter {2}   totalCollectable {3}";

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
};

}  // namespace WeeklyEvent
