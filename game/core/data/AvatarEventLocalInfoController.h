#pragma once
// What the weekly avatar event keeps on the device: the indexes of the avatars the player won.
//
// Stored form: "AvatarEventCollectedIndexes4345566", the indexes in the order won as decimal
// text joined by "," without spaces (15 and 22 as "15,22").

#include <vector>

class AvatarEventLocalInfoController {
public:
    static constexpr const char* kCollectedAvatarsKey = "AvatarEventCollectedIndexes4345566";

    // Read once from the preferences store, then kept: every call returns the same list.
    static const std::vector<int>& GetCollectedAvatarIndexes();
    // Adds a won avatar to the kept list and the store; one already won changes nothing.
    static void AddCollectedAvatarIndex(int index);
    // Tests: forgets the kept list, so the next read goes to the store again.
    static void ResetForTests();
};
