/*
 * Runs the profile screen as a state machine over Closed, Main, Tab and Edit, where each public
 * action sets the state first and then starts a coroutine or tweens for the visible part.
 * Coroutines read the state again after a wait where a close may have come in between. Opening and
 * editing each hold input until their routine ends, and back-stack entries are added and removed
 * alongside the state. The canvas group, the avatar's rectangle and the back button are shared by
 * all states, so a running tween or listener is cleared before another takes over.
 */
#include "game/screens/profile/ProfileScreenManager.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/DisplayName.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/util/Helpers.h"
#include "game/online/connection/NakamaManager.h"
#include "game/progression/profile/ProfileSaver.h"
#include "game/screens/daily_puzzle/CurrentMonthFrameController.h"
#include "game/screens/level_menu/LevelMenuManager.h"
#include "game/screens/profile/ArtworkMenuTabController.h"
#include "game/screens/profile/NamePopUpScreenManager.h"
#include "game/screens/profile/ProfileArt.h"
#include "game/screens/profile/ProfileEditAvatarButtonController.h"
#include "game/screens/profile/ProfileEditScreenController.h"
#include "game/screens/profile/ProfileMenuCards.h"
#include "game/screens/profile/TabButtonController.h"

#include <fmt/format.h>

namespace {

using ProfileArt::Localized;

using TarvoStudio::Auth::NakamaManager;

// The entry is built anew for adding and for removing, so both must bind the same object, method
// and name for the stack to match them.
Manager::BackAction CloseAction(ProfileScreenManager* profile) {
    return Manager::BackAction::Bind(profile, &ProfileScreenManager::CloseScreen, "CloseScreen");
}
Manager::BackAction BackToMainAction(ProfileScreenManager* profile) {
    return Manager::BackAction::Bind(profile, &ProfileScreenManager::BackToMainProfileScreen, "BackToMainProfileScreen");
}
Manager::BackAction LeaveEditAction(ProfileScreenManager* profile) {
    return Manager::BackAction::Bind(profile, &ProfileScreenManager::BackToMainProfileScreenFromProfileEditScreen,
                                     "BackToMainProfileScreenFromProfileEditScreen");
}

// The profile closes at once for a level or the daily puzzle; the tab's entry goes with it.
void CloseProfileForPuzzle() {
    // Does nothing without a profile or with a closed one, so the screens that call this hook need
    // not know whether they were reached through the profile.
    ProfileScreenManager* profile = ProfileScreenManager::instance().Get();
    if (!profile || !profile->IsOpen()) return;
    // The tab's entry has to be removed here, because CloseScreenForDailyPuzzle removes only the
    // profile's own close entry.
    if (auto ui = Manager::UIManager::instance()) ui->RemoveFromBackButtonStack(BackToMainAction(profile), false);
    profile->CloseScreenForDailyPuzzle();
}

}  // namespace

// Gives the editor's side access to the profile through the host interface alone; the result is
// null while no profile exists.
ProfileEditHost* ProfileEditHost::Current() { return ProfileScreenManager::instance().Get(); }

// One set of hooks for the whole program, created on first use. A hook may be empty, so the code
// here tests each one before calling it.
ProfileScreenManager::Hooks& ProfileScreenManager::Services() {
    static Hooks hooks;
    return hooks;
}

void ProfileScreenManager::Awake() {
    SingletonBehaviour<ProfileScreenManager>::Awake();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // The canvas sits on the same object as the group. Its order is remembered now, before
        // OpenRoutine raises it to the top, because both ways of closing put this value back.
        canvas = Engine::Ref<Engine::Canvas>(group->gameObject()->GetComponent<Engine::Canvas>());
        if (Engine::Canvas* c = canvas.Get()) canvasSortingOrder = c->sortingOrder;
    }
    (void)Avatars();
    // The level menu and the month frame close the profile through these hooks, both leading to
    // the same immediate close.
    LevelMenuManager::Services().closeProfile = CloseProfileForPuzzle;
    DailyPuzzle::CurrentMonthFrameController::Services().closeProfileForDailyPuzzle = CloseProfileForPuzzle;
}

