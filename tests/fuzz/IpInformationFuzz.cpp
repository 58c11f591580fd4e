// The IP-information answer: any bytes read as a country and a region or a std::runtime_error;
// what reads is a two-letter upper-case country and a region that is a short place name.

#include "game/core/localization/IPCheck.h"
#include "tests/fuzz/FuzzHarness.h"

#include <algorithm>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IPCheck::IPInfo info;
    try {
        info = IPCheck::ParseAnswer(Fuzz::Text(data, size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    Fuzz::Check(info.country.size() == 2 &&
                    std::all_of(info.country.begin(), info.country.end(), [](char c) { return c >= 'A' && c <= 'Z'; }),
                "the country is two upper-case letters");
    Fuzz::Check(info.region.size() <= IPCheck::kMaxRegionBytes, "the region is short");
    Fuzz::Check(std::none_of(info.region.begin(), info.region.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
                "the region holds no control character");
    return 0;
}
