#pragma once
// What the weekly avatar event keeps on the device: the indexes of the avatars the player won.
//
// Stored form: "AvatarEventCollectedAvatars", the indexes as decimal text joined by ",".

#include <vector>

class AvatarEventLocalInfoController {
public:
    static constexpr const char* kCollectedAvatarsKey = "AvatarEventCollectedAvatars";

    // Read once from the preferences store, then kept: every call returns the same list.
    static const std::vector<int>& GetCollectedAvatarIndexes();
    // Adds a won avatar to the kept list and the store.
    static void AddCollectedAvatarIndex(int index);
    // Tests: forgets the kept list, so the next read goes to the store again.
    static void ResetForTests();
};
