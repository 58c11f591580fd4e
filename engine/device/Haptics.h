#pragma once
// The phone's haptic feedback service. Features play one of the platform presets; a desktop
// has no motor, so each played preset is recorded (tests and the developer read the record)
// and, only with haptic logging switched on, written to the log. Switching haptics off makes
// every preset play nothing, as the settings screen does for the whole game.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

struct HapticRecord {
    HapticPreset preset;
    double time;          // real seconds since start-up when it played
    uint64_t frameCount;  // the frame it played in
};

class Haptics {
public:
    // Plays a preset; nothing when haptics are off.
    static void PlayPreset(HapticPreset preset);

    static void SetHapticsActive(bool active);
    static bool HapticsActive();

    // Debug output of played presets (off by default; $LEXORA_LOG_HAPTICS=1 turns it on).
    static void SetLogging(bool enabled);

    // What played in the current world, oldest first.
    static const std::vector<HapticRecord>& Played();
    static void ClearPlayed();

    static std::string_view PresetName(HapticPreset preset);
};

}  // namespace Engine
