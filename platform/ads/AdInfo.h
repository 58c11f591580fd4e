#pragma once
// What the ad networks report about a loaded ad, as far as the game reads it: the mediation's
// ad info (the network that filled the ad) and the other network's response info (the ad
// source of the adapter that loaded it). An empty name is a name the network did not give.

#include <string>

namespace Platform::Ads {

struct MaxAdInfo {
    std::string NetworkName;
};

struct ResponseInfo {
    std::string loadedAdapterSourceName;
};

}  // namespace Platform::Ads
