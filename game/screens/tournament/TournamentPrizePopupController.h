#pragma once
// The prize popup of a finished tournament, inside the tournament screen: it names the
// player's final place and, when the place carries a prize, shows the coins and crown points
// and a collect button; otherwise a panel naming the number of rewarded places and the day of
// the next start, with a got-it button.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/competition/TournamentRecords.h"
#include "game/core/navigation/InputHolds.h"

#include <string>

namespace Tournament {

class TournamentScreen;

class TournamentPrizePopupController : public Engine::Behaviour {
public:
    static constexpr int kRewardedPlaces = 25;
    static constexpr float kOpenWait = 2.0f;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::GameObject> yesPrizePanel;
    Engine::Ref<Engine::GameObject> noPrizePanel;
    Engine::Ref<Engine::CanvasGroup> noPrizePanelGroup;
    Engine::Ref<Engine::GameObject> YesCoin;
    Engine::Ref<Engine::GameObject> YesCrownPoint;
    Engine::Ref<Engine::Text> CoinCountText;
    Engine::Ref<Engine::Text> CrownPointCountText;
    Engine::Ref<Engine::Text> yesPrizePanelCongText;
    Engine::Ref<Engine::Text> yesPrizePanelInfoText;
    Engine::Ref<Engine::Button> collectButton;
    Engine::Ref<Engine::Text> noPrizePanelPlacedText;
    Engine::Ref<Engine::Text> noPrizePanelInfoText;
    Engine::Ref<Engine::Text> noPrizePanelNextTimeText;
    Engine::Ref<Engine::Button> noPrizePanelGotItButton;
    Engine::Ref<TournamentScreen> tournamentScreen;

    Prize prize;
    bool hasPrize = false;

    // Opens over the filled standings: the back key is held until the popup closes.
    void OpenScreen();
    void InitMenu();
    void CloseScreen();
    void HideScreen();
    // The localized name of the next start's day (Friday).
    static std::string GetTournamentStartDay();
    bool IsOpen() const { return open_; }

protected:
    void Awake() override;

private:
    Engine::Routine Opening();
    void OnClickCollectButton();
    void OnClickGotItButton();

    bool open_ = false;
    Manager::InputHold backHold_{"tournament prize popup"};
};

}  // namespace Tournament
