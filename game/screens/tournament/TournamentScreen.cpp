/*
 * Drives the tournament screen: it picks the starting tab and buttons from the tournament status,
 * swaps between the standings and the compass, and plays the steps that end a finished tournament.
 * InitMenu prepares the child panels, and OpenScreen later starts ShowAll, which shows the crown
 * strip and the active tab. A finished tournament goes through CollectPrize or AcknowledgeNoPrize,
 * which record the result before their animations, and later through AnimateGrantedCrown and
 * FinishPlayed, which close the screen. These steps share inputHold_, so a path that blocks input
 * has to reach the matching release.
 */
#include "game/screens/tournament/TournamentScreen.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/ads/core/MyAdManager.h"
#include "game/competition/CrownSpriteHolder.h"
#include "game/competition/TournamentController.h"
#include "game/core/navigation/UIManager.h"
#include "game/rewards/flights/RewardFlights.h"
#include "game/screens/tournament/CompassPanelController.h"
#include "game/screens/tournament/CrownScroller.h"
#include "game/screens/tournament/TournamentGrantedCrownController.h"
#include "game/screens/tournament/TournamentListController.h"
#include "game/screens/tournament/TournamentPrizePopupController.h"
#include "game/screens/tournament/TournamentTexts.h"

namespace Tournament {
namespace {

// Without a controller the status is DontShow, for which TabFor gives no tab, so InitMenu leaves
// activeTab as it was.
TournamentStatus Status() {
    auto controller = TournamentController::instance();
    return controller ? controller->TournamentInfo.TournamentStatus : TournamentStatus::DontShow;
}

// An empty value means no opinion: the button's object keeps whatever state it has.
void SetShown(Engine::Button* button, std::optional<bool> shown) {
    if (button && shown) button->gameObject()->SetActive(*shown);
}

Engine::Vector3 WorldOf(Engine::GameObject* object) {
    return object ? object->transform()->Position() : Engine::Vector3{};
}

}  // namespace

TournamentScreen::ButtonStates TournamentScreen::ButtonsFor(TournamentStatus status) {
    switch (status) {
        case TournamentStatus::None: return {false, true};
        case TournamentStatus::Played: return {false, false};
        case TournamentStatus::Playing: return {true, true};
        case TournamentStatus::New: return {false, true};
        case TournamentStatus::Tallying: return {false, true};
        default: return {};
    }
}

// Tallying has no case here and gives no tab, the same as DontShow.
std::optional<TournamentScreenTab> TournamentScreen::TabFor(TournamentStatus status) {
    switch (status) {
        case TournamentStatus::Played:
        case TournamentStatus::Playing: return TournamentScreenTab::Rank;
        case TournamentStatus::None:
        case TournamentStatus::New: return TournamentScreenTab::Compass;
        default: return std::nullopt;
    }
}

// A missing name counts as a guest's. Searching backwards from position 0 can match only at the
// start, so with the prefix "Guest" the name "Guest12" matches and "MyGuest" does not. The empty
// prefix is ruled out first because it would match every name.
bool TournamentScreen::HasGuestName(const std::string& displayName, const std::string& guestPrefix) {
    return displayName.empty() || (!guestPrefix.empty() && displayName.rfind(guestPrefix, 0) == 0);
}

void TournamentScreen::Awake() {
    LayoutScreenBase::Awake();
    if (Engine::Button* swap = bottomSwapButton.Get())
        swap->onClick.AddListener(Engine::Action::Named(this, "SwapBottomPanels", [this] { SwapBottomPanels(); }));
}

// Gives back what is still held if the screen is disabled in the middle of an animation, before
// the routine reaches its own release.
void TournamentScreen::OnDisable() { inputHold_.ReleaseAll(); }

void TournamentScreen::InitTitleAndDate() {
    auto controller = TournamentController::instance();
    if (!controller) return;
    if (Engine::Text* name = seasonName.Get()) name->SetText(controller->GetTournamentTitle());
    if (Engine::Text* date = seasonDate.Get()) date->SetText(controller->GetTournamentDateRange());
}

Engine::Task<void> TournamentScreen::InitMenu() {
    InitTitleAndDate();
    const TournamentStatus status = Status();
    if (std::optional<TournamentScreenTab> tab = TabFor(status)) {
        activeTab = *tab;
        // The swap icon pictures the tab the button leads to, not the one on view, hence the
        // compass icon on the Rank tab.
        if (*tab == TournamentScreenTab::Rank)
            if (Engine::Image* icon = bottomSwapButtonIcon.Get()) icon->sprite = bottomSwapButtonCompassIcon;
    }
    const ButtonStates buttons = ButtonsFor(status);
    SetShown(bottomSwapButton.Get(), buttons.swap);
    SetShown(closeButton.Get(), buttons.close);
    auto controller = TournamentController::instance();
    // Has to come before the strip's Init, which is handed this same vector.
    if (TournamentListController* list = tournamentListController.Get()) list->crownSprites = CrownSpriteHolder::ProfileCrownSprites();
    if (CrownScroller* strip = crownScroller.Get()) {
        if (TournamentListController* list = tournamentListController.Get()) strip->Init(list->crownSprites);
    }
    if (TournamentListController* list = tournamentListController.Get()) list->Init();
    if (CompassPanelController* compass = compassPanelController.Get()) compass->Init();
    co_return;
}

Engine::Task<void> TournamentScreen::OpenScreen(Engine::Action onClose) {
    MyAdManager::HideBanner();
    // The screen can be destroyed or closed during the two waits, so it is held by a Ref and
    // tested, along with being active, before a coroutine is started on it.
    Engine::Ref<TournamentScreen> self(this);
    Engine::Task<void> open = LayoutScreenBase::OpenScreen(std::move(onClose));
    co_await open;
    co_await Engine::Tasks::Delay(100);
    if (self && self->gameObject()->ActiveInHierarchy()) self->StartCoroutine(self->ShowAll());
}

Engine::Task<void> TournamentScreen::CloseScreen() {
    // Holds go first, so input isn't kept blocked by this screen while the base class closes it.
    inputHold_.ReleaseAll();
    Engine::Task<void> close = LayoutScreenBase::CloseScreen();
    co_await close;
}

Engine::Routine TournamentScreen::ShowAll() {
    co_await Engine::WaitForSeconds{0.1f};
    // Started, not awaited: the strip and the bottom panel appear side by side.
    if (CrownScroller* strip = crownScroller.Get()) StartCoroutine(strip->Show());
    if (activeTab == TournamentScreenTab::Rank) StartCoroutine(ShowRankPanel());
    else StartCoroutine(ShowCompassPanel());
}

Engine::Routine TournamentScreen::ShowRankPanel() {
    co_await Engine::NextFrame{};
    if (TournamentListController* list = tournamentListController.Get()) list->OpenScreen();
    // A fixed pause, not the end of the load: the list's OpenScreen returns at once, so the
    // standings may still be loading when the swap button comes back.
    co_await Engine::WaitForSeconds{2.0f};
    if (Engine::Button* swap = bottomSwapButton.Get()) swap->SetInteractable(true);
}

Engine::Routine TournamentScreen::ShowCompassPanel() {
    if (CompassPanelController* compass = compassPanelController.Get()) co_await compass->Show();
    if (Engine::Button* swap = bottomSwapButton.Get()) swap->SetInteractable(true);
}

// The button goes off here and is switched on again at the end of ShowRankPanel or
// ShowCompassPanel, so a second swap can't start while a panel is still coming in.
void TournamentScreen::SwapBottomPanels() {
    Engine::Button* swap = bottomSwapButton.Get();
    if (!swap || !swap->Interactable()) return;
    swap->SetInteractable(false);
    if (activeTab == TournamentScreenTab::Rank) {
        if (Engine::Image* icon = bottomSwapButtonIcon.Get()) icon->sprite = bottomSwapButtonRankIcon;
        if (TournamentListController* list = tournamentListController.Get()) list->Hide();
        activeTab = TournamentScreenTab::Compass;
        StartCoroutine(ShowCompassPanel());
    } else {
        if (Engine::Image* icon = bottomSwapButtonIcon.Get()) icon->sprite = bottomSwapButtonCompassIcon;
        if (CompassPanelController* compass = compassPanelController.Get()) compass->Hide();
        activeTab = TournamentScreenTab::Rank;
        StartCoroutine(ShowRankPanel());
    }
}

// Pays the prize first and animates it afterwards. The check for missing objects comes before
// BlockInput, since AnimatePrizes, which unblocks input at its end, wouldn't be started.
void TournamentScreen::CollectPrize() {
    auto controller = TournamentController::instance();
    TournamentPrizePopupController* popup = tournamentPrizePopupController.Get();
    if (!controller || !popup) return;
    if (auto ui = Manager::UIManager::instance()) ui->BlockInput(inputHold_);
    const Prize prize = popup->prize;
    const int top = controller->ScrollCrownPoints.empty() ? 0 : controller->ScrollCrownPoints.back();
    // The coins, atTop and the granted mark are all read before GrantPlayedPrize, because the
    // grant changes the state they are worked out from.
    const int coins = TournamentController::CoinsPaid(prize, controller->CrownPoint, top);
    // Reaching the top milestone exactly counts: with top 100, 95 points and a prize of 5 give
    // true. A prize without crown points gives false.
    const bool atTop = prize.CrownPoint > 0 && controller->CrownPoint + prize.CrownPoint >= top;
    const TournamentListController* list = tournamentListController.Get();
    std::optional<int> rank;
    // The rank is passed on only when the loaded standings hold the player's row; otherwise it
    // stays empty.
    if (list && list->yourListIndex >= 0) rank = controller->TournamentInfo.Details.Rank;
    const bool already = controller->PlayedPrizeGranted();
    // The prize and its mark are on disk before anything flies.
    controller->GrantPlayedPrize(rank);
    // A prize that had already been granted adds no coins, so a repeated collect is counted as 0.
    collectedCoins_ = already ? 0 : coins;
    StartCoroutine(AnimatePrizes(prize, coins, atTop));
}

// Plays the coins, then the crown points, then closes the popup and opens the collect panel. A
// prize with both parts below the top milestone takes 0.5 + 2 + 1 = 3.5 s before the popup closes.
// The prize is taken by value, so the routine keeps its own copy across the waits.
Engine::Routine TournamentScreen::AnimatePrizes(Prize prize, int coins, bool atTop) {
    Engine::Log::Info(kAnimatePrizesLog);
    TournamentPrizePopupController* popup = tournamentPrizePopupController.Get();
    co_await Engine::WaitForSeconds{0.5f};
    Engine::GameObject* coin = popup ? popup->YesCoin.Get() : nullptr;
    Engine::GameObject* crown = popup ? popup->YesCrownPoint.Get() : nullptr;
    RewardFlights* flights = RewardFlights::Current();
    if (prize.Coin > 0 && coin) {
        Engine::TweenScale(coin->transform(), Engine::Vector3{0, 0, 1}, 0.35f).SetLink(coin);
        if (flights) flights->FlyCoins(prize.Coin, WorldOf(coin));
        co_await Engine::WaitForSeconds{2.0f};
    }
    if (prize.CrownPoint > 0 && crown) {
        Engine::TweenScale(crown->transform(), Engine::Vector3{0, 0, 1}, 0.35f).SetLink(crown);
        if (atTop) {
            // Crown points past the top milestone are paid as coins.
            if (flights) flights->FlyCoins(coins - std::max(prize.Coin, 0), WorldOf(crown));
            co_await Engine::WaitForSeconds{2.0f};
        } else {
            // Fades the popup a second before CloseScreen, so it is out of the way when the strip
            // animates the new points.
            if (popup) popup->HideScreen();
            co_await Engine::WaitForSeconds{1.0f};
        }
    }
    if (popup) popup->CloseScreen();
    // Awaited, so the collect panel opens after the strip has finished and one more second has
    // passed.
    if (CrownScroller* strip = crownScroller.Get()) co_await strip->AnimateGrantedCrownPoint(prize.CrownPoint);
    co_await Engine::WaitForSeconds{1.0f};
    if (TournamentListController* list = tournamentListController.Get()) co_await list->OpenCollectPanel();
    // Ends the block that CollectPrize began.
    if (auto ui = Manager::UIManager::instance()) ui->UnBlockInput(inputHold_);
}

void TournamentScreen::AcknowledgeNoPrize() {
    if (auto ui = Manager::UIManager::instance()) ui->BlockInput(inputHold_);
    // A place without a prize is closed the same way: nothing to pay, the mark all the same.
    if (auto controller = TournamentController::instance()) {
        const TournamentListController* list = tournamentListController.Get();
        std::optional<int> rank;
        if (list && list->yourListIndex >= 0) rank = controller->TournamentInfo.Details.Rank;
        controller->GrantPlayedPrize(rank);
    }
    // Clears any amount left from an earlier collect.
    collectedCoins_ = 0;
    StartCoroutine(AnimateNoPrizes());
}

// Ends the input block from AcknowledgeNoPrize once the collect panel's routine is done. The
// popup's fade isn't waited for, so both run together.
Engine::Routine TournamentScreen::AnimateNoPrizes() {
    if (TournamentPrizePopupController* popup = tournamentPrizePopupController.Get()) popup->CloseScreen();
    if (TournamentListController* list = tournamentListController.Get()) co_await list->OpenCollectPanel();
    if (auto ui = Manager::UIManager::instance()) ui->UnBlockInput(inputHold_);
}

// The work is detached, so FinishPlayed goes on to the closing steps without waiting for its
// result.
void TournamentScreen::SetTournamentResultSeen() {
    // Marks the result seen and writes the crown points into the player's metadata (each
    // tried again until it succeeds: at the next start too), then checks the status again.
    if (auto controller = TournamentController::instance()) Engine::Tasks::Forget(controller->CollectPlayedTournamentResult());
}

// Blocks both touches and the back key until FinishPlayed returns them, so the player can't leave
// halfway through.
void TournamentScreen::AnimateGrantedCrown() {
    if (auto ui = Manager::UIManager::instance()) {
        ui->BlockInput(inputHold_);
        ui->DisableBackButton(inputHold_);
    }
    StartCoroutine(FinishPlayed());
}

Engine::Routine TournamentScreen::FinishPlayed() {
    SetTournamentResultSeen();
    co_await Engine::WaitForSeconds{0.3f};
    // Stays empty when no new crown was granted, which skips the flight's Move at the end. A Ref
    // rather than a plain pointer, because it is read again after a wait.
    Engine::Ref<TournamentGrantedCrownController> flight;
    if (CrownScroller* strip = crownScroller.Get(); strip && strip->newCrownGranted) {
        // The new crown leaves the strip for the profile's crown as the screen fades out.
        flight = Engine::Ref<TournamentGrantedCrownController>(TournamentGrantedCrownController::Current());
        flight->Init(*this);
        co_await Engine::WaitForSeconds{0.75f};
    }
    // Both holds are given back before the close begins, so the screen beneath isn't left without
    // input.
    inputHold_.ReleaseAll();
    if (auto ui = Manager::UIManager::instance()) {
        ui->UnBlockInput(inputHold_);
        ui->EnableBackButton(inputHold_);
    }
    // The regular close: off the back stack, the screen beneath or the opener's callback.
    Engine::Tasks::Forget(CloseScreen());
    // CloseScreen isn't awaited, so the crown's move doesn't depend on the close having finished.
    if (TournamentGrantedCrownController* crown = flight.Get()) crown->Move();
}

}  // namespace Tournament
