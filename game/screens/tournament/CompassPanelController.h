#pragma once
// The compass tab of the tournament screen: the year's four seasons around a compass, each a
// panel that tells whether the season is past, current or upcoming and shows the crown the
// player earned in it; while no tournament runs, a countdown tells when the next one starts.
// Seasons are the calendar quarters.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"
#include "game/competition/TournamentRecords.h"

#include <array>
#include <string>

namespace Tournament {

enum class TournamentSeasonStatus { Past = 0, Current = 1, Future = 2 };

// One season's panel.
struct TournamentSeasonPanel {
    TournamentSeason season = TournamentSeason::Winter;
    int startMonth = 1;
    int endMonth = 3;
    TournamentSeasonStatus status = TournamentSeasonStatus::Future;
    Engine::Ref<Engine::Text> seasonText;
    Engine::Ref<Engine::Text> comingSoonText;
    Engine::Ref<Engine::Image> crownImage;
    Engine::Ref<Engine::RectTransform> needle;
    Engine::Ref<Engine::Image> frame;
};

class CompassPanelController : public Engine::Behaviour {
public:
    static constexpr const char* kLockSprite = "<sprite name=lock> ";

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::RectTransform> compassImage;
    Engine::Ref<Engine::GameObject> timerContainer;
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::Text> infoText;
    std::array<TournamentSeasonPanel, 4> seasons;

    // A season's state at a local time: before its first instant Future, up to (not at) the
    // last second of its last month Current, after it Past; at that second the state is kept.
    static TournamentSeasonStatus StatusAt(Engine::DateTime now, int startMonth, int endMonth,
                                           TournamentSeasonStatus previous);
    // The countdown text as the compass shows it (the long form's marker dropped).
    static std::string CountdownLine(const std::string& remainingTime);

    void Init();
    Engine::Routine Show();
    void Hide();
    void UpdateCountdownText(const std::string& remainingTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitNextTournamentText();
    Engine::EventToken countdownToken_;
};

}  // namespace Tournament
