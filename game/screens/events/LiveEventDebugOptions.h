#pragma once
// Developer builds only: the weekly and the daily event's page ("Live events") of the developer
// options panel. It sets the stored counts, the week, the daily gift step and day, logs what is
// stored, flies the buttons' pieces, and plays a level end on either button (played through or
// completed at once).

#if LEXORA_DEVELOPER

#include "engine/core/WorldLocal.h"
#include "platform/devpanel/OptionsPanel.h"

#include <memory>
#include <vector>

namespace LiveEvents {

class LiveEventDebugOptions : public Platform::DevPanel::OptionContainer {
public:
    static constexpr const char* kCategory = "Live events";
    static constexpr int kTestPieces = 3;
    static constexpr float kTestPieceDelay = 0.2f;
    static constexpr int kTestLevelPieces = 5;

    // Creates the page and registers it with the panel (once per run).
    static void OnStartup();
    static std::shared_ptr<LiveEventDebugOptions> Current() { return *s_current; }

    std::vector<Platform::DevPanel::Option> Options() override;

private:
    static inline Engine::WorldLocal<std::shared_ptr<LiveEventDebugOptions>> s_current;
};

}  // namespace LiveEvents

#endif  // LEXORA_DEVELOPER
