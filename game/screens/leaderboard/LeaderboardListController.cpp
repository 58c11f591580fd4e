/*
 * Shows one leaderboard read as a recycling list with a warning line and a pinned own row.
 * OpenScreen either resets the list and shows a warning, or stores the records and starts a
 * coroutine that waits for the adapter, fills it and fades the panel in. UpdateItems turns records
 * into row models and finds the player's index, which LateUpdate then uses each frame to show or
 * hide the pinned row. The records, the models and that index are shared state, so they are
 * cleared together on reset.
 */
#include "game/screens/leaderboard/LeaderboardListController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "game/competition/leaderboard/LeaderboardRules.h"
#include "game/core/data/GameConstants.h"
#include "game/screens/tournament/TournamentTexts.h"

#include <fmt/format.h>

namespace Leaderboard {

std::unique_ptr<LeaderboardListItemViewsHolder> LeaderboardListAdapter::CreateItemViews(int) {
    auto views = std::make_unique<LeaderboardListItemViewsHolder>();
    LeaderboardItemController* row = makeRow ? makeRow(Content()->gameObject()) : nullptr;
    // Without a row the holder still gets a root, a bare object under the content. Its controller
    // reference stays empty, and UpdateItemViews skips it.
    if (!row) {
        views->root = Engine::GameObject::CreateWith<Engine::RectTransform>("Row", Content()->gameObject());
        return views;
    }
    views->root = row->gameObject();
    views->leaderboardItemController = Engine::Ref<LeaderboardItemController>(row);
    return views;
}

void LeaderboardListAdapter::UpdateItemViews(LeaderboardListItemViewsHolder& views) {
    // A holder's index can lie outside the current data, for example a negative one; such a view
    // is left as it is.
    if (views.itemIndex < 0 || views.itemIndex >= static_cast<int>(Data.size())) return;
    if (LeaderboardItemController* row = views.leaderboardItemController.Get()) row->Init(Data[views.itemIndex]);
}

// Takes the canvas from the canvas group's object when none was set, and remembers its sorting
// order before OpenRoutine raises it, so that CloseScreen can put it back.
void LeaderboardListController::Awake() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        if (!canvas) canvas = Engine::Ref<Engine::Canvas>(group->gameObject()->GetComponent<Engine::Canvas>());
    }
    if (Engine::Canvas* c = canvas.Get()) canvasSortingOrder = c->sortingOrder;
    if (Engine::Text* warning = warningText.Get()) warning->gameObject()->SetActive(false);
}

void LeaderboardListController::OpenScreen(std::optional<std::vector<CustomLeaderboardRecord>> records) {
    if (!records || records->empty()) {
        // Has to come before the records are stored below, since it clears
        // customLeaderboardRecords. The parameter is a separate copy and is not affected.
        ResetItems();
        ShowWarning(records ? "error_message_nodata" : "error_message_general");
        customLeaderboardRecords = std::move(records);
        return;
    }
    customLeaderboardRecords = std::move(records);
    if (Engine::Text* warning = warningText.Get()) warning->gameObject()->SetActive(false);
    // Stops an opening that is still waiting, so two routines don't both fill the list and start
    // fades.
    StopAllCoroutines();
    StartCoroutine(OpenRoutine());
}

void LeaderboardListController::ShowWarning(const std::string& key) {
    Engine::Text* warning = warningText.Get();
    if (!warning) return;
    // The localized texts carry "\n" as two characters; Localized makes them line breaks.
    warning->SetText(Tournament::Texts::Localized(key));
    warning->gameObject()->SetActive(true);
}

Engine::Routine LeaderboardListController::OpenRoutine() {
    gameObject()->SetActive(true);
    const double started = Engine::Time::realtimeSinceStartup();
    LeaderboardListAdapter* adapter = leaderboardListAdapter.Get();
    // The list can't be filled before the adapter is initialized. The reference is read again on
    // each check, so the wait also ends if the adapter goes away.
    if (adapter && !adapter->IsInitialized()) co_await Engine::WaitUntil{[this] {
        LeaderboardListAdapter* a = leaderboardListAdapter.Get();
        return !a || a->IsInitialized();
    }};
    InitMenu();
    // Covers the wait for the adapter and the filling, but not the delay and fade that follow.
    Engine::Log::Info(fmt::format(kElapsedLog, Engine::Time::realtimeSinceStartup() - started));
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_100_ms};
    // The panel starts at 98% of its width and height and grows to full size while it fades in.
    transform()->localScale = {0.98f, 0.98f, 0};
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = GameConstants::TopOrder + 1;
    co_await Engine::WaitForEndOfFrame{};
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::TweenManager::Kill(group);
        (void)Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms).SetLink(gameObject());
    }
    (void)Engine::TweenScale(transform(), 1.0f, GameConstants::AnimTime_250_ms).SetLink(gameObject());
}