void ProfileScreenManager::Start() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        // OpenScreen may have run before Start; in that case the object must stay active for the
        // routine that is opening it.
        if (state_ == State::Closed) group->gameObject()->SetActive(false);
    }
    if (Engine::CanvasGroup* tabs = TabButtons.Get()) tabs->interactable = false;
    for (Engine::Button* b : {profileEditNameButton.Get(), profileEditProfileImageButton.Get()}) {
        if (b) b->onClick.AddListener(Engine::Action::Bind(this, &ProfileScreenManager::OnClickProfileEditButton));
    }
    // Pressed through the edit button, so the picture is as enabled as the button (not in a tab).
    if (Engine::Button* picture = avatarButton.Get()) {
        picture->onClick.AddListener(Engine::Action::Named(this, "EditAvatar", [this] {
            if (Engine::Button* edit = profileEditProfileImageButton.Get()) edit->Press();
        }));
    }
    // The tabs' contents follow their buttons.
    if (ProfileMenu::TabButtonController* trip = tripTabButton.Get()) {
        trip->OnTabActivated.AddListener(Engine::Action::Named(this, "OpenTripTab", [this] {
            LevelMenuManager* menu = LevelMenuManager::instance().Get();
            Engine::RectTransform* header = TabButtons.Get() ? static_cast<Engine::RectTransform*>(TabButtons->transform()) : nullptr;
            if (!menu || !header) return;
            // Corner 0 is the bottom left one, so this is the lower edge of the tab bar, and the
            // menu receives the height taken up above it. On a 1080 x 1920 screen with one canvas
            // unit per pixel, the header's 200, the gap of 15 and the bar's 130 put the edge at
            // 1575, and the menu gets 1920 - 1575 = 345.
            const float bottom = header->GetWorldCorners()[0].y;
            menu->SetTabMode(static_cast<float>(Engine::Screen::Height()) - bottom);
            // The tab mode is set before opening, so the menu already knows how much room the
            // header takes when it appears.
            menu->OpenScreen();
        }));
        trip->OnTabDectivated.AddListener(Engine::Action::Named(this, "CloseTripTab", [] {
            if (LevelMenuManager* menu = LevelMenuManager::instance().Get()) menu->CloseScreen();
        }));
    }
    if (ProfileMenu::TabButtonController* art = artworkTabButton.Get()) {
        art->OnTabActivated.AddListener(Engine::Action::Named(this, "OpenArtworkTab", [this] {
            if (ProfileMenu::ArtworkMenuTabController* tab = artworkMenuTabController.Get()) tab->OpenScreen();
        }));
        art->OnTabDectivated.AddListener(Engine::Action::Named(this, "CloseArtworkTab", [this] {
            if (ProfileMenu::ArtworkMenuTabController* tab = artworkMenuTabController.Get()) tab->CloseScreen();
        }));
    }
}

void ProfileScreenManager::OnEnable() {
    Engine::Ref<ProfileScreenManager> self(this);
    // The callback holds a Ref and looks the profile up on each event, so a late event finds
    // nothing instead of a dangling pointer.
    profileChanged_ = NakamaManager::ProfileDataChanged().Subscribe([self] {
        if (ProfileScreenManager* profile = self.Get()) profile->ProfileDataChanged();
    });
}

// Assigning an empty subscription drops the old one, so a disabled profile doesn't react to
// account changes. InitMenu reads the name and avatar again on the next opening.
void ProfileScreenManager::OnDisable() { profileChanged_ = {}; }

void ProfileScreenManager::ProfileDataChanged() {
    InitUserDisplayName();
    InitUserUserAvatar();
}

// Sets a group at once, without a fade. Any running tween is killed first, or it would go on
// overwriting the alpha set here.
void ProfileScreenManager::SetGroup(Engine::CanvasGroup* group, float alpha, bool interactable) {
    if (!group) return;
    Engine::TweenManager::Kill(group);
    group->alpha = alpha;
    group->interactable = interactable;
    group->blocksRaycasts = interactable;
}

// --- opening and closing ---

