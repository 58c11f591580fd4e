#pragma once
// The prize layer over the rank screen of a finished match: an egg (gold, silver or bronze)
// that opens to the coins of the player's place, or an empty egg with a text for a player who
// did not reach 5 points. It keeps the back key from the moment it shows until the collect
// button is pressed; the collect is where the prize is paid, keyed by the match, so a second
// collect, a second opening or a restart between the collect and the close pays nothing more.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "game/core/grants/Grants.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/InputHolds.h"

#include <string>

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace NestQuest {

class NestQuestGiftScreenManager : public Engine::Behaviour {
public:
    static constexpr const char* kAlreadyPaidLog = "race prize of match {} was paid before; nothing more is given";

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Button> collectButton;
    Engine::Ref<Engine::Text> collectButtonText;
    Engine::Ref<Engine::Image> egg;
    Engine::Ref<Engine::RectTransform> eggTransform;
    Engine::Ref<Engine::GameObject> coinGift;
    Engine::Ref<Engine::Text> coinCountText;
    Engine::Ref<Engine::Text> noPrizeText;

    // Shows the prize of `rank` (1..3 with coins; any other rank shows the empty egg) for the
    // match; onClose runs at the collect.
    Engine::Task<void> Show(std::string matchId, int coinCount, int rank, Engine::Action onClose);
    void OnCollect();
    void ResetScreen();
    bool IsShown() const { return shown_; }
    int Rank() const { return rank_; }
    int CoinCount() const { return coins_; }
    // What the last collect's grant answered (none before a collect or for no prize).
    std::optional<Lexora::GrantResult> LastResult() const { return lastResult_; }

protected:
    void Awake() override;

private:
    std::string matchId_;
    int coins_ = 0;
    int rank_ = 0;
    bool shown_ = false;
    Engine::Action onClose_;
    Manager::BackAction collectAction_;
    Manager::InputHold backKeyHold_{"race prize"};
    std::optional<Lexora::GrantResult> lastResult_;
};

}  // namespace NestQuest
