#pragma once
// Developer builds only: the small platform pieces the developer options reach. The clipboard
// stand-in keeps the last copied text for the run (a desktop build has no phone clipboard to
// reach); the mediation debugger shows the ad network stand-in's state and latest calls on a
// plain panel; the creative debugger switch is recorded and logged; the opener toggles the
// options panel with F12.

#if LEXORA_DEVELOPER

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace Platform::DevPanel {

class Clipboard {
public:
    static void SetText(const std::string& text);
    static const std::string& Text();
};

class MediationDebugger {
public:
    static constexpr const char* kPanelName = "MediationDebugger";
    static constexpr const char* kNetwork = "applovin";
    static constexpr size_t kCallsShown = 8;
    static Engine::GameObject* Show();
    static void SetCreativeDebuggerEnabled(bool enabled);
    static bool CreativeDebuggerEnabled();
};

class OptionsPanelOpener : public Engine::Behaviour {
public:
    static constexpr const char* kObjectName = "DeveloperOptionsOpener";
    // Made once, kept across scenes.
    static void Ensure();

protected:
    void Update() override;
};

}  // namespace Platform::DevPanel

#endif  // LEXORA_DEVELOPER