void ProfileScreenManager::OpenScreen() {
    // Only a closed profile opens. The state changes before the routine starts, so a second call
    // during the opening is ignored.
    if (state_ != State::Closed) return;
    state_ = State::Main;
    // Input stays held through the whole of OpenRoutine, which must release this same hold on each
    // of its exits.
    if (auto ui = Manager::UIManager::instance()) ui->BlockInput(openHold_);
    Manager::CallNeighbourIfPresent(Manager::Neighbours().hideHomeScreen);
    Manager::CallNeighbourIfPresent(Manager::Neighbours().hideShopButtons);
    StartCoroutine(OpenRoutine());
}

// Opens in a fixed order: wait, activate, reset the content, fade in, settle the layout, start the
// cards, then give input back and add the back entry.
Engine::Routine ProfileScreenManager::OpenRoutine() {
    if (const auto& hide = Services().hideBanner) hide();
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_100_ms};
    Engine::CanvasGroup* group = canvasGroup.Get();
    // The profile may have been closed or its group lost during the wait. Returning without the
    // release would leave input blocked.
    if (!group || state_ == State::Closed) {
        if (auto ui = Manager::UIManager::instance()) ui->UnBlockInput(openHold_);
        co_return;
    }
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = GameConstants::TopOrder;
    group->gameObject()->SetActive(true);
    // The content is reset while the group is active but not yet faded in, so what the last visit
    // left behind isn't seen.
    InitMenu();
    co_await Engine::WaitForEndOfFrame{};
    // The group is looked up again because it may have gone while the routine was suspended.
    group = canvasGroup.Get();
    if (group) {
        // A closing fade from just before may still be running on this group and would pull the
        // alpha back towards 0.
        Engine::TweenManager::Kill(group);
        Engine::Tween fade = Engine::TweenFade(group, 1, kOpenFadeSeconds);
        co_await Engine::WaitForTween(fade);
    }
    co_await Engine::NextFrame{};
    // InitMenu changed texts and visibility; the layouts that depend on them are brought up to
    // date before the cards start to count.
    Engine::LayoutRebuilder::RebuildPending();
    if (ProfileMenu::LevelMenuTripButtonController* c = levelMenuTripButtonController.Get()) c->Show();
    if (ProfileMenu::LevelMenuArtworkButtonController* c = levelMenuArtworkButtonController.Get()) c->Show();
    if (ProfileMenu::LevelMenuTournamentButtonController* c = levelMenuTournamentButtonController.Get()) c->Show();
    if (ProfileMenu::LevelMenuLeaderboardButtonController* c = levelMenuLeaderboardButtonController.Get()) c->Show();
    auto ui = Manager::UIManager::instance();
    if (!ui) co_return;
    ui->UnBlockInput(openHold_);
    // If the profile was closed during the fade, CloseScreen has already done its removal, and an
    // entry added now would be left behind for a closed screen.
    if (state_ != State::Closed) ui->AddToBackButtonStackWithoutBackButtonDisabled(CloseAction(this), Manager::MenuType::ProfileMenu);
}

// Puts the screen into its main state whatever state it was left in, since it can be closed
// straight from a tab or the editor. Everything is set at once, because the group is still to be
// faded in by OpenRoutine.
void ProfileScreenManager::InitMenu() {
    SetCloseButton(true);
    if (Engine::RectTransform* avatar = ProfileImageContainer.Get()) {
        // The avatar may have been left small in the header or in its editing place, and a tween
        // may still be moving it there.
        Engine::TweenManager::Kill(avatar);
        avatar->SetAnchoredPosition(profileImageFirstPosition);
        avatar->localScale = {1, 1, 1};
    }
    if (ProfileMenu::LevelMenuTripButtonController* c = levelMenuTripButtonController.Get()) c->Init();
    if (ProfileMenu::LevelMenuArtworkButtonController* c = levelMenuArtworkButtonController.Get()) c->Init();
    if (ProfileMenu::LevelMenuTournamentButtonController* c = levelMenuTournamentButtonController.Get()) c->Init();
    if (ProfileMenu::LevelMenuLeaderboardButtonController* c = levelMenuLeaderboardButtonController.Get()) c->Init();
    if (ProfileEditScreenController* edit = profileEditScreenController.Get()) edit->CloseInstant();
    SetGroup(MainTab.Get(), 1, true);
    SetGroup(NameArea.Get(), 1, true);
    SetGroup(backdropGroup.Get(), 1, true);
    if (Engine::CanvasGroup* tabs = TabButtons.Get()) {
        Engine::TweenManager::Kill(tabs);
        tabs->alpha = 0;
        tabs->interactable = false;
        tabs->blocksRaycasts = false;
    }
    if (Engine::Transform* content = TabContent.Get()) {
        // Tab contents start inactive; the tab buttons' activation events open them later.
        for (size_t i = 0; i < content->ChildCount(); ++i) content->GetChild(i)->gameObject()->SetActive(false);
    }
    if (ProfileMenu::TabButtonManager* bar = tabButtonManager.Get()) bar->ResetLayout();
    SetEditButtons(true);
    // Clears a block that was left from opening another screen over the profile, together with the
    // group's own flag in the next line.
    blocked_ = false;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->interactable = true;
    InitUserUserAvatar();
    InitUserDisplayName();
}

