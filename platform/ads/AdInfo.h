#pragma once
// What the ad networks report about a loaded ad, as far as the game reads it: the mediation's
// ad info (the network that filled the ad, its unit, format and revenue) and the other
// network's response info (the ad source of the adapter that loaded it), paid values and
// errors. An empty name is a name the network did not give.

#include <cstdint>
#include <string>

namespace Platform::Ads {

struct MaxAdInfo {
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string AdFormat;
    double Revenue = 0;  // in US dollars
};

struct MaxErrorInfo {
    std::string Message;
};

// The paid value of a Google Mobile Ads impression: micros and the ISO currency code.
struct AdValue {
    int64_t Value = 0;
    std::string CurrencyCode;
};

struct AdError {
    std::string Message;
};

struct ResponseInfo {
    std::string loadedAdapterSourceName;
};

}  // namespace Platform::Ads
