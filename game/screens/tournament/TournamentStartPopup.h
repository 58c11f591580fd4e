#pragma once
// The popup that introduces the season's crown tournament: three crowns pop, fade in and
// float above a text, and one button below them tells when the tournament opens or what the
// player must do. It only informs: its button closes it; the player joins by finishing a
// level while a new tournament is open.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/competition/TournamentRecords.h"
#include "game/core/navigation/PopupScreenBase.h"

#include <array>
#include <string>

namespace Tournament {

class TournamentStartPopup : public PopupScreenBase {
public:
    static constexpr const char* kLockSprite = "<sprite name=lock> ";

    Engine::Ref<Engine::Button> playButton;
    Engine::Ref<Engine::Text> playButtonText;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> infoText;
    std::array<Engine::Ref<Engine::Image>, 3> crowns;

    // The button's text for a status; none: the text of the previous opening stays.
    static std::optional<std::string> ButtonTextFor(TournamentStatus status, const std::string& remainingTime,
                                                    const std::string& levelWord, int startLevel,
                                                    const std::string& startWord);

    Engine::Task<void> InitMenu() override;
    Engine::Task<bool> OpenScreen(Engine::Action onClose) override;

    static Engine::GameObject* BuildContent(Engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine AnimateAll();
    Engine::EventToken statusToken_;
    Engine::EventToken countdownToken_;
};

}  // namespace Tournament
