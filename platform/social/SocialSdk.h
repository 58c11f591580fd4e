#pragma once
// The local stand-in of the social network's SDK, as far as the game calls it: start it once
// (it answers after a short delay), report the app's activation and log app events. Calls are
// recorded for the run; tests script a failed start. One stand-in per world.

#include <functional>
#include <string>
#include <vector>

namespace Platform {

class SocialSdk {
public:
    static SocialSdk& Instance();

    bool IsInitialized() const { return initialized_; }
    // Starts the SDK; `onInitialized` runs when the attempt has ended, `onHideUnity` with
    // false/true when the game is shown again or hidden behind the SDK's own screens.
    void Init(std::function<void()> onInitialized, std::function<void(bool isGameShown)> onHideUnity);
    void ActivateApp();
    void LogAppEvent(std::string name, double valueToSum);
    void LogAppEvent(std::string name, float valueToSum, std::vector<std::pair<std::string, std::string>> parameters);

    int Activations() const { return activations_; }
    const std::vector<std::pair<std::string, double>>& AppEvents() const { return appEvents_; }
    // The parameters of each app event, in the order of AppEvents() (empty for events without).
    const std::vector<std::vector<std::pair<std::string, std::string>>>& AppEventParameters() const { return appEventParameters_; }

    void ScriptStartFailure(bool fail) { failStart_ = fail; }

private:
    bool initialized_ = false;
    bool failStart_ = false;
    int activations_ = 0;
    std::vector<std::pair<std::string, double>> appEvents_;
    std::vector<std::vector<std::pair<std::string, std::string>>> appEventParameters_;
};

}  // namespace Platform
