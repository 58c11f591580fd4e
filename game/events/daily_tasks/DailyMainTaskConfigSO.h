#pragma once
// The day's main task: completed by gaining `stepCount` sub-task steps in one day, which earns
// the timed free-parachute gift. Its gift flag is stored under
// "DailyMainTask_" + guid + "_IsGiftGranted" (1 = granted today) and reset each new day.

#include <string>

namespace DailyTask {

class DailyMainTaskConfigSO {
public:
    static constexpr const char* kNewGuidLog = "New GUID generated: ";

    DailyMainTaskConfigSO(std::string guid, std::string taskNameKey, int stepCount);

    std::string guid;
    std::string taskNameKey;
    int stepCount = 0;

    std::string isGiftGrantedKey() const { return "DailyMainTask_" + guid + "_IsGiftGranted"; }
    bool IsGiftGranted() const;
    void IsGiftGranted(bool granted);
    void Reset() { IsGiftGranted(false); }
    // When the asset is enabled: a missing guid becomes a new random one.
    void OnEnable();

    // A random GUID in its 36-character lower-case text form.
    static std::string NewGuid();
};

}  // namespace DailyTask
