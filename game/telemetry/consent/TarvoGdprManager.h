#pragma once
// The consent gate. When the ad facade starts it hands its start-up operation to Init; the gate
// asks the consent SDK for the player's consent state, lets the SDK show its form when consent
// is required, and runs the ad start exactly once, on the main thread, when consent is settled
// or the consent step fails; right after it the attribution SDK's first session is released.
// It also tells which privacy screen the player can reopen (the SDK's privacy options, the
// game's own panel in the custom US region, or none), keeps the do-not-sell choice, and says
// what the ad networks may be told about consent.
//
// What the ad networks are told is taken from the SDK's answer: consent to personal data only
// when the player gave it (or none was needed); never after a refusal or a failed update. A
// change of the do-not-sell choice is announced at once to whoever listens (the ad networks).

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "platform/consent/ConsentService.h"

#include <functional>
#include <optional>
#include <vector>

namespace TarvoStudio::TarvoLibs::GDPR {

class CustomGdpr;

enum class TarvoGdprType { Default = 0, Custom = 1, None = 2 };

class TarvoGdprManager : public Engine::Behaviour {
public:
    static constexpr const char* kObjectName = "TarvoGdprManager";
    static constexpr const char* DO_NOT_SELL_KEY = "com.tarvogdpr.doNotSell";
    static constexpr const char* kLoadFormError = "Loading consent form with error: ";
    static constexpr const char* kShowFormError = "Show privacy options form with error: ";

    // The own consent panel in the scene; may be unset.
    Engine::Ref<CustomGdpr> customGdpr;

    // The living gate, or a new object "TarvoGdprManager" with it (kept across scene loads).
    static TarvoGdprManager& Instance();

    void Init(std::function<void()> initAdManager);
    // Settles consent once: posts the ad start and the attribution release to the main
    // thread, then calls the subscribers.
    void InitAdManager();
    // Before consent is settled the handler waits; afterwards it runs at once.
    void SubscribeOnInitialize(std::function<void()> onInitialized);
    static bool IsInitialized();

    static TarvoGdprType GetGdprType();
    static Engine::Task<TarvoGdprType> GetGdprTypeAsync();

    static bool IsDoNotSell();
    static void SetIsDoNotSell(bool doNotSell);
    // Raised with the new value whenever the do-not-sell choice changes.
    static Engine::Event<bool>& DoNotSellChanged();

    // Whether the ad networks may use personal data, from the consent SDK's answer.
    static bool HasPersonalDataConsent();

    static void ShowPrivacyOptionsForm();
    static void OpenCustomGdpr();
    static void CloseCustomGdpr();

    // The parameters of the consent update: debug settings only in developer builds.
    static Platform::ConsentRequestParameters RequestParameters();

protected:
    void Awake() override;

private:
    void OnConsentInfoUpdated(std::optional<Platform::FormError> error);

    std::function<void()> _initAdManager;
    bool _isInitAdManagerCalled = false;
};

}  // namespace TarvoStudio::TarvoLibs::GDPR
