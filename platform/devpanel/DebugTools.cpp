/*
 * Keeps the developer tools' small state and shows or toggles their panels. The clipboard, the
 * creative debugger switch and the opener all rest on one state object per world, so worlds do not
 * see each other's values. The mediation panel's text is put together once, when shown, and later
 * calls or switch changes do not alter it.
 */
#include "platform/devpanel/DebugTools.h"

#if LEXORA_DEVELOPER

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Input.h"
#include "platform/ads/AdNetwork.h"
#include "platform/devpanel/OptionsPanel.h"
#include "platform/ui/PlaceholderPanel.h"

#include <algorithm>

namespace Platform::DevPanel {
namespace {

struct State {
    std::string clipboard;
    bool creativeDebugger = false;
    // Lets Ensure find the opener it made earlier, so repeated calls do not add a second one that
    // would also answer F12.
    Engine::Ref<Engine::GameObject> opener;
};
Engine::WorldLocal<State> s_state;

}  // namespace

void Clipboard::SetText(const std::string& text) {
    s_state->clipboard = text;
    // Logs the length only, which keeps the copied text itself out of the log.
    Engine::Log::Info("[Clipboard] copied " + std::to_string(text.size()) + " characters");
}

const std::string& Clipboard::Text() { return s_state->clipboard; }

Engine::GameObject* MediationDebugger::Show() {
    auto& network = Ads::AdNetwork::Get(kNetwork);
    const auto& calls = network.CallLog();
    std::string body = "Network: " + network.Name() + "\nFill: " + (network.Script().fill ? "on" : "off") +
                       "\nCreative debugger: " + (s_state->creativeDebugger ? "on" : "off") + "\n\nLatest calls:";
    // Compared before subtracting, since size_t would wrap below zero. With 11 calls and 8 shown,
    // first is 3 and calls 3 to 10 are listed, oldest first; with 5 calls it is 0.
    const size_t first = calls.size() > kCallsShown ? calls.size() - kCallsShown : 0;
    for (size_t i = first; i < calls.size(); ++i) body += "\n" + calls[i];
    if (calls.empty()) body += "\n(none)";
    // Looks the panel up by name when pressed rather than holding a pointer, so a panel that has
    // already gone is simply not found.
    return PlaceholderPanel::Create(kPanelName, "Mediation debugger", body, {{"Close", [] {
                                        if (auto* shown = Engine::GameObject::Find(kPanelName))
                                            Engine::GameObject::Destroy(shown);
                                    }}});
}

void MediationDebugger::SetCreativeDebuggerEnabled(bool enabled) {
    s_state->creativeDebugger = enabled;
    Engine::Log::Info(std::string("[MediationDebugger] creative debugger ") + (enabled ? "on" : "off"));
}

bool MediationDebugger::CreativeDebuggerEnabled() { return s_state->creativeDebugger; }

void OptionsPanelOpener::Ensure() {
    if (s_state->opener) return;
    Engine::GameObject* object = Engine::GameObject::Create(kObjectName);
    Engine::GameObject::DontDestroyOnLoad(object);
    object->AddComponent<OptionsPanelOpener>();
    s_state->opener = Engine::Ref<Engine::GameObject>(object);
}

void OptionsPanelOpener::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::F12)) return;
    OptionsPanel& panel = OptionsPanel::Instance();
    // The panel's own state decides, so F12 also works properly after the panel was closed with
    // its Close button.
    if (panel.IsOpen()) panel.Close();
    else panel.Open();
}

}  // namespace Platform::DevPanel

#endif  // LEXORA_DEVELOPER
