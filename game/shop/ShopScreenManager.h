#pragma once
// The shop screen's manager. So far only its remove-ads flag is here: the persisted answer to
// "has the player bought the removal of ads", which the game counters, the ad rules and the
// offers ask. The shop screen, its purchase handlers and the screens that react to the flag
// join this class later behind the same calls.
//
// Stored form: the int 1 under "AdsRemovedPrefKey" once ads are removed; missing or any other
// value means not removed.

class ShopScreenManager {
public:
    static constexpr const char* kAdsRemovedPrefKey = "AdsRemovedPrefKey";

    // True once the remove-ads purchase has been granted, across starts.
    static bool IsAdsRemoved();
    // Marks ads as removed (the grant of the remove-ads purchase).
    static void RemoveAds();
    // Sets the flag back to not removed (developer use).
    static void RemoveRemoveAdsPurchased();
};
