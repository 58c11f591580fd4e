#pragma once
// The tournament's button on the home screen's side column: a lock with the countdown or the
// level that unlocks it, a badge for a new tournament, the player's rank with the time left,
// or a result or tallying notice. A tap opens the season's tournament screen while the
// player is in a tournament or has its result to see.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/competition/TournamentRecords.h"

#include <string>

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Tournament {

class TournamentButton : public Engine::Behaviour {
public:
    static constexpr const char* kLockSprite = "<sprite name=lock> ";

    Engine::Ref<Engine::Button> mainScreenButton;
    Engine::Ref<Engine::GameObject> redCircle;
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::Text> resultText;
    Engine::Ref<Engine::Text> rankText;

    enum class TapAction { StartPopup, TournamentScreen, TallyingNotice, Nothing };
    static TapAction TapFor(TournamentStatus status);
    // The lock line of a remaining-time text: the long form shows its date without the time.
    static std::string TrimLockLine(const std::string& remaining);
    void UpdateButtonAppearance();
    void OnClickButton();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::EventToken statusToken_;
    Engine::EventToken countdownToken_;
};

// Puts the button on the home screen's left column, under the profile button.
void AddTournamentButton(Engine::GameObject* homeRoot);

}  // namespace Tournament
