#pragma once
// What the weekly avatar event keeps on the device: the indexes of the avatars the player won.
//
// Stored form: "AvatarEventCollectedIndexes4345566", the indexes as decimal text joined by ",";
// a damaged entry is skipped when read.

#include <vector>

class AvatarEventLocalInfoController {
public:
    static constexpr const char* kCollectedAvatarsKey = "AvatarEventCollectedIndexes4345566";

    // Read once from the preferences store, then kept: every call returns the same list.
    static const std::vector<int>& GetCollectedAvatarIndexes();
    // Adds a won avatar to the kept list and the store; an index already listed changes nothing.
    static void SetAvatarCollected(int avatarIndex);
    static void AddCollectedAvatarIndex(int index) { SetAvatarCollected(index); }
    // Tests: forgets the kept list, so the next read goes to the store again.
    static void ResetForTests();
};