void ProfileScreenManager::InitUserDisplayName() {
    std::optional<std::string> name = Profile::ProfileSaver::AccountName();
    // An account without a name shows the localized default name.
    Profile::ShowDisplayName(userDisplayName.Get(), name ? *name : Localized(kDefaultNameKey));
}

void ProfileScreenManager::InitUserUserAvatar() {
    NakamaManager* nakama = NakamaManager::instance().Get();
    // Without account data the picture already on show stays.
    if (!nakama || !nakama->UserInfo()) return;
    try {
        const auto& avatar = nakama->UserInfo()->avatarSprite;
        // Thrown so that a missing avatar ends in the same log line as any other failure here; the
        // old sprite stays and the screen goes on opening.
        if (!avatar) throw std::runtime_error("the account's avatar is not in the catalogue");
        if (Engine::Image* image = AvatarImage.Get()) image->sprite = avatar->Sprite;
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format(fmt::runtime(kAvatarErrorLog), e.what()));
    }
}

// The animated close. The state, the neighbours and the back entry change at once, while the fade
// and the deactivation follow in CloseRoutine.
void ProfileScreenManager::CloseScreen() {
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    Manager::CallNeighbourIfPresent(Manager::Neighbours().showHomeScreen);
    // The level menu may be open as the trip tab, so it is reset together with the profile that
    // hosts it.
    if (LevelMenuManager* menu = LevelMenuManager::instance().Get()) menu->ResetScreen();
    if (auto ui = Manager::UIManager::instance()) ui->RemoveFromBackButtonStack(CloseAction(this), false);
    Manager::CallNeighbourIfPresent(Manager::Neighbours().showShopButtons);
    StartCoroutine(CloseRoutine());
}

Engine::Routine ProfileScreenManager::CloseRoutine() {
    co_await Engine::NextFrame{};
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) co_return;
    Engine::TweenManager::Kill(group);
    Engine::Ref<ProfileScreenManager> self(this);
    (void)Engine::TweenFade(group, 0, kCloseFadeSeconds).OnComplete([self] {
        ProfileScreenManager* profile = self.Get();
        // The profile may have been opened again during the fade. Going on would then lower its
        // canvas and switch off a screen that is in use.
        if (!profile || profile->state_ != State::Closed) return;
        if (Engine::Canvas* c = profile->canvas.Get()) c->sortingOrder = profile->canvasSortingOrder;
        if (Engine::CanvasGroup* g = profile->canvasGroup.Get()) g->gameObject()->SetActive(false);
    });
}

// Closes without a fade, for when a puzzle takes over. Unlike CloseScreen it doesn't bring the
// home screen back, and it needs no open state, as the caller checks that.
void ProfileScreenManager::CloseScreenForDailyPuzzle() {
    state_ = State::Closed;
    if (LevelMenuManager* menu = LevelMenuManager::instance().Get()) menu->ResetScreen();
    if (auto ui = Manager::UIManager::instance()) ui->RemoveFromBackButtonStack(CloseAction(this), false);
    Manager::CallNeighbourIfPresent(Manager::Neighbours().showShopButtons);
    if (ProfileMenu::TabButtonManager* bar = tabButtonManager.Get()) bar->DeactivateAll();
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = canvasSortingOrder;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // A running fade is killed so that it can't change the alpha after the group has been
        // hidden; the alpha is left at 0 for the next fade in.
        Engine::TweenManager::Kill(group);
        group->gameObject()->SetActive(false);
        group->alpha = 0;
    }
}

