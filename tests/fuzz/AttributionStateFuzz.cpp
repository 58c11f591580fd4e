// The attribution SDK's kept state (its device ids in the data folder): any bytes read as ids
// of their shapes or as nothing, which makes new ids; never an exception.

#include "platform/attribution/AttributionService.h"
#include "tests/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto ids = Platform::AttributionService::ReadDeviceIds(Fuzz::Text(data, size));
    if (!ids) return 0;
    Fuzz::Check(ids->adid.size() == 32 && ids->googleAdId.size() == 36, "kept ids have their lengths");
    return 0;
}
