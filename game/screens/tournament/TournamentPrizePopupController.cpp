/*
 * Runs the prize popup from a delayed opening to its close. OpenScreen takes the back key and
 * starts Opening, which waits, fills the panels through InitMenu, brings the player's row into
 * view and then fades the popup in. InitMenu chooses between the prize panel and the no-prize
 * panel through hasPrize, which Opening reads again later. The button handlers pass the next step
 * to TournamentScreen, which in turn calls CloseScreen to fade the popup out and give the back key
 * back.
 */
#include "game/screens/tournament/TournamentPrizePopupController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/competition/TournamentController.h"
#include "game/competition/TournamentPrizeController.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/util/Helpers.h"
#include "game/screens/tournament/TournamentListController.h"
#include "game/screens/tournament/TournamentScreen.h"
#include "game/screens/tournament/TournamentTexts.h"

namespace Tournament {
namespace {

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// The popup starts invisible and lets touches through to the standings; Opening reverses all three
// settings at its end.
void TournamentPrizePopupController::Awake() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    if (Engine::Button* collect = collectButton.Get())
        collect->onClick.AddListener(Engine::Action::Named(this, "OnClickCollectButton", [this] { OnClickCollectButton(); }));
    if (Engine::Button* gotIt = noPrizePanelGotItButton.Get())
        gotIt->onClick.AddListener(Engine::Action::Named(this, "OnClickGotItButton", [this] { OnClickGotItButton(); }));
}

std::string TournamentPrizePopupController::GetTournamentStartDay() { return Texts::Culture().DayName(5); }

// The popup counts as open, and the back key is held, from this call on, although nothing is
// visible until Opening has gone through its waits.
void TournamentPrizePopupController::OpenScreen() {
    open_ = true;
    if (auto ui = Manager::UIManager::instance()) ui->DisableBackButton(backHold_);
    StartCoroutine(Opening());
}

void TournamentPrizePopupController::InitMenu() {
    auto controller = TournamentController::instance();
    const int rank = controller ? controller->TournamentInfo.Details.Rank : 0;
    // Cleared first, so that without a prize controller the popup falls to the no-prize panel
    // instead of keeping an earlier prize.
    prize = {};
    if (auto prizes = TournamentPrizeController::instance()) prize = prizes->GetPrizeByRank(rank);
    // Either part is enough: 0 coins and 3 crown points still open the prize panel, with the coin
    // object hidden.
    hasPrize = prize.CrownPoint >= 1 || prize.Coin > 0;
    const std::string placed = Texts::Fill(Texts::Localized("tournament_prize_popup_info1"), Util::Helpers::DisplayWithOrdinalSuffix(rank));
    if (hasPrize) {
        if (Engine::GameObject* coin = YesCoin.Get()) {
            coin->SetActive(prize.Coin > 0);
            // TournamentScreen::AnimatePrizes shrinks this object and the crown point object to
            // nothing, so their scale is put back before they are shown again.
            coin->transform()->localScale = {1, 1, 1};
        }
        if (Engine::GameObject* crown = YesCrownPoint.Get()) {
            crown->SetActive(prize.CrownPoint > 0);
            crown->transform()->localScale = {1, 1, 1};
        }
        SetText(CoinCountText, std::to_string(prize.Coin));
        SetText(CrownPointCountText, std::to_string(prize.CrownPoint));
        SetText(yesPrizePanelCongText, Texts::Localized("cong"));
        SetText(yesPrizePanelInfoText, placed);
        if (Engine::Button* collect = collectButton.Get()) collect->SetInteractable(true);
    } else {
        SetText(noPrizePanelPlacedText, placed);
        SetText(noPrizePanelInfoText, Texts::Fill(Texts::Localized("tournament_prize_no_prize"), std::to_string(kRewardedPlaces)));
        SetText(noPrizePanelNextTimeText, Texts::Fill(Texts::Localized("tournament_prize_next_time"), GetTournamentStartDay()));
        if (Engine::Button* gotIt = noPrizePanelGotItButton.Get()) gotIt->SetInteractable(true);
        // Stays transparent until Opening fades it in, after the popup itself has appeared.
        if (Engine::CanvasGroup* group = noPrizePanelGroup.Get()) group->alpha = 0;
    }
    if (Engine::GameObject* yes = yesPrizePanel.Get()) yes->SetActive(hasPrize);
    if (Engine::GameObject* no = noPrizePanel.Get()) no->SetActive(!hasPrize);
}

Engine::Routine TournamentPrizePopupController::Opening() {
    co_await Engine::WaitForSeconds{kOpenWait};
    InitMenu();
    TournamentScreen* screen = tournamentScreen.Get();
    TournamentListController* list = screen ? screen->tournamentListController.Get() : nullptr;
    // An index of -1 means the standings hold no row of the player; then both the scroll and the
    // row's pulse are skipped. The view is tested again below because the scroll may have changed
    // it.
    if (list && list->yourListIndex >= 0 && !list->IsRowInView(list->yourListIndex)) {
        list->ScrollByIndex(list->yourListIndex);
        co_await Engine::WaitForSeconds{1.2f};
    }
    if (list && list->yourListIndex >= 0 && list->IsRowInView(list->yourListIndex)) {
        if (Engine::GameObject* row = list->Rows()[list->yourListIndex].root.Get()) {
            // Four yoyo loops of 0.1 s go up, down, up, down, so the row ends at its own scale
            // after 0.4 s, well within the one-second wait.
            Engine::TweenScale(row->transform(), 1.2f, 0.1f).SetLoops(4, Engine::LoopType::Yoyo).SetEase(Engine::Ease::InOutSine).SetLink(row);
        }
        co_await Engine::WaitForSeconds{1.0f};
    }
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) co_return;
    Engine::TweenFade(group, 1, 0.25f).SetLink(gameObject());
    // Touches are accepted once the fade's 0.25 s have passed, so a button can't be pressed while
    // still half transparent.
    co_await Engine::WaitForSeconds{0.25f};
    group->interactable = true;
    group->blocksRaycasts = true;
    if (!hasPrize) {
        if (Engine::CanvasGroup* panel = noPrizePanelGroup.Get()) Engine::TweenFade(panel, 1, 0.5f).SetLink(gameObject());
    }
}

// Switching the button off before calling the screen makes a second tap return at the check above;
// InitMenu switches it on again.
void TournamentPrizePopupController::OnClickCollectButton() {
    Engine::Button* collect = collectButton.Get();
    if (!collect || !collect->Interactable()) return;
    collect->SetInteractable(false);
    if (TournamentScreen* screen = tournamentScreen.Get()) screen->CollectPrize();
}

void TournamentPrizePopupController::OnClickGotItButton() {
    Engine::Button* gotIt = noPrizePanelGotItButton.Get();
    if (!gotIt || !gotIt->Interactable()) return;
    gotIt->SetInteractable(false);
    if (TournamentScreen* screen = tournamentScreen.Get()) screen->AcknowledgeNoPrize();
}

// Only the look and the touches go: the popup still counts as open and keeps the back key until
// CloseScreen. AnimatePrizes may call this first and CloseScreen afterwards, which just fades to 0
// again.
void TournamentPrizePopupController::HideScreen() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::TweenFade(group, 0, 0.25f).SetLink(gameObject());
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void TournamentPrizePopupController::CloseScreen() {
    open_ = false;
    HideScreen();
    backHold_.ReleaseAll();
    if (auto ui = Manager::UIManager::instance()) ui->EnableBackButton(backHold_);
}

}  // namespace Tournament
