#pragma once
// The seasonal crown tournament's full-screen layout: the season's title and dates, the crown
// strip at the top and one of two bottom panels, the compass with the four season panels or
// the standings; a bottom button switches between them. When a finished tournament is opened
// the standings play the prize popup, whose collect grants the prize (once, keyed by the
// result) before anything flies; the continue button then ends the screen through its
// regular close, after the result is marked seen and the crown points are written.
//
// One class for the four seasons' screens (TournamentScreenWinter, -Spring, -Summer, -Fall);
// they differ only in their colours.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/competition/TournamentRecords.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/LayoutScreenBase.h"

#include <optional>
#include <string>

namespace Tournament {

class CompassPanelController;
class CrownScroller;
class TournamentListController;
class TournamentPrizePopupController;

enum class TournamentScreenTab { Compass = 0, Rank = 1 };

class TournamentScreen : public ScreenManager::LayoutScreenBase {
public:
    static constexpr int kSortingOrder = 110;
    static constexpr const char* kAnimatePrizesLog = "Animate prizes";
    static constexpr const char* kGuestNamePrefixKey = "random_display_name_prefix";

    Engine::Ref<Engine::Text> seasonName;
    Engine::Ref<Engine::Text> seasonDate;
    TournamentScreenTab activeTab = TournamentScreenTab::Compass;
    Engine::Ref<CrownScroller> crownScroller;
    Engine::Ref<CompassPanelController> compassPanelController;
    Engine::Ref<TournamentListController> tournamentListController;
    Engine::Ref<TournamentPrizePopupController> tournamentPrizePopupController;
    Engine::Ref<Engine::Button> bottomSwapButton;
    Engine::Ref<Engine::Image> bottomSwapButtonIcon;
    std::string bottomSwapButtonRankIcon;     // shown while the compass is up
    std::string bottomSwapButtonCompassIcon;  // shown while the standings are up

    // What a status does to the switch and close buttons: shown, hidden, or left as it was.
    struct ButtonStates {
        std::optional<bool> swap;
        std::optional<bool> close;
    };
    static ButtonStates ButtonsFor(TournamentStatus status);
    // The tab a status opens on; none: the tab of the previous opening.
    static std::optional<TournamentScreenTab> TabFor(TournamentStatus status);
    // True while the player still has the generated guest name (or none).
    static bool HasGuestName(const std::string& displayName, const std::string& guestPrefix);

    Engine::Task<void> InitMenu() override;
    Engine::Task<void> OpenScreen(Engine::Action onClose) override;
    Engine::Task<void> CloseScreen() override;

    void SwapBottomPanels();
    // The collect tap of the prize popup: the prize of the player's final place is granted
    // now, then its pictures fly.
    void CollectPrize();
    // The got-it tap of the no-prize panel.
    void AcknowledgeNoPrize();
    // The continue tap: marks the result seen, writes the crown points and closes.
    void AnimateGrantedCrown();

    // The coins the last collect paid (the prize's and those of crown points past the top).
    int CollectedCoins() const { return collectedCoins_; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Engine::Routine ShowAll();
    Engine::Routine ShowRankPanel();
    Engine::Routine ShowCompassPanel();
    Engine::Routine AnimatePrizes(Prize prize, int coins, bool atTop);
    Engine::Routine AnimateNoPrizes();
    Engine::Routine FinishPlayed();
    void SetTournamentResultSeen();
    void InitTitleAndDate();

    Manager::InputHold inputHold_{"tournament collect"};
    int collectedCoins_ = 0;
};

}  // namespace Tournament
