#pragma once
// The standings tab of the tournament screen: up to 50 rows (rank, crown, name, score and
// each rank's prize) in a scroll list, drawn by a small pool of row objects that are moved and
// bound again as the list scrolls, the countdown line while the tournament runs or the
// word for finished once it has ended, a warning line when nothing could be loaded, and a
// pinned row with the player's own standing while that row is out of view. After a finished
// tournament's prize the list shrinks upwards to make room for the continue button.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/competition/CustomTournamentRecord.h"
#include "game/core/navigation/InputHolds.h"

#include <optional>
#include <string>
#include <vector>

namespace Tournament {

class TournamentScreen;

struct TournamentListItemModel {
    CustomTournamentRecord customTournamentRecord;
    bool isMe = false;
};

// One row's parts (a standings row, or the pinned row).
struct TournamentRowView {
    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::Image> bg;
    Engine::Ref<Engine::Text> rankText;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Image> crown;
    Engine::Ref<Engine::Text> scoreText;
    Engine::Ref<Engine::Text> coinCountText;
    Engine::Ref<Engine::Text> crownPointCountText;
    Engine::Ref<Engine::GameObject> coin;
    Engine::Ref<Engine::GameObject> crownPoint;
};

class TournamentListController : public Engine::Behaviour {
public:
    static constexpr int kLimit = 50;
    static constexpr float kRowHeight = 132;
    // Rows the pool keeps beyond those that fill the view.
    static constexpr int kSpareRows = 2;
    static constexpr const char* kOpenErrorLog = "OpenScreen -->{}";

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Text> warningText;
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::RectTransform> scrollRectTransform;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::RectTransform> content;
    Engine::Ref<Engine::Button> continueButton;
    TournamentRowView fixedRow;
    Engine::Ref<Engine::CanvasGroup> fixedRowGroup;
    Engine::Ref<TournamentScreen> tournamentScreen;
    // The season's crown pictures by crown index.
    std::vector<std::string> crownSprites;

    std::vector<TournamentListItemModel> tournamentListItemModels;
    std::optional<std::vector<CustomTournamentRecord>> customTournamentRecords;
    // The own row's list index; -1 when the last load holds no row of the player.
    int yourListIndex = -1;

    // Resets the panel each time the screen opens.
    void Init();
    // Loads the standings for the status and shows them.
    void OpenScreen();
    Engine::Task<void> OpenScreenAsync();
    void UpdateItems();
    void Hide();
    Engine::Routine OpenCollectPanel();
    void OnClickContinueButton();
    bool IsRowInView(int index) const;
    void ScrollByIndex(int index);
    // The pool's row objects, and the list index each one shows (-1: none).
    const std::vector<TournamentRowView>& Rows() const { return rows_; }
    const std::vector<int>& RowIndexes() const { return rowIndexes_; }
    // Rows the pool needs for a view this high: the rows it can show at once, and the spares.
    static int PoolSize(float viewHeight, int count);
    // Moves and binds the pool's rows to the list rows in view.
    void RecycleRows();

    // Adds a row's parts (background, rank, crown, name, score, prize) to a row object.
    static TournamentRowView BuildRowParts(Engine::GameObject* row, Engine::Color background);
    // Binds a row's parts to a record, as every row and the pinned row show it.
    void Bind(TournamentRowView& view, const CustomTournamentRecord& record, bool me) const;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static Engine::Task<void> OpenBody(Engine::Ref<TournamentListController> self);
    void ShowWarning(const std::string& key);
    void SubscribeTimerCount();
    void HidePinned(bool hide);
    Engine::Routine Reveal();
    TournamentRowView MakeRow(int index);

    float ScrollOffset() const;
    float ViewHeight() const;

    std::vector<TournamentRowView> rows_;
    std::vector<int> rowIndexes_;
    Engine::EventToken countdownToken_;
    std::string localizeEnds_;
    bool pinnedHidden_ = true;
    Manager::InputHold loadHold_{"tournament standings load"};
    Manager::InputHold backHold_{"tournament collect panel"};
};

}  // namespace Tournament
