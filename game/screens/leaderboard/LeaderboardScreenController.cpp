/*
 * Opens and closes the panel, reads the board that the two stored tab choices select, and passes
 * the records to the list. OpenScreen starts OpenRoutine, which fades the panel in and ends by
 * selecting the all-time tab; that step and the tab taps go through FetchAndShowLeaderboard to an
 * asynchronous load. The board map is filled on connection, so a load may find none. The open and
 * loading flags and two input holds tie the steps together: closing is refused during a load, and
 * a hold must also be released where its step is cut short.
 */
#include "game/screens/leaderboard/LeaderboardScreenController.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/core/MyAdManager.h"
#include "game/board/overlays/GameplayNotices.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/DisplayName.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"
#include "game/online/connection/NakamaManager.h"
#include "game/screens/profile/ProfileScreenManager.h"
#include "game/screens/leaderboard/LeaderboardListController.h"
#include "game/screens/leaderboard/LeaderboardTabButtons.h"
#include "game/screens/tournament/TournamentTexts.h"

namespace Leaderboard {
namespace {

using TarvoStudio::Auth::NakamaManager;

// Built in one place so that the back entry OpenRoutine adds and the one CloseScreen and Reopen
// remove name the same screen and method.
Manager::BackAction CloseAction(LeaderboardScreenController* screen) {
    return Manager::BackAction::Bind(screen, &LeaderboardScreenController::CloseScreen, "CloseScreen");
}

std::string AccountLocation() {
    auto nakama = NakamaManager::instance();
    if (!nakama || !nakama->UserInfo()) return {};
    return nakama->UserInfo()->Account.user.location;
}

}  // namespace

void LeaderboardScreenController::Awake() {
    SingletonBehaviour<LeaderboardScreenController>::Awake();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        if (!canvas) canvas = Engine::Ref<Engine::Canvas>(group->gameObject()->GetComponent<Engine::Canvas>());
    }
    // Keeps the resting order before OpenRoutine raises the canvas; CloseRoutine puts it back.
    if (Engine::Canvas* c = canvas.Get()) canvasSortingOrder = c->sortingOrder;
}

void LeaderboardScreenController::Start() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        // OpenScreen may have run before Start. The panel must then stay active, or the opening
        // would fade in a hidden object.
        if (!open_) group->gameObject()->SetActive(false);
    }
    if (auto nakama = NakamaManager::instance()) {
        // The callback holds a Ref and not `this`, so a connection after the screen is gone does
        // nothing.
        Engine::Ref<LeaderboardScreenController> self(this);
        connection_ = nakama->OnConnectionSuccess.Subscribe([self] {
            if (LeaderboardScreenController* screen = self.Get()) screen->SetLeaderboards();
        });
        // The screen is made a frame after home: a connection may have come before it.
        if (nakama->HasConnected()) SetLeaderboards();
    }
    auto wire = [this](Engine::Button* button, void (LeaderboardScreenController::*handler)(), const char*) {
        if (button) button->onClick.AddListener(Engine::Action::Bind(this, handler));
    };
    if (LeaderboardTabButton* b = ThisMotnthTabButton.Get()) wire(b->button.Get(), &LeaderboardScreenController::OnClickThisMonthTabButton, "OnClickThisMonthTabButton");
    if (LeaderboardTabButton* b = AllTimeTabButton.Get()) wire(b->button.Get(), &LeaderboardScreenController::OnClickAllTimeTabButton, "OnClickAllTimeTabButton");
    if (LeaderboardInnerTabButton* b = WorldButton.Get()) wire(b->button.Get(), &LeaderboardScreenController::OnClickWorldButton, "OnClickWorldButton");
    if (LeaderboardInnerTabButton* b = RegionButton.Get()) wire(b->button.Get(), &LeaderboardScreenController::OnClickRegionButton, "OnClickRegionButton");
    wire(closeButton.Get(), &LeaderboardScreenController::CloseScreen, "CloseScreen");
}

