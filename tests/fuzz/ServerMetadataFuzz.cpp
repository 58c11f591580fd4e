// The game server's user metadata: any bytes read as metadata or a std::runtime_error; what
// reads writes out as text that reads back the same.

#include "game/online/connection/UserMetadata.h"
#include "tests/fuzz/FuzzHarness.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using TarvoStudio::Auth::UserMetadata;
    UserMetadata metadata;
    try {
        metadata = UserMetadata::FromJson(Fuzz::Text(data, size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    const UserMetadata again = UserMetadata::FromJson(metadata.ToJson());
    Fuzz::Check(again.crownPoint == metadata.crownPoint && again.levelIndex == metadata.levelIndex &&
                    again.collectedAvatars == metadata.collectedAvatars && again.crownPoints == metadata.crownPoints,
                "metadata reads back as written");
    metadata.NormaliseCrownPoints();
    Fuzz::Check(metadata.crownPoints.size() == 4, "crown points are four after normalising");
    return 0;
}