void ProfileScreenManager::SetCloseButton(bool forMainMenu) {
    Engine::Log::Info(fmt::format(fmt::runtime(kSetBackButtonLog), forMainMenu ? "True" : "False"));
    Engine::Button* back = backButton.Get();
    if (!back) return;
    // Listeners are replaced, not added to, or one press would run the actions of several states.
    back->onClick.RemoveAllListeners();
    if (forMainMenu) {
        back->onClick.AddListener(Engine::Action::Bind(this, &ProfileScreenManager::CloseScreen));
    } else {
        // Outside the main state the button goes through the back stack, so it does the same as a
        // system back press and the top entry decides what is left.
        back->onClick.AddListener(Engine::Action::Named(this, "OnClickBackButton", [] {
            if (auto ui = Manager::UIManager::instance()) ui->OnBackPressed();
        }));
    }
}

// --- tabs ---

void ProfileScreenManager::OnOpenTabContent() {
    state_ = State::Tab;
    for (Engine::CanvasGroup* group : {MainTab.Get(), NameArea.Get(), backdropGroup.Get()}) {
        if (!group) continue;
        Engine::TweenManager::Kill(group);
        (void)Engine::TweenFade(group, 0, GameConstants::AnimTime_250_ms);
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    if (Engine::CanvasGroup* tabs = TabButtons.Get()) {
        Engine::TweenManager::Kill(tabs);
        (void)Engine::TweenFade(tabs, 1, GameConstants::AnimTime_250_ms);
        tabs->interactable = true;
        tabs->blocksRaycasts = true;
    }
    // This also turns off taps on the picture itself, because its button only presses this one.
    if (Engine::Button* edit = profileEditProfileImageButton.Get()) edit->SetInteractable(false);
    Engine::RectTransform* avatar = ProfileImageContainer.Get();
    Engine::RectTransform* target = ProfileMovingPosition.Get();
    if (avatar && target) {
        // Movement and scale both run on this rectangle, so one kill stops both before the new
        // pair starts. The target is read now and isn't followed if it moves later.
        Engine::TweenManager::Kill(avatar);
        (void)Util::Helpers::DoPathBezier(avatar, target->Position(), GameConstants::AnimTime_250_ms);
        (void)Engine::TweenScale(avatar, kTabAvatarScale, GameConstants::AnimTime_250_ms);
    }
}

// The reverse of OnOpenTabContent. Touch is given back at once, while the groups are still fading
// in.
void ProfileScreenManager::OnCloseTabContent() {
    state_ = State::Main;
    for (Engine::CanvasGroup* group : {MainTab.Get(), NameArea.Get(), backdropGroup.Get()}) {
        if (!group) continue;
        Engine::TweenManager::Kill(group);
        (void)Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    if (Engine::CanvasGroup* tabs = TabButtons.Get()) {
        Engine::TweenManager::Kill(tabs);
        (void)Engine::TweenFade(tabs, 0, GameConstants::AnimTime_250_ms);
        tabs->interactable = false;
    }
    if (Engine::Button* edit = profileEditProfileImageButton.Get()) edit->SetInteractable(true);
    if (Engine::RectTransform* avatar = ProfileImageContainer.Get()) {
        Engine::TweenManager::Kill(avatar);
        (void)Engine::TweenAnchorPos(avatar, profileImageFirstPosition, GameConstants::AnimTime_250_ms);
        (void)Engine::TweenScale(avatar, 1.0f, GameConstants::AnimTime_250_ms);
    }
}

void ProfileScreenManager::BackToMainProfileScreen() {
    // The entry is removed here as well, since this method can be reached without the stack having
    // taken it off.
    if (auto ui = Manager::UIManager::instance()) ui->RemoveFromBackButtonStack(BackToMainAction(this), false);
    SetCloseButton(true);
    StartCoroutine(BackToMainRoutine());
}

Engine::Routine ProfileScreenManager::BackToMainRoutine() {
    co_await Engine::NextFrame{};
    // A puzzle may have closed the profile within that frame; OnCloseTabContent would set the
    // state back to Main on a hidden screen.
    if (state_ == State::Closed) co_return;
    OnCloseTabContent();
    if (ProfileMenu::TabButtonManager* bar = tabButtonManager.Get()) bar->DeactivateAll();
}

// --- editing ---

void ProfileScreenManager::SetEditButtons(bool enabled) {
    for (Engine::Button* b : {profileEditNameButton.Get(), profileEditProfileImageButton.Get()}) {
        if (b) b->SetInteractable(enabled);
    }
}

// Entry to the editor from both edit buttons and the picture. The checks run in order: level,
// signed-in account, chosen name. The first one that fails shows its notice or popup and leaves
// the state as it was.
void ProfileScreenManager::OnClickProfileEditButton() {
    auto data = GameDataController::instance();
    // Without game data the player counts as being at index 0.
    const int level = data ? data->HighestPuzzleIndex : 0;
    const int needed = Lexora::FirebaseRemoteConfigController::nakama_support_start_level().Value();
    if (level < needed) {
        const std::string format = Localized(kReachLevelKey);
        // The index counts from 0 and the notice from 1. With a needed index of 10, a player at 9
        // is refused and told level 11, and one at 10 goes on.
        ShowNotice(fmt::format(fmt::runtime(format), needed + 1));
        return;
    }
    NakamaManager* nakama = NakamaManager::instance().Get();
    // Editing needs the signed-in account (its name and avatar are what the editor changes).
    if (!nakama || !nakama->Session() || !nakama->UserInfo()) {
        ShowNotice(Localized(kCannotConnectKey));
        // The connection is started but not waited for; the player has to tap again once it is up.
        if (nakama) Engine::Tasks::Forget(nakama->ConnectAsync());
        return;
    }
    // A player who still has the generated name chooses one first, through the name popup.
    const std::optional<std::string> name = Profile::ProfileSaver::AccountName();
    if (Profile::HasDefaultName(name.value_or(std::string()))) {
        // Without a popup in the scene the player goes on into the editor.
        if (NamePopUpScreenManager* popup = NamePopUpScreenManager::instance().Get()) {
            popup->OpenScreen();
            return;
        }
    }
    auto ui = Manager::UIManager::instance();
    // Checked before anything changes, so leaving here doesn't strand disabled buttons or a
    // changed state.
    if (!ui) return;
    SetEditButtons(false);
    // Held until the end of EnterEditRoutine, so a back press or a second tap can't come in before
    // the editor is open.
    ui->BlockInput(editHold_);
    ui->AddToBackButtonStack(LeaveEditAction(this), Manager::MenuType::ProfileEditScreen);
    SetCloseButton(false);
    state_ = State::Edit;
    StartCoroutine(EnterEditRoutine());
}

Engine::Routine ProfileScreenManager::EnterEditRoutine() {
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_100_ms};
    // Unlike in a tab, the backdrop stays, so what lies under the profile doesn't show behind the
    // editor.
    for (Engine::CanvasGroup* group : {MainTab.Get(), NameArea.Get()}) {
        if (!group) continue;
        Engine::TweenManager::Kill(group);
        (void)Engine::TweenFade(group, 0, GameConstants::AnimTime_300_ms);
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // The picture rises above the name field, small, and turns with each choice.
    if (Engine::RectTransform* avatar = ProfileImageContainer.Get()) {
        // The avatar is anchored to its parent's centre, so half the parent's height is the top
        // edge. A canvas 2400 high gives 1200 and one of 1920 gives 960, which is also the
        // fallback; the avatar's centre goes kEditAvatarFromTop below that.
        const auto* canvasRect = dynamic_cast<const Engine::RectTransform*>(avatar->Parent());
        const float top = canvasRect ? canvasRect->rect().height / 2 : 960.0f;
        Engine::TweenManager::Kill(avatar);
        (void)Engine::TweenAnchorPos(avatar, {0, top - kEditAvatarFromTop}, GameConstants::AnimTime_300_ms);
        (void)Engine::TweenScale(avatar, kEditAvatarScale, GameConstants::AnimTime_300_ms);
    }
    if (ProfileEditScreenController* edit = profileEditScreenController.Get()) {
        // The editor's object is made active before Init and Open run on it.
        edit->gameObject()->SetActive(true);
        edit->Init();
        if (const auto& hide = Services().hideBanner) hide();
        edit->Open();
    }
    // Released once the tweens have started, not when they end.
    if (auto ui = Manager::UIManager::instance()) ui->UnBlockInput(editHold_);
}

// Leaves the editor, normally as its back-stack action. Input is held from here to the end of
// LeaveEditRoutine.
void ProfileScreenManager::BackToMainProfileScreenFromProfileEditScreen() {
    SetEditButtons(true);
    auto ui = Manager::UIManager::instance();
    if (ui) {
        ui->BlockInput(editHold_);
        ui->RemoveFromBackButtonStack(LeaveEditAction(this), false);
    }
    // Only Edit turns into Main, so a profile that has been closed meanwhile stays closed.
    if (state_ == State::Edit) state_ = State::Main;
    StartCoroutine(LeaveEditRoutine());
}

Engine::Routine ProfileScreenManager::LeaveEditRoutine() {
    if (ProfileEditScreenController* edit = profileEditScreenController.Get()) edit->SetSelectedAvatar();
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_100_ms};
    // The back button changes its meaning only now, while input is still held, so no press can
    // close the whole profile halfway through.
    SetCloseButton(true);
    for (Engine::CanvasGroup* group : {MainTab.Get(), NameArea.Get()}) {
        if (!group) continue;
        Engine::TweenManager::Kill(group);
        (void)Engine::TweenFade(group, 1, GameConstants::AnimTime_300_ms);
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    if (ProfileEditScreenController* edit = profileEditScreenController.Get()) edit->Hide();
    if (Engine::RectTransform* avatar = ProfileImageContainer.Get()) {
        // Stops the move into the editing place if it is still under way, so that it doesn't
        // compete with the way back.
        Engine::TweenManager::Kill(avatar);
        (void)Engine::TweenAnchorPos(avatar, profileImageFirstPosition, GameConstants::AnimTime_300_ms);
        (void)Engine::TweenScale(avatar, 1.0f, GameConstants::AnimTime_300_ms);
    }
    if (auto ui = Manager::UIManager::instance()) ui->UnBlockInput(editHold_);
}

// --- blocking, notices, the avatar ---

void ProfileScreenManager::BlockProfileScreen() {
    blocked_ = true;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->interactable = false;
}

void ProfileScreenManager::UnBlockProfileScreen() {
    blocked_ = false;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->interactable = true;
}

void ProfileScreenManager::OpenTournamentFromCard() {
    // Blocked before the task starts, so a second tap on the card can't ask for the screen twice.
    BlockProfileScreen();
    Engine::Tasks::Forget(OpenTournamentBody());
}

Engine::Task<void> ProfileScreenManager::OpenTournamentBody() {
    // The profile may be destroyed while the tournament is opening, so after the wait it is
    // reached only through this Ref.
    Engine::Ref<ProfileScreenManager> self(this);
    bool opened = false;
    // With no hook set, the result stays false and the profile is unblocked right away.
    if (const auto& open = Services().openTournamentScreen) {
        Engine::Task<bool> opening = open();
        opened = co_await opening;
    }
    // A screen that never opened will not unblock the profile as it closes.
    if (!opened && self) self->UnBlockProfileScreen();
}

// Shows a short message that fades in and out. A new message cuts off the one on show and starts
// from the beginning.
void ProfileScreenManager::ShowNotice(const std::string& text) {
    Engine::Text* notice = comingSoonText.Get();
    if (!notice) return;
    // The old sequence would go on driving the same text and plate. Killing it can leave them
    // anywhere, so colour and position are reset below.
    notice_.Kill();
    auto* rect = static_cast<Engine::RectTransform*>(notice->transform());
    notice->SetText(text);
    notice->color = {1, 1, 1, 0};
    rect->SetAnchoredPosition({0, 0});
    notice_ = Engine::Sequence::Create();
    notice_.Append(Engine::TweenAnchorPosY(rect, rect->SizeDelta().y, 0.5f).SetEase(Engine::Ease::OutExpo));
    // Two yoyo loops of half a second fade the text in and out again, so the notice is over after
    // one second.
    notice_.Join(Engine::TweenFade(notice, 1, 0.5f).SetLoops(2, Engine::LoopType::Yoyo).SetEase(Engine::Ease::OutExpo));
    // The plate rises and fades with the text, under it.
    Engine::RectTransform* plateRect = noticePlate.Get() ? static_cast<Engine::RectTransform*>(noticePlate->transform()) : nullptr;
    if (plateRect) {
        noticePlate->color.a = 0;
        plateRect->SetAnchoredPosition({0, 0});
        // The plate takes the text's distance, not its own, so the two stay lined up although the
        // plate is taller.
        notice_.Join(Engine::TweenAnchorPosY(plateRect, rect->SizeDelta().y, 0.5f).SetEase(Engine::Ease::OutExpo));
        notice_.Join(
            Engine::TweenFade(noticePlate.Get(), kNoticePlateAlpha, 0.5f).SetLoops(2, Engine::LoopType::Yoyo).SetEase(Engine::Ease::OutExpo));
    }
    // The plate may be missing from the start and both may be gone by the end, so each is checked
    // when the sequence completes.
    Engine::Ref<Engine::RectTransform> ref(rect);
    Engine::Ref<Engine::RectTransform> plateRef(plateRect);
    notice_.OnComplete([ref, plateRef] {
        for (Engine::RectTransform* r : {ref.Get(), plateRef.Get()})
            if (r) r->SetAnchoredPosition({0, 0});
    });
    // Ties the sequence to the profile's lifetime, since it works on the profile's own objects.
    notice_.SetLink(this);
}

void ProfileScreenManager::SelectAvatarInEditScreen(ProfileEditAvatarButtonController* button) {
    if (ProfileEditScreenController* edit = profileEditScreenController.Get()) edit->SetSelectedAvatar(button);
}

// The picture swells and tilts for 0.1 seconds, changes its sprite at the peak and settles back in
// another 0.1.
void ProfileScreenManager::AnimateAvatarChanged(ProfileEditAvatarButtonController* button) {
    Engine::Image* image = AvatarImage.Get();
    if (!image || !button) return;
    // The previous change is brought to its end, not just stopped, so quick choices don't start
    // from a half-tilted picture.
    avatarChange_.Complete();
    Engine::Transform* picture = image->transform();
    // Copied out, so the callback doesn't need the button to exist any more when it runs.
    const std::string sprite = button->avatarSprite.Sprite;
    Engine::Ref<Engine::Image> ref(image);
    avatarChange_ = Engine::Sequence::Create();
    avatarChange_.Append(Engine::TweenScale(picture, 1.15f, 0.1f).SetEase(Engine::Ease::InSine));
    avatarChange_.Join(Engine::TweenLocalRotate(picture, -15, 0.1f).SetEase(Engine::Ease::InSine));
    avatarChange_.AppendCallback([ref, sprite] {
        if (Engine::Image* i = ref.Get()) i->sprite = sprite;
    });
    avatarChange_.Append(Engine::TweenScale(picture, 1.0f, 0.1f).SetEase(Engine::Ease::OutSine));
    avatarChange_.Join(Engine::TweenLocalRotate(picture, 0, 0.1f).SetEase(Engine::Ease::OutSine));
    avatarChange_.SetLink(this);
}

// Hides the profile for a while without closing it: the state and the back stack stay as they are,
// and ShowScreen brings it back.
void ProfileScreenManager::HideScreen() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Engine::Ref<ProfileScreenManager> self(this);
    (void)Engine::TweenFade(group, 0, GameConstants::AnimTime_250_ms).OnComplete([self] {
        if (ProfileScreenManager* p = self.Get())
            if (Engine::CanvasGroup* g = p->canvasGroup.Get()) g->gameObject()->SetActive(false);
    });
}

void ProfileScreenManager::ShowScreen() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // The object must be active before the fade can be seen. InitMenu isn't run, so the profile
    // returns as it was left.
    group->gameObject()->SetActive(true);
    (void)Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
}
