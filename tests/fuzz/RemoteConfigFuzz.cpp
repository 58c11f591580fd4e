// Remote configuration: any bytes are a values file or a reason it cannot be read, never
// both; as a parameter's text each format parser returns a value or nothing, and a value that
// is there keeps its format's promises.

#include "game/core/config/RemoteConfigFormats.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "tests/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    const auto values = Platform::LocalRemoteConfig::ParseValues(text);
    Fuzz::Check(values.values.has_value() != !values.error.empty(), "values or a reason");

    using Lexora::RemoteConfigFormats;
    RemoteConfigFormats::ParseLevelList(text);
    RemoteConfigFormats::ParseNetworkList(text);
    if (auto gift = RemoteConfigFormats::ParseGiftAmounts(text))
        Fuzz::Check(gift->coins >= 0 && gift->parachutes >= 0 && gift->hammers >= 0 && gift->lamps >= 0,
                    "gift amounts are not negative");
    if (auto holiday = RemoteConfigFormats::ParseHolidayGiftAmounts(text)) {
        for (int choice = -1; choice <= 4; ++choice) RemoteConfigFormats::SelectHolidayBundle(*holiday, choice);
    }
    RemoteConfigFormats::ParseDate(text);
    RemoteConfigFormats::ParseSessionBasedInterstitialConfig(text);
    if (auto almedia = RemoteConfigFormats::ParseAlmediaConfig(text)) {
        Fuzz::Check(RemoteConfigFormats::ParseAlmediaConfig(RemoteConfigFormats::ToJson(*almedia)) == almedia,
                    "offer-wall settings read back as written");
    }
    return 0;
}
