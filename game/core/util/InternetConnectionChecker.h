#pragma once
// Finds out whether the internet can really be reached, by sending an HTTP HEAD request to a
// well-known public address every 15 seconds of real time. When the answer turns positive it
// makes sure the game-server connection is up; and, when the remote parameter
// ForceInternetToPlay is on, it opens the blocking check-internet popup while the player is in
// a level without network and closes it again.

#include "engine/core/Event.h"
#include "engine/core/Reactive.h"
#include "engine/core/Routine.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Util {

// A bool sampled from its source once per frame (from the frame it is made in): it passes on
// the first sample and then every change, and holds the latest value, which a subscriber that
// joins later hears at once.
class SampledBool {
public:
    explicit SampledBool(std::function<bool()> source);
    SampledBool(const SampledBool&) = delete;
    SampledBool& operator=(const SampledBool&) = delete;

    // Nothing until the first sample.
    std::optional<bool> Value() const { return value_; }
    [[nodiscard]] Engine::EventToken Subscribe(std::function<void(bool)> handler);

private:
    void OnSample(bool value);

    std::optional<bool> value_;
    Engine::Event<bool> changed_;
    std::unique_ptr<Engine::EveryFrameObserver<bool>> observer_;
};

class InternetConnectionChecker : public SingletonBehaviour<InternetConnectionChecker> {
public:
    static constexpr const char* kProbeErrorPrefix = "hata aliyoruz ";
    static constexpr const char* kNoInternetLog = "Internet yok.....";
    static constexpr const char* kInternetLog = "Internet var.....";
    static constexpr const char* kPopupInternetLog = "Pop up Internet var.....";
    static constexpr const char* kPopupNoInternetLog = "Pop up Internet yok.....";

    // Editor fields.
    std::string URL;
    int timeOutInSeconds = 5;
    float interval = 15;

    // The latest probe's result; false until the first probe has answered.
    bool InternetConnection = false;

    InternetConnectionChecker();

    // Observers may subscribe; only the checker's own sampling changes the values.
    SampledBool* IsConnected() const { return isConnected_.get(); }
    // Absent unless ForceInternetToPlay was on when the checker started.
    SampledBool* IsConnectedForForceInternet() const { return isConnectedForForceInternet_.get(); }

    // The device reports a network, or the player is not in a level.
    bool HasInternetConnectionForGameplay() const;

    void HandleChange(bool connected);
    void HandleChangeForPopUp(bool connected);
    void InitIsConnected();

    // Whether the active screen is the level in play. Until the navigation back stack exists
    // there is no such screen; a build or a test can answer in its place.
    static void SetGameplayScreenQuery(std::function<bool()> isGameplayActive);
    // What "making sure the game-server connection is up" does: the game server's module
    // connects the user unless its connection is up. Unset, nothing happens.
    static void SetGameServerReconnect(std::function<void()> connectIfDown);

protected:
    void Start() override;

private:
    static bool ForceInternetToPlay();
    Engine::Routine ProbeLoop();
    Engine::Routine Probe();

    std::unique_ptr<SampledBool> isConnected_;
    std::unique_ptr<SampledBool> isConnectedForForceInternet_;
    Engine::EventToken isConnectedSubscription_;
    Engine::EventToken forceInternetSubscription_;
    bool probing_ = false;  // a probe is waiting for its answer
};

}  // namespace Util
