/*
 * Keeps the main task's gift flag in the preferences under a key built from the guid. The
 * constructor runs OnEnable, so a task never starts without a guid.
 */
#include "game/events/daily_tasks/DailyMainTaskConfigSO.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <fmt/format.h>

#include <random>

namespace DailyTask {

DailyMainTaskConfigSO::DailyMainTaskConfigSO(std::string guidText, std::string nameKey, int steps)
    : guid(std::move(guidText)), taskNameKey(std::move(nameKey)), stepCount(steps) {
    OnEnable();
}

bool DailyMainTaskConfigSO::IsGiftGranted() const { return Engine::PlayerPrefs::GetInt(isGiftGrantedKey(), 0) == 1; }

void DailyMainTaskConfigSO::IsGiftGranted(bool granted) { Engine::PlayerPrefs::SetInt(isGiftGrantedKey(), granted ? 1 : 0); }

void DailyMainTaskConfigSO::OnEnable() {
    // An existing guid must stay as it is, because a new one would change the key and lose the
    // stored flag.
    if (!guid.empty()) return;
    guid = NewGuid();
    Engine::Log::Info(kNewGuidLog + guid);
}

std::string DailyMainTaskConfigSO::NewGuid() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<int> digit(0, 15);
    std::string text;
    for (int i = 0; i < 32; ++i) {
        // The dashes split 32 digits into groups of 8, 4, 4, 4 and 12.
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        text += "0123456789abcdef"[digit(random)];
    }
    return text;
}

}  // namespace DailyTask
