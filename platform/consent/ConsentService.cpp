/*
 * Simulates a consent SDK as a small state machine. RequestConsentInfoUpdate settles status_ after
 * a delay, and the form methods then either show a panel or call back at once. A press on a panel
 * button ends in Decide, which stores the choice, updates the status and runs the waiting
 * callback. PlayerPrefs holds which choice was made while status_ says whether one exists, so
 * PersonalDataConsent reads both. An update has to succeed before a form can show.
 */
#include "platform/consent/ConsentService.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/ui/PlaceholderPanel.h"

#include <cstdlib>
#include <string_view>

namespace Platform {
namespace {

Engine::WorldLocal<ConsentService>& Services() {
    static Engine::WorldLocal<ConsentService> services;
    return services;
}

std::optional<ConsentScript> ScriptFromText(std::string_view text) {
    if (text == "ask") return ConsentScript::Ask;
    if (text == "obtained") return ConsentScript::Obtained;
    if (text == "refused") return ConsentScript::Refused;
    if (text == "notrequired") return ConsentScript::NotRequired;
    if (text == "fail") return ConsentScript::Fail;
    return std::nullopt;
}

// Runs the callback after a real-time delay, on the main thread.
Engine::Task<void> AnswerLater(double seconds, std::function<void()> answer) {
    co_await Engine::Tasks::Delay(static_cast<int>(seconds * 1000), Engine::DelayType::Realtime);
    answer();
}

constexpr const char* kFormText =
    "This game asks for your consent to use your personal data to show you ads that suit you and to measure them.";

}  // namespace

ConsentService& ConsentService::Instance() { return Services().Get(); }

ConsentService::ConsentService() {
    if (const char* text = std::getenv("LEXORA_CONSENT"); text && *text) {
        if (auto script = ScriptFromText(text)) script_ = *script;
        else Engine::Log::WarningF("[Consent] LEXORA_CONSENT '{}' is not one of ask, obtained, refused, notrequired, fail", text);
    }
    if (const char* text = std::getenv("LEXORA_CONSENT_DELAY"); text && *text) {
        char* end = nullptr;
        double seconds = std::strtod(text, &end);
        // The whole text must be a number: "2.5" is taken, while "2s" stops at the s and keeps the
        // default. The upper limit also keeps the milliseconds well inside an int for AnswerLater.
        if (end && *end == '\0' && seconds >= 0 && seconds < 3600) latency_ = seconds;
    }
}

void ConsentService::RequestConsentInfoUpdate(ConsentRequestParameters parameters, FormCallback onUpdated) {
    lastParameters_ = std::move(parameters);
    // The script is read when the delay ends, so a SetScript made while the request waits still
    // decides the answer.
    auto answer = [this, onUpdated] {
        std::string decision = Engine::PlayerPrefs::GetString(kDecisionKey);
        switch (script_) {
            // Leaves status_ and formLoaded_ alone, so a failed update does not undo what an
            // earlier one found.
            case ConsentScript::Fail:
                onUpdated(FormError{2, "Error making a consent request: the network is unreachable"});
                return;
            case ConsentScript::NotRequired: status_ = ConsentStatus::NotRequired; break;
            case ConsentScript::Obtained: Engine::PlayerPrefs::SetString(kDecisionKey, "obtained"); status_ = ConsentStatus::Obtained; break;
            case ConsentScript::Refused: Engine::PlayerPrefs::SetString(kDecisionKey, "refused"); status_ = ConsentStatus::Obtained; break;
            // A stored "refused" also gives Obtained: the status says that the question was
            // answered, not how.
            case ConsentScript::Ask: status_ = decision.empty() ? ConsentStatus::Required : ConsentStatus::Obtained; break;
        }
        formLoaded_ = status_ != ConsentStatus::NotRequired;
        onUpdated(std::nullopt);
    };
    Engine::Tasks::Forget(AnswerLater(latency_, std::move(answer)));
}

bool ConsentService::CanRequestAds() const {
    // True after a refusal as well; whether personal data may be used is a separate question,
    // answered by PersonalDataConsent.
    return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

std::optional<bool> ConsentService::PersonalDataConsent() const {
    if (status_ != ConsentStatus::Obtained) return std::nullopt;
    return Engine::PlayerPrefs::GetString(kDecisionKey) == "obtained";
}

void ConsentService::LoadAndShowConsentFormIfRequired(FormCallback onDismissed) {
    // Unknown also lands here, so a callback without an error does not prove that a choice exists.
    if (status_ != ConsentStatus::Required) {
        onDismissed(std::nullopt);
        return;
    }
    ShowForm(std::move(onDismissed));
}

void ConsentService::LoadConsentForm(FormCallback onLoaded) {
    if (status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Unknown) {
        onLoaded(FormError{3, "No consent form is available for this user"});
        return;
    }
    formLoaded_ = true;
    onLoaded(std::nullopt);
}

void ConsentService::ShowPrivacyOptionsForm(FormCallback onDismissed) {
    // Tests formLoaded_ rather than the status, so a player whose status is already Obtained can
    // open the form again.
    if (!formLoaded_) {
        onDismissed(FormError{4, "The privacy options form is not loaded"});
        return;
    }
    ShowForm(std::move(onDismissed));
}

// After this a new RequestConsentInfoUpdate is needed: with the status Unknown and no form loaded,
// none of the form methods shows a panel.
void ConsentService::Reset() {
    Engine::PlayerPrefs::DeleteKey(kDecisionKey);
    status_ = ConsentStatus::Unknown;
    formLoaded_ = false;
}

void ConsentService::ShowForm(FormCallback onDismissed) {
    if (form_) Engine::GameObject::Destroy(form_.Get());
    std::vector<PlaceholderButton> buttons{
        {kConsentLabel, Engine::Action([this, onDismissed] { Decide(true, onDismissed); })},
        {kRefuseLabel, Engine::Action([this, onDismissed] { Decide(false, onDismissed); })},
    };
    form_ = Engine::Ref<Engine::GameObject>(PlaceholderPanel::Create(kFormName, "Your privacy", kFormText, std::move(buttons)));
}

// onDismissed comes by value, so it does not depend on the button action that held it once the
// panel is destroyed. The choice is stored and form_ cleared before the callback runs, so the
// callback sees the final state and may open another form.
void ConsentService::Decide(bool consent, FormCallback onDismissed) {
    Engine::PlayerPrefs::SetString(kDecisionKey, consent ? "obtained" : "refused");
    Engine::PlayerPrefs::Save();
    status_ = ConsentStatus::Obtained;
    if (form_) Engine::GameObject::Destroy(form_.Get());
    form_ = {};
    Engine::Log::InfoF("[Consent] the player chose: {}", consent ? "consent" : "no consent");
    onDismissed(std::nullopt);
}

}  // namespace Platform
