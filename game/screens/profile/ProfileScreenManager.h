#pragma once
// The profile screen, opened from the home screen's profile button: the player's avatar and
// name with two edit buttons, and four cards that lead into the trip tab (the level menu), the
// artwork tab (the collected daily-puzzle artworks), the tournament and the leaderboard. In a
// tab the main content gives way to the tab bar and the avatar moves up small; the edit
// buttons slide in the edit screen (or, for a player who still has the generated name, the
// name popup). It owns the avatar catalogue for the whole game, and screens opened over it
// block it and unblock it when they close.
//
// States: closed, main (back key: CloseScreen under ProfileMenu), tab (the back key returns
// to main), edit (the back key returns to main), and blocked over any of them.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/data/AvatarSO.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/screens/profile/ProfileEditHost.h"

#include <functional>
#include <string>

namespace ProfileMenu {
class ArtworkMenuTabController;
class LevelMenuArtworkButtonController;
class LevelMenuLeaderboardButtonController;
class LevelMenuTournamentButtonController;
class LevelMenuTripButtonController;
class TabButtonController;
class TabButtonManager;
}  // namespace ProfileMenu

class ProfileEditAvatarButtonController;
class ProfileEditScreenController;

class ProfileScreenManager : public SingletonBehaviour<ProfileScreenManager>, public ProfileEditHost {
public:
    enum class State { Closed, Main, Tab, Edit };

    static constexpr const char* kSetBackButtonLog = "{0} setting back button";
    static constexpr const char* kAvatarErrorLog = "The profile avatar cannot be shown: {0}";
    static constexpr const char* kDefaultNameKey = "default_display_name_prefix";
    static constexpr const char* kReachLevelKey = "daily_puzzle_reach_tutorial";
    static constexpr const char* kCannotConnectKey = "error_message_cannot_connect_server";
    static constexpr float kNoticePlateAlpha = 0.92f;
    static constexpr const char* kTitleKey = "profile_title";
    static constexpr float kOpenFadeSeconds = 0.5f;
    static constexpr float kCloseFadeSeconds = 0.2f;
    static constexpr float kTabAvatarScale = 0.23f;
    // In the edit screen the picture sits this far below the top of the screen, smaller.
    static constexpr float kEditAvatarFromTop = 315;
    static constexpr float kEditAvatarScale = 0.55f;

    // What the profile reaches of the other screens and the ads; an unset hook is skipped.
    struct Hooks {
        std::function<void()> hideBanner;  // MyAdManager.HideBanner
        // Opens the running season's tournament screen; false when it could not open.
        std::function<Engine::Task<bool>()> openTournamentScreen;
        // LeaderboardScreenController.OpenScreen; false when there is no leaderboard screen.
        std::function<bool()> openLeaderboardScreen;
    };
    static Hooks& Services();

    // The avatar catalogue every screen reads.
    static const AvatarSO& Avatars() { return AvatarSO::Catalogue(); }

    int canvasSortingOrder = 0;
    Engine::Vector2 profileImageFirstPosition{0, 354};

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::CanvasGroup> MainTab;
    // The main state's backdrop: it gives way in a tab, where the tab's content has its own
    // (the trip tab's level menu lies under the profile).
    Engine::Ref<Engine::CanvasGroup> backdropGroup;
    Engine::Ref<Engine::CanvasGroup> NameArea;
    Engine::Ref<Engine::CanvasGroup> TabButtons;
    Engine::Ref<Engine::Transform> TabContent;
    Engine::Ref<ProfileMenu::TabButtonManager> tabButtonManager;
    Engine::Ref<Engine::Text> userDisplayName;
    Engine::Ref<Engine::Button> backButton;
    Engine::Ref<ProfileMenu::LevelMenuTripButtonController> levelMenuTripButtonController;
    Engine::Ref<ProfileMenu::LevelMenuArtworkButtonController> levelMenuArtworkButtonController;
    Engine::Ref<ProfileMenu::LevelMenuTournamentButtonController> levelMenuTournamentButtonController;
    Engine::Ref<ProfileMenu::LevelMenuLeaderboardButtonController> levelMenuLeaderboardButtonController;
    Engine::Ref<ProfileMenu::ArtworkMenuTabController> artworkMenuTabController;
    Engine::Ref<Engine::Button> profileEditNameButton;
    Engine::Ref<Engine::Button> profileEditProfileImageButton;
    Engine::Ref<Engine::Text> comingSoonText;
    // The plate behind the notice, which fades with it so that it reads over the name.
    Engine::Ref<Engine::Image> noticePlate;
    // The avatar picture itself: a tap on it is a tap on the avatar's edit button.
    Engine::Ref<Engine::Button> avatarButton;
    Engine::Ref<ProfileEditScreenController> profileEditScreenController;
    Engine::Ref<Engine::Image> AvatarImage;
    Engine::Ref<Engine::RectTransform> ProfileImageContainer;
    Engine::Ref<Engine::RectTransform> ProfileMovingPosition;

    void OpenScreen();
    void CloseScreen();
    void CloseScreenForDailyPuzzle();
    void SetCloseButton(bool forMainMenu);
    void OnOpenTabContent();
    void OnCloseTabContent();
    void BackToMainProfileScreen();
    void OnClickProfileEditButton();
    void BackToMainProfileScreenFromProfileEditScreen() override;
    void BlockProfileScreen();
    void UnBlockProfileScreen();
    void AnimateAvatarChanged(ProfileEditAvatarButtonController* button) override;
    void SelectAvatarInEditScreen(ProfileEditAvatarButtonController* button) override;
    void HideScreen();
    void ShowScreen();
    void InitMenu();
    void InitUserDisplayName();
    void InitUserUserAvatar();
    void ProfileDataChanged();
    // The tournament card's tap: the season's screen over the profile, which is blocked until
    // that screen closes (or at once unblocked when it could not open).
    void OpenTournamentFromCard();
    // Shows a one-line notice over the edit buttons.
    void ShowNotice(const std::string& text);

    State CurrentState() const { return state_; }
    bool IsBlocked() const { return blocked_; }
    bool IsOpen() const { return state_ != State::Closed; }
    // The tab bar's buttons: the trip tab and the daily (artwork) tab.
    Engine::Ref<ProfileMenu::TabButtonController> tripTabButton;
    Engine::Ref<ProfileMenu::TabButtonController> artworkTabButton;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine OpenRoutine();
    Engine::Routine CloseRoutine();
    Engine::Routine BackToMainRoutine();
    Engine::Routine EnterEditRoutine();
    Engine::Routine LeaveEditRoutine();
    Engine::Task<void> OpenTournamentBody();
    void SetEditButtons(bool enabled);
    void SetGroup(Engine::CanvasGroup* group, float alpha, bool interactable);

    State state_ = State::Closed;
    bool blocked_ = false;
    Manager::InputHold openHold_{"profile screen"};
    Manager::InputHold editHold_{"profile edit"};
    Engine::Sequence avatarChange_;
    Engine::Sequence notice_;
    Engine::EventToken profileChanged_;
};

// Makes the profile screen's canvas (hidden), its tabs and edit screen, and the manager on
// `object`.
void AddProfileScreenManager(Engine::GameObject* object);
