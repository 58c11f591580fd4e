/*
 * Asks a fixed URL at intervals whether the internet answers, and turns the result into reactions
 * elsewhere in the game. Each probe writes one flag, a sampler passes it on, and a return of the
 * connection triggers the game server's reconnect callback. A second sampler, made only when play
 * requires internet, combines device reachability with the gameplay query and opens or closes the
 * no-internet pop-up. The callbacks are installed from outside and kept per engine world.
 */
#include "game/core/util/InternetConnectionChecker.h"

#include "engine/async/Tasks.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkSettings.h"

namespace Util {
namespace {

Engine::WorldLocal<std::function<bool()>>& GameplayScreenQuery() {
    // A static inside the function is built on first use, so setters may run during start-up
    // whatever the initialization order.
    static Engine::WorldLocal<std::function<bool()>> query;
    return query;
}

Engine::WorldLocal<std::function<void()>>& GameServerReconnect() {
    static Engine::WorldLocal<std::function<void()>> reconnect;
    return reconnect;
}

}  // namespace

SampledBool::SampledBool(std::function<bool()> source)
    : observer_(std::make_unique<Engine::EveryFrameObserver<bool>>(std::move(source),
                                                                   [this](const bool& v) { OnSample(v); })) {}

Engine::EventToken SampledBool::Subscribe(std::function<void(bool)> handler) {
    // A late subscriber gets the last sample at once, or nothing before the first one. The call
    // must precede the move, which gives the handler away.
    if (value_) handler(*value_);
    return changed_.Subscribe(Engine::ActionOf<bool>(std::move(handler)));
}

void SampledBool::OnSample(bool value) {
    // Stored before the event, so a handler that subscribes another gives it the new value.
    value_ = value;
    changed_.Invoke(value);
}

InternetConnectionChecker::InternetConnectionChecker() : URL(Platform::Net::NetworkSettings::Current().connectivityProbeUrl) {}

void InternetConnectionChecker::SetGameplayScreenQuery(std::function<bool()> isGameplayActive) {
    *GameplayScreenQuery() = std::move(isGameplayActive);
}

void InternetConnectionChecker::SetGameServerReconnect(std::function<void()> connectIfDown) {
    *GameServerReconnect() = std::move(connectIfDown);
}

bool InternetConnectionChecker::ForceInternetToPlay() {
    return Lexora::FirebaseRemoteConfigController::ForceInternetToPlay().Value();
}

bool InternetConnectionChecker::HasInternetConnectionForGameplay() const {
    // A reachable network settles the question without the query. Offline, only active gameplay
    // gives false; with no query installed the answer is true.
    if (Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable) return true;
    const auto& isGameplay = *GameplayScreenQuery();
    return !(isGameplay && isGameplay());
}

void InternetConnectionChecker::Start() {
    InitIsConnected();
    StartCoroutine(ProbeLoop());
}

void InternetConnectionChecker::InitIsConnected() {
    isConnected_ = std::make_unique<SampledBool>([this] { return InternetConnection; });
    isConnectedSubscription_ = isConnected_->Subscribe([this](bool connected) { HandleChange(connected); });
    // The setting is read once here, so turning it on later creates no second sampler. Turning it
    // off later does take effect, as the handler tests it again.
    if (ForceInternetToPlay()) {
        isConnectedForForceInternet_ = std::make_unique<SampledBool>([this] { return HasInternetConnectionForGameplay(); });
        forceInternetSubscription_ =
            isConnectedForForceInternet_->Subscribe([this](bool connected) { HandleChangeForPopUp(connected); });
    }
}

void InternetConnectionChecker::HandleChange(bool connected) {
    if (!connected) {
        Engine::Log::Info(kNoInternetLog);
        return;
    }
    Engine::Log::Info(kInternetLog);
    Manager::CallNeighbour(*GameServerReconnect());
}

void InternetConnectionChecker::HandleChangeForPopUp(bool connected) {
    if (!ForceInternetToPlay()) return;
    // A failing pop-up callback is logged here and does not escape into the sampler's
    // notification.
    try {
        const Manager::ScreenNeighbours& screens = Manager::Neighbours();
        if (connected) {
            Engine::Log::Info(kPopupInternetLog);
            Manager::CallNeighbour(screens.closeNoInternetPopUp);
        } else {
            Manager::CallNeighbour(screens.openNoInternetPopUp);
            Engine::Log::Info(kPopupNoInternetLog);
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
}

Engine::Routine InternetConnectionChecker::ProbeLoop() {
    for (;;) {
        // The probe is started, not awaited, so a slow one does not stretch the interval.
        StartCoroutine(Probe());
        co_await Engine::WaitForSecondsRealtime{interval};
    }
}

Engine::Routine InternetConnectionChecker::Probe() {
    // One probe at a time: where the real seconds run faster than the network's (a headless
    // run), a hanging probe would otherwise be joined by more every interval.
    if (probing_) co_return;
    probing_ = true;
    Platform::Net::HttpRequest request;
    request.method = Platform::Net::HttpMethod::Head;
    request.url = URL;
    // A probe never waits without limit, whatever the editor set.
    request.timeoutMilliseconds = (timeOutInSeconds > 0 ? timeOutInSeconds : 5) * 1000;
    Engine::Task<Platform::Net::HttpResponse> sending =
        Platform::Net::Http::SendAsync(std::move(request), Platform::Net::HttpLane::Probe);
    co_await Engine::WaitForTask(sending);
    // Cleared before the result is read, because reading may throw and a flag left set would block
    // every later probe.
    probing_ = false;
    Platform::Net::HttpResponse response;
    try {
        response = sending.Result();
    } catch (const std::exception& e) {
        response = Platform::Net::ConnectionFailure(e.what());
    }
    if (response.IsConnectionError()) Engine::Log::Info(kProbeErrorPrefix + response.errorText);
    // Only status 200 counts as connected; a redirect or a 204 reads as no internet, though
    // without the error log line.
    InternetConnection = response.result != Platform::Net::HttpResult::ConnectionError && response.statusCode == 200;
}

}  // namespace Util
