/*
 * Keeps an on/off switch, a logging flag and a list of played presets for each world. Playing a
 * preset adds it to the list with its time and frame, then logs it if asked. The switch gates new
 * plays only, so turning haptics off leaves the list as it was.
 */
#include "engine/device/Haptics.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldService.h"

#include <cstdlib>
#include <cstring>

namespace Engine {
namespace {

struct HapticsState {
    bool active = true;
    // Read when a world first touches haptics; a value other than exactly "1" leaves logging off.
    // SetLogging replaces it for that world only.
    bool logging = [] {
        const char* env = std::getenv("LEXORA_LOG_HAPTICS");
        return env && std::strcmp(env, "1") == 0;
    }();
    std::vector<HapticRecord> played;
};

HapticsState& S() { return WorldService<HapticsState>::Get(); }

}  // namespace

void Haptics::PlayPreset(HapticPreset preset) {
    auto& s = S();
    if (!s.active) return;
    s.played.push_back({preset, Time::realtimeSinceStartup(), Time::frameCount()});
    if (s.logging) Log::InfoF("Haptic preset {}", PresetName(preset));
}

void Haptics::SetHapticsActive(bool active) { S().active = active; }
bool Haptics::HapticsActive() { return S().active; }
void Haptics::SetLogging(bool enabled) { S().logging = enabled; }
// This is the live list: a later play may reallocate it, so don't hold on to its elements.
const std::vector<HapticRecord>& Haptics::Played() { return S().played; }
void Haptics::ClearPlayed() { S().played.clear(); }

std::string_view Haptics::PresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return "Selection";
        case HapticPreset::Success: return "Success";
        case HapticPreset::Warning: return "Warning";
        case HapticPreset::Failure: return "Failure";
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::HeavyImpact: return "HeavyImpact";
        case HapticPreset::RigidImpact: return "RigidImpact";
        case HapticPreset::SoftImpact: return "SoftImpact";
    }
    // Reached only by a value outside the named presets, such as one cast from an integer.
    return "Unknown";
}

}  // namespace Engine
