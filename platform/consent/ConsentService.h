#pragma once
// The local stand-in of the consent SDK. A consent information update answers after a delay
// with the consent status; when consent is required a form shows in the window (a plain panel
// with "Consent" and "Do not consent"), and the player's choice is kept for the installation,
// as the SDK keeps it. The stand-in is scripted by the environment or by tests:
//   LEXORA_CONSENT        ask (the default: the form asks, unless a choice is stored),
//                         obtained, refused (a choice made before, no form), notrequired,
//                         fail (the update answers with an error)
//   LEXORA_CONSENT_DELAY  real seconds before the update answers (0.5 by default)
// Callbacks run on the main thread. One service per world.

#include "engine/core/GameObject.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class DebugGeography { Disabled, EEA, NotEEA };

struct FormError {
    int errorCode = 0;
    std::string message;
};

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> consentDebugSettings;
};

enum class ConsentScript { Ask, Obtained, Refused, NotRequired, Fail };

class ConsentService {
public:
    using FormCallback = std::function<void(std::optional<FormError>)>;
    static constexpr const char* kDecisionKey = "lexora.consentsdk.decision";  // "obtained" / "refused"
    static constexpr const char* kFormName = "ConsentForm";
    static constexpr const char* kConsentLabel = "Consent";
    static constexpr const char* kRefuseLabel = "Do not consent";

    static ConsentService& Instance();
    ConsentService();

    // Asks for the consent status; the callback gets an error, or nothing when it succeeded.
    void RequestConsentInfoUpdate(ConsentRequestParameters parameters, FormCallback onUpdated);
    // Shows the consent form when the status is Required; the callback runs when the form is
    // dismissed (at once when no form is needed).
    void LoadAndShowConsentFormIfRequired(FormCallback onDismissed);
    void LoadConsentForm(FormCallback onLoaded);
    // The form through which the player changes the choice later.
    void ShowPrivacyOptionsForm(FormCallback onDismissed);
    // Forgets the stored choice (the consent test panel's reset).
    void Reset();

    ConsentStatus GetConsentStatus() const { return status_; }
    bool CanRequestAds() const;
    bool IsConsentFormAvailable() const { return formLoaded_; }
    // The player's choice about personal data for ads: true given, false refused, nothing
    // when no choice was asked for (not required, unknown).
    std::optional<bool> PersonalDataConsent() const;

    // The form that shows now, or null.
    Engine::GameObject* Form() const { return form_.Get(); }
    const ConsentRequestParameters& LastParameters() const { return lastParameters_; }

    void SetScript(ConsentScript script) { script_ = script; }
    void SetLatency(double seconds) { latency_ = seconds; }

private:
    void ShowForm(FormCallback onDismissed);
    void Decide(bool consent, FormCallback onDismissed);

    ConsentScript script_ = ConsentScript::Ask;
    double latency_ = 0.5;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool formLoaded_ = false;
    ConsentRequestParameters lastParameters_;
    Engine::Ref<Engine::GameObject> form_;
};

}  // namespace Platform
