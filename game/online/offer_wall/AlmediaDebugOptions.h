#pragma once
// Developer builds only: the offer wall's page ("Almedia") of the developer options panel. It
// moves the cadence clock by whole days, skips the quiet period, resets the show state,
// overrides the configuration document, forces the link entry open, opens the popup and the
// how-it-works overlay, and logs the configuration and cadence reports.

#if LEXORA_DEVELOPER

#include "engine/core/WorldLocal.h"
#include "platform/devpanel/OptionsPanel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Lexora::Almedia {

class AlmediaDebugOptions : public Platform::DevPanel::OptionContainer {
public:
    static constexpr const char* kCategory = "Almedia";
    static constexpr const char* kDebugSurface = "debug";

    // What the page reaches above its module: the how-it-works overlay.
    struct Hooks {
        std::function<void()> showInfoOverlay;
    };
    static Hooks& Services() { return *s_services; }

    // Creates the page and registers it with the panel (once per run).
    static void OnStartup();
    static std::shared_ptr<AlmediaDebugOptions> Current() { return *s_current; }

    std::vector<Platform::DevPanel::Option> Options() override;

    int DayOffset() const;
    void SetDayOffset(int days);
    void SkipDays(int days);
    void ClearDayOffset();
    bool SkipSessionDelay() const;
    void SetSkipSessionDelay(bool skip);
    void ResetShowState();
    std::string ConfigJson() const;
    void SetConfigJson(const std::string& json);
    void ClearConfigOverride();
    bool ForceEligible() const;
    void SetForceEligible(bool force);
    void OpenPopup();
    void OpenInfoPopup();
    static std::string ConfigReport();
    static std::string CadenceReport();

private:
    static inline Engine::WorldLocal<std::shared_ptr<AlmediaDebugOptions>> s_current;
    static inline Engine::WorldLocal<Hooks> s_services;
};

}  // namespace Lexora::Almedia

#endif  // LEXORA_DEVELOPER