void LeaderboardScreenController::OnDisable() {
    // A load or an opening cut short by disabling may not reach its own UnBlockInput, which would
    // leave input blocked.
    loadHold_.ReleaseAll();
    openHold_.ReleaseAll();
}

void LeaderboardScreenController::OnDestroy() { connection_.reset(); }

void LeaderboardScreenController::SetLeaderboards() {
    // The location goes into the board ids, so each connection builds the whole map again. Every
    // entry of kAllLeaderboards must get a controller, because the load looks its board up with
    // at(), which throws on a missing key.
    const std::string location = AccountLocation();
    std::map<LeaderboardNames, LeaderboardController> boards;
    for (LeaderboardNames board : kAllLeaderboards) boards.emplace(board, LeaderboardController(BoardId(board, location)));
    _leaderboardControllers = std::move(boards);
}

// --- opening and closing ---

void LeaderboardScreenController::OpenScreen() {
    auto ui = Manager::UIManager::instance();
    // A call while already open, as from Reopen, keeps the first answer in fromHome_ and does not
    // hide home again.
    if (!open_) {
        fromHome_ = ui && ui->IsMainMenuActive();
        if (fromHome_) {
            Manager::CallNeighbourIfPresent(Manager::Neighbours().hideHomeScreen);
            Manager::CallNeighbourIfPresent(Manager::Neighbours().hideShopButtons);
        }
    }
    open_ = true;
    MyAdManager::HideBanner();
    if (ui) ui->BlockInput(openHold_);
    // Stops a closing still under way, which would otherwise fade out and deactivate the panel
    // being opened.
    StopAllCoroutines();
    StartCoroutine(OpenRoutine());
}

void LeaderboardScreenController::Reopen() {
    // OpenRoutine adds a back entry each time it completes, so the old one goes first.
    if (auto ui = Manager::UIManager::instance()) ui->RemoveFromBackButtonStack(CloseAction(this), false);
    OpenScreen();
}

Engine::Routine LeaderboardScreenController::OpenRoutine() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group) {
        // Ends a fade left over from closing, so that it cannot keep pulling alpha to 0. After
        // each wait below the group is fetched again, as it may have been destroyed meanwhile.
        Engine::TweenManager::Kill(group);
        group->alpha = 0;
        group->gameObject()->SetActive(true);
    }
    if (LeaderboardListController* list = leaderboardListController.Get()) list->ResetList();
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_100_ms};
    group = canvasGroup.Get();
    if (group) group->transform()->localScale = {0.98f, 0.98f, 0};
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = GameConstants::TopOrder + 1;
    co_await Engine::WaitForEndOfFrame{};
    group = canvasGroup.Get();
    if (group) {
        (void)Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms).SetLink(gameObject());
        (void)Engine::TweenScale(group->transform(), 1.0f, GameConstants::AnimTime_250_ms).SetLink(gameObject());
    }
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_250_ms};
    auto ui = Manager::UIManager::instance();
    if (ui) {
        ui->AddToBackButtonStack(CloseAction(this), Manager::MenuType::LeaderboardPanel);
        // Input returns after the fade time has passed and the back entry is in place, so a back
        // press finds this screen.
        ui->UnBlockInput(openHold_);
    }
    // The inner tab keeps the last visit's choice.
    if (LeaderboardInnerTabButton* w = WorldButton.Get()) w->Activate(ActiveLeaderBoardButton == LeaderBoardButton::World);
    if (LeaderboardInnerTabButton* r = RegionButton.Get()) r->Activate(ActiveLeaderBoardButton == LeaderBoardButton::Region);
    // Acts as a tap on the tab, which also starts the first read. If Region was chosen last time,
    // this loads BoardFor(AllTime, Region).
    OnClickAllTimeTabButton();
}

