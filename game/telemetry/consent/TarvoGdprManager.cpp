/*
 * Takes the consent request to its end and then releases the ad start. Init keeps the ad start and
 * asks the SDK; the answer arrives in OnConsentInfoUpdated, which reaches InitAdManager at once
 * when ads may already be requested, or later from the form's callback. Several paths can
 * therefore lead to InitAdManager, and a flag on the gate lets only the first through. The settled
 * flag, the waiting handlers and the do-not-sell choice sit in a shared GateState, so the static
 * queries work without a living gate.
 */
#include "game/telemetry/consent/TarvoGdprManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/routines/ThreadDispatcher.h"
#include "game/core/startup/SoleInstance.h"
#include "game/telemetry/attribution/TarvoAdjustService.h"
#include "game/telemetry/consent/ConsentSettings.h"
#include "game/telemetry/consent/CustomGdpr.h"
#include "game/telemetry/consent/TarvoGdprUtilities.h"

namespace TarvoStudio::TarvoLibs::GDPR {
namespace {

using Platform::ConsentService;
using Platform::ConsentStatus;

// An empty isDoNotSell means that the stored choice has not been read yet. consentUpdateFailed
// stays set once an update has failed.
struct GateState {
    Engine::Ref<TarvoGdprManager> instance;
    std::vector<std::function<void()>> onInitialized;
    bool isInitialized = false;
    std::optional<bool> isDoNotSell;
    bool consentUpdateFailed = false;
    Engine::Event<bool> doNotSellChanged;
};
Engine::WorldLocal<GateState>& State() {
    static Engine::WorldLocal<GateState> state;
    return state;
}

}  // namespace

TarvoGdprManager& TarvoGdprManager::Instance() {
    if (TarvoGdprManager* current = State()->instance.Get()) return *current;
    Engine::GameObject* object = Engine::GameObject::Create(kObjectName);
    return *object->AddComponent<TarvoGdprManager>();
}

void TarvoGdprManager::Awake() {
    // Only the component that wins the claim is kept across scene loads; a second one is not
    // marked.
    if (ClaimSoleInstance(State()->instance, this)) Engine::GameObject::DontDestroyOnLoad(gameObject());
}

Platform::ConsentRequestParameters TarvoGdprManager::RequestParameters() {
    Platform::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
#ifdef LEXORA_DEVELOPER
    parameters.consentDebugSettings = Platform::ConsentDebugSettings{
        Platform::DebugGeography::NotEEA, {ConsentSettings::Current().testDeviceHashedId}};
#endif
    return parameters;
}

void TarvoGdprManager::Init(std::function<void()> initAdManager) {
    // Stored before the request goes out, because the answer can lead to InitAdManager, which
    // copies it.
    _initAdManager = std::move(initAdManager);
    // The gate may be destroyed while the SDK works, so the callback holds a reference it can test
    // instead of a bare this.
    Engine::Ref<TarvoGdprManager> self(this);
    ConsentService::Instance().RequestConsentInfoUpdate(RequestParameters(), [self](std::optional<Platform::FormError> error) {
        if (TarvoGdprManager* gate = self.Get()) gate->OnConsentInfoUpdated(std::move(error));
    });
    CloseCustomGdpr();
}

void TarvoGdprManager::OnConsentInfoUpdated(std::optional<Platform::FormError> error) {
    if (error) {
        Engine::Log::WarningF("[Consent] consent update failed: {}", error->message);
        // Set before InitAdManager, so that a handler called from there already sees
        // HasPersonalDataConsent as false. Ads still start after a failed update, but without
        // personal data.
        State()->consentUpdateFailed = true;
        InitAdManager();
        return;
    }
    Engine::Ref<TarvoGdprManager> self(this);
    ConsentService::Instance().LoadAndShowConsentFormIfRequired([self](std::optional<Platform::FormError> formError) {
        TarvoGdprManager* gate = self.Get();
        // A form error also settles consent, otherwise the ad start would be held back for good.
        // Without an error it stays held until the SDK allows ad requests.
        if (gate && (formError || ConsentService::Instance().CanRequestAds())) gate->InitAdManager();
    });
    // When the SDK already allows requests, the ad start does not wait for the form. The form
    // callback may then call InitAdManager again, where the flag stops it.
    if (ConsentService::Instance().CanRequestAds()) InitAdManager();
}

void TarvoGdprManager::InitAdManager() {
    if (_isInitAdManagerCalled) return;
    // Set before any outside code runs, so a call that comes back here from a handler returns at
    // once.
    _isInitAdManagerCalled = true;
    // The posted action gets its own copy and so does not need the gate to be alive when it runs.
    std::function<void()> start = _initAdManager;
    Tarvo::Utilities::ThreadDispatcher::AddAction([start] {
        if (start) start();  // an exception ends the action here: the attribution delay then ends by its fallback
        Tarvo::TarvoAdjustService::EndFirstSessionDelay();
    });
    for (const auto& handler : std::vector(State()->onInitialized)) handler();
    State()->isInitialized = true;
}

void TarvoGdprManager::SubscribeOnInitialize(std::function<void()> onInitialized) {
    if (!onInitialized) return;
    if (State()->isInitialized) onInitialized();
    else State()->onInitialized.push_back(std::move(onInitialized));
}

bool TarvoGdprManager::IsInitialized() { return State()->isInitialized; }

// The custom panel is considered only when the SDK says consent is not required. The region must
// already be known in this run; while it is not, the answer is None and an error line is logged.
TarvoGdprType TarvoGdprManager::GetGdprType() {
    switch (ConsentService::Instance().GetConsentStatus()) {
        case ConsentStatus::Obtained: return TarvoGdprType::Default;
        case ConsentStatus::NotRequired:
            return TarvoGdprUtilities::IsCustomGdprRegion() ? TarvoGdprType::Custom : TarvoGdprType::None;
        default: return TarvoGdprType::None;
    }
}

Engine::Task<TarvoGdprType> TarvoGdprManager::GetGdprTypeAsync() {
    // The status is read once, before the wait for the region, so a change during the look-up does
    // not affect this answer.
    ConsentStatus status = ConsentService::Instance().GetConsentStatus();
    if (status == ConsentStatus::Obtained) co_return TarvoGdprType::Default;
    if (status != ConsentStatus::NotRequired) co_return TarvoGdprType::None;
    bool custom = co_await TarvoGdprUtilities::IsCustomGdprRegionAsync();
    co_return custom ? TarvoGdprType::Custom : TarvoGdprType::None;
}

bool TarvoGdprManager::IsDoNotSell() {
    // Read from the preferences once and then served from memory. Only a stored 1 means on; a
    // missing key reads as 0, so the switch starts off.
    if (!State()->isDoNotSell) State()->isDoNotSell = Engine::PlayerPrefs::GetInt(DO_NOT_SELL_KEY, 0) == 1;
    return *State()->isDoNotSell;
}

void TarvoGdprManager::SetIsDoNotSell(bool doNotSell) {
    // An empty cache equals neither true nor false, so a set made before the first read goes
    // through even if it repeats the stored choice. Later repeats stop here and raise no event.
    if (State()->isDoNotSell == doNotSell) return;
    State()->isDoNotSell = doNotSell;
    Engine::PlayerPrefs::SetInt(DO_NOT_SELL_KEY, doNotSell ? 1 : 0);
    // Raised last, so a listener that calls IsDoNotSell gets the new value.
    State()->doNotSellChanged.Invoke(doNotSell);
}

Engine::Event<bool>& TarvoGdprManager::DoNotSellChanged() { return State()->doNotSellChanged; }

bool TarvoGdprManager::HasPersonalDataConsent() {
    // Tested before the status, so a failed update gives false even if the status reads
    // NotRequired.
    if (State()->consentUpdateFailed) return false;
    const ConsentService& service = ConsentService::Instance();
    if (service.GetConsentStatus() == ConsentStatus::NotRequired) return true;
    // No answer about personal data counts as a refusal.
    return service.PersonalDataConsent().value_or(false);
}

void TarvoGdprManager::ShowPrivacyOptionsForm() {
    // The lambda captures nothing, so it can be copied into the load callback and run after this
    // method has returned.
    auto show = [] {
        ConsentService::Instance().ShowPrivacyOptionsForm([](std::optional<Platform::FormError> error) {
            if (error) Engine::Log::Error(std::string(kShowFormError) + error->message);
        });
    };
    if (ConsentService::Instance().IsConsentFormAvailable()) {
        show();
        return;
    }
    ConsentService::Instance().LoadConsentForm([show](std::optional<Platform::FormError> error) {
        if (error) Engine::Log::Error(std::string(kLoadFormError) + error->message);
        else show();
    });
}

void TarvoGdprManager::OpenCustomGdpr() {
    // Looks for the living gate directly, since Instance() would create one just to open a panel
    // it does not have.
    TarvoGdprManager* gate = State()->instance.Get();
    if (gate && gate->customGdpr) gate->customGdpr->Open();
}

void TarvoGdprManager::CloseCustomGdpr() {
    TarvoGdprManager* gate = State()->instance.Get();
    if (gate && gate->customGdpr) gate->customGdpr->Close();
}

}  // namespace TarvoStudio::TarvoLibs::GDPR
