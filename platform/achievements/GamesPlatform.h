#pragma once
// The local stand-in of the games platform's achievements service, as far as the game calls
// it: activate, sign in with a status callback, whether the player is signed in, unlock an
// achievement by id, increment one by steps, and open the achievements list. Answers come a
// short while later on the main thread, as the real service's callbacks do.
//
// It keeps what a device would: the ids unlocked and the steps of each id, for the run. A run
// scripts it with LEXORA_ACHIEVEMENTS: "signedin" (the default), "signedout" (sign-in fails)
// or "failunlock" (signed in, every unlock and increment fails); tests script it directly.
// One stand-in per world. Main thread only.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Platform::Achievements {

enum class SignInStatus { Success, Canceled, InternalError };

class GamesPlatform {
public:
    static constexpr int kAnswerDelayMs = 100;
    static constexpr const char* kScriptEnvironment = "LEXORA_ACHIEVEMENTS";

    static GamesPlatform& Instance();
    GamesPlatform();

    void Activate() { activated_ = true; }
    bool IsActivated() const { return activated_; }
    void Authenticate(std::function<void(SignInStatus)> onStatus);
    bool IsAuthenticated() const { return authenticated_; }
    // The callback gets whether the service took the unlock.
    void UnlockAchievement(std::string id, std::function<void(bool)> onDone);
    void IncrementAchievement(std::string id, int steps, std::function<void(bool)> onDone);
    void ShowAchievementsUI() { ++listOpened_; }

    // What the service holds.
    const std::set<std::string>& Unlocked() const { return unlocked_; }
    const std::vector<std::string>& UnlockRequests() const { return unlockRequests_; }
    int Steps(const std::string& id) const;
    int ListOpened() const { return listOpened_; }

    // Scripting.
    void ScriptSignIn(bool succeeds) { signInSucceeds_ = succeeds; }
    void ScriptUnlockFailures(bool fail) { unlocksFail_ = fail; }
    // Signs in at once (a test that starts signed in).
    void SetAuthenticated(bool authenticated) { authenticated_ = authenticated; }

private:
    bool activated_ = false;
    bool authenticated_ = false;
    bool signInSucceeds_ = true;
    bool unlocksFail_ = false;
    int listOpened_ = 0;
    std::set<std::string> unlocked_;
    std::vector<std::string> unlockRequests_;
    std::map<std::string, int> steps_;
};

}  // namespace Platform::Achievements