void LeaderboardScreenController::CloseScreen() {
    // A second close does nothing, and a close during a load is dropped, not queued: the player
    // has to ask again once the load ends.
    if (!open_ || loading_) return;
    open_ = false;
    if (auto ui = Manager::UIManager::instance()) ui->RemoveFromBackButtonStack(CloseAction(this), false);
    // Closing may interrupt OpenRoutine before it releases this hold, and the next line stops that
    // routine for good.
    openHold_.ReleaseAll();
    StopAllCoroutines();
    StartCoroutine(CloseRoutine());
}

Engine::Routine LeaderboardScreenController::CloseRoutine() {
    co_await Engine::NextFrame{};
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group) {
        Engine::TweenManager::Kill(group);
        (void)Engine::TweenFade(group, 0, GameConstants::PuzzleTileHighlightAnimTime).SetLink(gameObject());
    }
    auto ui = Manager::UIManager::instance();
    // Home returns as the fade starts, not after it, and only if this opening was the one that hid
    // it.
    if (ui && ui->IsMainMenuActive() && fromHome_) {
        Manager::CallNeighbourIfPresent(Manager::Neighbours().showHomeScreen);
        Manager::CallNeighbourIfPresent(Manager::Neighbours().showShopButtons);
    }
    co_await Engine::WaitForSeconds{GameConstants::PuzzleTileHighlightAnimTime};
    // If the screen was opened again during the fade, going on would lower its canvas and hide it.
    if (open_) co_return;
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = canvasSortingOrder;
    LeaderboardListController* list = leaderboardListController.Get();
    if (list) list->ResetList();
    if (group = canvasGroup.Get(); group) group->gameObject()->SetActive(false);
    ui = Manager::UIManager::instance();
    if (ui && ui->ActiveMenu() == Manager::MenuType::ProfileMenu) {
        if (ProfileScreenManager* profile = ProfileScreenManager::instance().Get()) profile->UnBlockProfileScreen();
    }
}

void LeaderboardScreenController::InitMenu() {
    if (LeaderboardListController* list = leaderboardListController.Get()) list->ResetList();
}

// --- tabs and loads ---

void LeaderboardScreenController::OnClickThisMonthTabButton() {
    // The choice is stored before the fetch, which picks the board from the two stored choices.
    // With Region active, this tab loads BoardFor(ThisMonth, Region). Tapping the tab already
    // selected reads the board again.
    ActiveLeaderBoardTab = LeaderBoardTab::ThisMonth;
    if (LeaderboardTabButton* b = ThisMotnthTabButton.Get()) b->Activate(true);
    if (LeaderboardTabButton* b = AllTimeTabButton.Get()) b->Activate(false);
    FetchAndShowLeaderboard();
}

void LeaderboardScreenController::OnClickAllTimeTabButton() {
    ActiveLeaderBoardTab = LeaderBoardTab::AllTime;
    if (LeaderboardTabButton* b = AllTimeTabButton.Get()) b->Activate(true);
    if (LeaderboardTabButton* b = ThisMotnthTabButton.Get()) b->Activate(false);
    FetchAndShowLeaderboard();
}

void LeaderboardScreenController::OnClickWorldButton() {
    ActiveLeaderBoardButton = LeaderBoardButton::World;
    if (LeaderboardInnerTabButton* b = WorldButton.Get()) b->Activate(true);
    if (LeaderboardInnerTabButton* b = RegionButton.Get()) b->Activate(false);
    FetchAndShowLeaderboard();
}

void LeaderboardScreenController::OnClickRegionButton() {
    ActiveLeaderBoardButton = LeaderBoardButton::Region;
    if (LeaderboardInnerTabButton* b = RegionButton.Get()) b->Activate(true);
    if (LeaderboardInnerTabButton* b = WorldButton.Get()) b->Activate(false);
    FetchAndShowLeaderboard();
}

void LeaderboardScreenController::FetchAndShowLeaderboard() {
    // The board is fixed here and passed by value, so a later change of tab does not alter what
    // this load reads.
    Engine::Tasks::Forget(LoadAndShowLeaderBoard_CR(Engine::Ref<LeaderboardScreenController>(this),
                                                   BoardFor(ActiveLeaderBoardTab, ActiveLeaderBoardButton)));
}

