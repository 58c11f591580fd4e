// The race's outside texts: a notification socket message of any bytes is handled or logged
// and ignored, and a stored pre-scores text reads as a map (or a clear failure) that is
// written back as the same map.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/competition/nest_quest/NestQuestController.h"
#include "tests/fuzz/FuzzHarness.h"

#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine::World world;
    static NestQuestController* race = Engine::GameObject::Create("NestQuestController")->AddComponent<NestQuestController>();
    const std::string text(Fuzz::Text(data, size));
    race->HandleSocketMessage(text);
    Fuzz::Check(race->NestQuestInfo.Details.MatchRankStatus.MatchUserInfos.empty(), "no message merges without a stored match");
    Fuzz::Check(!race->NestQuestInfo.Details.MatchFinishedReason, "no message ends a match without a stored one");

    try {
        auto map = NestQuest::SerializableDictionary::FromJson(text).ToMap();
        auto again = NestQuest::SerializableDictionary::FromJson(NestQuest::SerializableDictionary::From(map).ToJson()).ToMap();
        Fuzz::Check(again == map, "the stored scores read back the same");
    } catch (const std::runtime_error&) {
        // A text of another form is a clear failure.
    }
    return 0;
}
