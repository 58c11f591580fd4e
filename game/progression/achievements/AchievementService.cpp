/*
 * Passes achievement calls from the game to the games platform. AchievementManager forwards to
 * whichever service is installed, and AndroidAchievementService turns a type into the platform's
 * id and sends the request. Answers come back through callbacks: an unlock's result goes on to the
 * caller, while sign-in and increment results are only logged. Init has to run, or a service be
 * set, before any call has an effect.
 */
#include "game/progression/achievements/AchievementService.h"

#include "engine/core/Log.h"
#include "platform/achievements/GamesPlatform.h"

#include <fmt/format.h>

#include <array>

namespace {

using Platform::Achievements::GamesPlatform;

// Our registration's ids, in type order.
constexpr std::array<const char*, 10> kGpgsIds = {
    "CgkIlx8a3v1PEAIQAQ", "CgkIlx8a3v1PEAIQAg", "CgkIlx8a3v1PEAIQAw", "CgkIlx8a3v1PEAIQBA", "CgkIlx8a3v1PEAIQBQ",
    "CgkIlx8a3v1PEAIQBg", "CgkIlx8a3v1PEAIQBw", "CgkIlx8a3v1PEAIQCA", "CgkIlx8a3v1PEAIQCQ", "CgkIlx8a3v1PEAIQCg",
};

}  // namespace

// These names become part of stored preference keys, so they have to stay stable. With no default
// case, compilers that check enum switches can warn when a new member is left out; a value outside
// the enum gives an empty name.
std::string_view AchievementTypeName(AchievementType type) {
    switch (type) {
        case AchievementType::FirstStep: return "FirstStep";
        case AchievementType::WarmUp: return "WarmUp";
        case AchievementType::WordHunter: return "WordHunter";
        case AchievementType::LocalTraveler: return "LocalTraveler";
        case AchievementType::MasterRacer: return "MasterRacer";
        case AchievementType::MasterOfTheLeaderboard: return "MasterOfTheLeaderboard";
        case AchievementType::DailyAdventurer: return "DailyAdventurer";
        case AchievementType::WordGuru: return "WordGuru";
        case AchievementType::GreatPhilologist: return "GreatPhilologist";
        case AchievementType::MasterTraveler: return "MasterTraveler";
    }
    return "";
}

std::optional<std::string> AndroidAchievementService::GetId(AchievementType type) {
    // The enum value is the index into the id table, so both must keep the same order. A negative
    // value such as -1 turns into a huge size_t, so the single bound check rejects it too.
    auto index = static_cast<size_t>(type);
    if (index >= kGpgsIds.size()) return std::nullopt;
    return kGpgsIds[index];
}

bool AndroidAchievementService::IsAuthenticated() const { return GamesPlatform::Instance().IsAuthenticated(); }

void AndroidAchievementService::Init() {
    // The platform is activated before the sign-in request is made to it.
    GamesPlatform::Instance().Activate();
    SignIn();
}

void AndroidAchievementService::SignIn() {
    GamesPlatform::Instance().Authenticate([](Platform::Achievements::SignInStatus status) {
        if (status == Platform::Achievements::SignInStatus::Success) {
            Engine::Log::Info(kSignInSucceededLog);
        } else {
            Engine::Log::Warning(kSignInFailedLog);
        }
    });
}

void AndroidAchievementService::Unlock(AchievementType type, std::function<void(bool)> onDone) {
    std::optional<std::string> id = GetId(type);
    if (!IsAuthenticated() || !id) return;
    // The callback keeps its own copies of the id and onDone, because the answer may come after
    // this method has returned.
    GamesPlatform::Instance().UnlockAchievement(*id, [id = *id, onDone](bool success) {
        Engine::Log::Info(fmt::format(fmt::runtime(kUnlockLogFormat), id, success));
        // Calling an empty std::function throws, hence the test.
        if (onDone) onDone(success);
    });
}

void AndroidAchievementService::Increment(AchievementType type, int steps) {
    std::optional<std::string> id = GetId(type);
    if (!IsAuthenticated() || !id) return;
    GamesPlatform::Instance().IncrementAchievement(*id, steps, [id = *id, steps](bool success) {
        Engine::Log::Info(fmt::format(fmt::runtime(kIncrementLogFormat), id, steps, success));
    });
}

void AndroidAchievementService::ShowAchievementsUI() { GamesPlatform::Instance().ShowAchievementsUI(); }

// A function-local static holds the one service, created empty on first use, so the facade's
// methods test it before calling through.
std::unique_ptr<IAchievementService>& AchievementManager::Service() {
    static std::unique_ptr<IAchievementService> service;
    return service;
}

void AchievementManager::Init() {
    // Replaces any service already installed, so one given to SetService has to be set after Init.
    // AchievementEventHandler's Awake calls Init.
    Service() = std::make_unique<AndroidAchievementService>();
    Service()->Init();
}

void AchievementManager::SetService(std::unique_ptr<IAchievementService> service) { Service() = std::move(service); }

// No service counts as signed out, which makes TryUnlock stop before it records a pending request.
bool AchievementManager::IsAuthenticated() { return Service() && Service()->IsAuthenticated(); }

void AchievementManager::SignIn() {
    if (Service()) Service()->SignIn();
}

void AchievementManager::Unlock(AchievementType type, std::function<void(bool)> onDone) {
    // With no service, onDone is dropped uncalled, so a caller that waits for the answer has to
    // check IsAuthenticated first.
    if (Service()) Service()->Unlock(type, std::move(onDone));
}

void AchievementManager::Increment(AchievementType type, int steps) {
    if (Service()) Service()->Increment(type, steps);
}

void AchievementManager::ShowAchievementsUI() {
    if (Service()) Service()->ShowAchievementsUI();
}