// Static, with the screen passed as a Ref, because the read can outlast the screen; self is
// checked again after the wait before anything uses it.
Engine::Task<void> LeaderboardScreenController::LoadAndShowLeaderBoard_CR(Engine::Ref<LeaderboardScreenController> self,
                                                                         LeaderboardNames board) {
    auto ui = Manager::UIManager::instance();
    self->loading_ = true;
    if (ui) {
        ui->ShowWaitingPanel();
        ui->BlockInput(self->loadHold_);
    }
    if (LeaderboardListController* list = self->leaderboardListController.Get()) list->ResetItems();
    std::optional<std::vector<CustomLeaderboardRecord>> records;
    if (!self->_leaderboardControllers) {
        // Opened before any connection: there is nothing to read, which shows as an empty board.
        Engine::Log::Info(kNoBoardsLog);
        // An engaged but empty vector, which differs from no value at all. The result of a real
        // read goes to the list unchanged, with or without a value.
        records.emplace();
    } else {
        // A copy: a connection during the read replaces the map.
        const LeaderboardController controller = self->_leaderboardControllers->at(board);
        Engine::Task<std::optional<std::vector<CustomLeaderboardRecord>>> read = controller.GetLeaderboardRecords();
        records = co_await read;
        if (!self) co_return;
    }
    if (LeaderboardListController* list = self->leaderboardListController.Get()) list->OpenScreen(std::move(records));
    ui = Manager::UIManager::instance();
    if (ui) {
        ui->HideWaitingPanel();
        ui->UnBlockInput(self->loadHold_);
    }
    self->loading_ = false;
    // The popup comes after the waiting panel and hold are gone. FetchAndShowLeaderboard is public
    // and can run with the panel closed, hence the check of open_.
    if (self->open_ && self->ShouldOpen()) OpenNamePopUp();
}

// Tells whether the name popup should open, not this screen.
bool LeaderboardScreenController::ShouldOpen() const {
    auto nakama = NakamaManager::instance();
    // Without an account there is no name to choose yet.
    if (!nakama || !nakama->UserInfo()) return false;
    return Profile::HasDefaultName(nakama->UserInfo()->Account.user.displayName);
}

// --- the unlock notice ---

bool LeaderboardScreenController::DecideAndShowGameplayNotification() {
    GameDataController* data = GameDataController::instance().Get();
    const int unlock = Lexora::FirebaseRemoteConfigController::leaderboard_feature_start_level().Value();
    // The match is exact: with an unlock level of 10, an index of 10 shows the notice, while 9 and
    // 11 do not.
    if (!data || data->HighestPuzzleIndex != unlock ||
        Engine::PlayerPrefs::GetInt(LEADERBOARD_GAMEPLAY_NOTI_SHOW_PLAYER_PREF_KEY, 0) != 0)
        return false;
    // Marked as shown when scheduled, so a second call within the delay returns false. The mark
    // stays even if no notice controller exists when the delay ends.
    Engine::PlayerPrefs::SetInt(LEADERBOARD_GAMEPLAY_NOTI_SHOW_PLAYER_PREF_KEY, 1);
    const std::string first = Tournament::Texts::Localized(kNoticeText1Key);
    const std::string second = Tournament::Texts::Localized(kNoticeText2Key);
    // The texts and icon are copied into the callback, which therefore does not touch this screen
    // when it fires.
    const std::string icon = leaderboardNotiIcon;
    (void)Engine::Tween::DelayedCall(kNoticeDelaySeconds, [icon, first, second] {
        if (auto* notice = GameplayFeatureUnlockController::instance().Get()) notice->InitAndShowNotification(icon, first, second);
    }).SetLink(gameObject());
    return true;
}

}  // namespace Leaderboard