void LeaderboardListController::InitMenu() { UpdateItems(); }

void LeaderboardListController::UpdateItems() {
    LeaderboardListAdapter* adapter = leaderboardListAdapter.Get();
    leaderboardListItemModels.clear();
    yourListIndex = -1;
    try {
        // Empties the list first, so rows of the previous read don't stay if something below
        // throws.
        if (adapter) adapter->ResetItems({});
        if (!customLeaderboardRecords) throw std::runtime_error("no records to show");
        const std::string me = Tournament::Texts::MyUserId();
        for (const CustomLeaderboardRecord& record : *customLeaderboardRecords) {
            // An unknown user id is empty and must match nothing, or a record without an owner
            // would count as the player's.
            const bool isMe = !me.empty() && record.OwnerId == me;
            if (isMe && yourListIndex < 0) yourListIndex = static_cast<int>(leaderboardListItemModels.size());
            // The size before the push is the new row's index, so only the first match is marked.
            // If the player's id appears at indexes 4 and 7, yourListIndex becomes 4; at 7 the
            // comparison 4 == 7 fails and that row is drawn as another player's.
            leaderboardListItemModels.push_back({record, isMe && yourListIndex == static_cast<int>(leaderboardListItemModels.size())});
        }
        if (adapter) {
            adapter->userIndex = yourListIndex;
            adapter->ResetItems(leaderboardListItemModels);
            adapter->SetScrollOffset(0);
        }
    } catch (const std::exception& e) {
        // Models and index are dropped together, so the pinned row below never reads an index into
        // a half-built list.
        leaderboardListItemModels.clear();
        yourListIndex = -1;
        Engine::Log::Error(fmt::format(kUpdateError, e.what()));
    }
    // The pinned row stands for the player's own row: it shows that record, or nothing.
    if (FixedLeaderboardItemController* pinned = fixedLeaderboardItemController.Get()) {
        if (yourListIndex >= 0) {
            // Starts hidden; LateUpdate fades it in if the player's row turns out to be out of
            // sight.
            pinned->Init(leaderboardListItemModels[yourListIndex].customLeaderboardRecord, true);
        } else {
            pinned->HideInstantly(true);
        }
    }
}

bool LeaderboardListController::IsOwnRowVisible() const {
    const LeaderboardListAdapter* adapter = leaderboardListAdapter.Get();
    // The index is checked against the adapter's item count before asking for visibility, because
    // the adapter's rows and yourListIndex are set at separate steps.
    return adapter && yourListIndex >= 0 && yourListIndex < adapter->ItemCount() && adapter->IsItemVisible(yourListIndex);
}

void LeaderboardListController::LateUpdate() {
    // With no own row the pinned one stays hidden, as UpdateItems or ResetItems left it.
    if (yourListIndex < 0) return;
    const LeaderboardListAdapter* adapter = leaderboardListAdapter.Get();
    if (!adapter || adapter->ItemCount() == 0) return;
    HandleYourRank(IsOwnRowVisible());
}

void LeaderboardListController::HandleYourRank(bool isVisible) {
    // Visible own row means hidden pinned row, so the flag passes through unchanged. Hide ignores
    // repeated values, which makes the call from every frame cheap.
    if (FixedLeaderboardItemController* pinned = fixedLeaderboardItemController.Get()) pinned->Hide(isVisible);
}

void LeaderboardListController::ResetItems() {
    // An opening still in progress would otherwise go on to fill and fade in the list being
    // cleared.
    StopAllCoroutines();
    customLeaderboardRecords.reset();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::TweenManager::Kill(group);
        group->alpha = 0;
    }
    leaderboardListItemModels.clear();
    yourListIndex = -1;
    if (LeaderboardListAdapter* adapter = leaderboardListAdapter.Get()) {
        adapter->userIndex = -1;
        adapter->ResetItems({});
    }
    if (FixedLeaderboardItemController* pinned = fixedLeaderboardItemController.Get()) pinned->HideInstantly(true);
}

void LeaderboardListController::ResetList() {
    ResetItems();
    if (Engine::Text* warning = warningText.Get()) warning->gameObject()->SetActive(false);
}

void LeaderboardListController::CloseScreen() {
    ResetList();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::TweenManager::Kill(group);
        group->alpha = 0;
    }
    // Undoes the raise to TopOrder + 1 made while opening.
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = canvasSortingOrder;
}

}  // namespace Leaderboard
