#pragma once
// The remote-configuration table (a developer screen): every key the remote-configuration
// service knows, with the raw text of its active value, as numbered rows ordered by key, each
// row also written to the log. Opened as the layout screen RCInfoScreen from the developer
// options. Present only in developer builds.

#if LEXORA_DEVELOPER

#include "engine/async/Task.h"
#include "engine/core/Delegate.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/core/navigation/LayoutScreenBase.h"

#include <functional>
#include <string>
#include <vector>

namespace Lexora {

class RCPTableRow;

class RCPTableScreen : public ScreenManager::LayoutScreenBase {
public:
    static constexpr const char* kRowLog = "Parametre: {}, Değer: {}";
    static constexpr int kSortingOrder = 300;

    // The container that stacks the rows as a list.
    Engine::Ref<Engine::RectTransform> content;
    // The row template: makes one row as the last child of the container.
    std::function<RCPTableRow*(Engine::GameObject* container)> rowTemplate;

    // Rebuilds the rows from an empty container, from the values active now. A failure while
    // the rows are made ends it with that failure; the rows made before stay.
    Engine::Task<void> InitMenu() override;
    // The framework's open, then the coin and diamond buttons are hidden.
    Engine::Task<void> OpenScreen(Engine::Action onClose) override;
    // The framework's close, then those buttons are shown again.
    Engine::Task<void> CloseScreen() override;

    // The keys in the order the table lists them: ascending by the current culture's text
    // comparison.
    static std::vector<std::string> OrderedKeys(std::vector<std::string> keys);

    // The screen's content as the layout framework builds it on first use: the screen on a
    // root with a canvas and a canvas group, a close button, and a scroll view whose content
    // lists the rows.
    static Engine::GameObject* BuildContent(Engine::GameObject* parent);
    // Registers that content under the screen id's name ("RCInfoScreen").
    static void RegisterContent();
};

}  // namespace Lexora

#endif  // LEXORA_DEVELOPER
