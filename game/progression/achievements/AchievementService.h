#pragma once
// The achievements service as the game uses it (IAchievementService), its implementation over
// the games platform (AndroidAchievementService), and the static facade the game calls
// (AchievementManager), which does nothing while no service is set.

#include "game/progression/achievements/AchievementType.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class IAchievementService {
public:
    virtual ~IAchievementService() = default;
    virtual bool IsAuthenticated() const = 0;
    virtual void Init() = 0;
    virtual void SignIn() = 0;
    // onDone (may be empty) gets whether the service took the unlock; it is not called when
    // no request was sent (signed out, no id).
    virtual void Unlock(AchievementType type, std::function<void(bool)> onDone) = 0;
    virtual void Increment(AchievementType type, int steps) = 0;
    virtual void ShowAchievementsUI() = 0;
};

class AndroidAchievementService final : public IAchievementService {
public:
    static constexpr const char* kSignInSucceededLog = "Play Games: Giriş başarılı.";
    static constexpr const char* kSignInFailedLog = "Play Games: Giriş başarısız, özellikler devre dışı.";
    static constexpr const char* kUnlockLogFormat = "Achievement {0} unlock: {1}";
    static constexpr const char* kIncrementLogFormat = "Achievement {0} +{1}: {2}";

    // The games platform's id of each type (our own registration's ids).
    static std::optional<std::string> GetId(AchievementType type);

    bool IsAuthenticated() const override;
    void Init() override;
    void SignIn() override;
    void Unlock(AchievementType type, std::function<void(bool)> onDone) override;
    void Increment(AchievementType type, int steps) override;
    void ShowAchievementsUI() override;
};

class AchievementManager {
public:
    // Makes the platform's service and starts it (activation, then sign-in).
    static void Init();
    // Installs another service (tests); null removes it.
    static void SetService(std::unique_ptr<IAchievementService> service);
    static bool IsAuthenticated();
    static void SignIn();
    static void Unlock(AchievementType type, std::function<void(bool)> onDone = {});
    static void Increment(AchievementType type, int steps);
    static void ShowAchievementsUI();

private:
    static std::unique_ptr<IAchievementService>& Service();
};
