#pragma once
// The name popup: the display name and the avatar under which the player appears in
// leaderboards and tournaments, in two steps (the name, then the avatar). A player who still
// has the generated name must go through both (no close buttons, the back key held); one who
// chose a name before starts on the avatar step and may close it. Saving goes through the
// profile saver (length rule, profanity check, the game server); a save that did not reach the
// server tells the player and keeps the popup open.

#include "engine/async/Task.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/data/AvatarSO.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <functional>
#include <string>
#include <vector>

class ProfileEditAvatarButtonController;

class NamePopUpScreenManager : public SingletonBehaviour<NamePopUpScreenManager> {
public:
    enum class EditState { Name = 0, Avatar = 1 };

    static constexpr const char* kClosingLog = "Closing screen";
    static constexpr const char* kCollectedLog = "Collected Avatars:";
    static constexpr const char* kPlaceholderKey = "display_name_placeholder";
    static constexpr const char* kEnterNameKey = "profile_popup_tutorial_enter_name";
    static constexpr const char* kChooseAvatarKey = "profile_popup_tutorial_avatar";
    static constexpr const char* kGreetingKey = "profile_popup_tutorial_avatar_with_greeting";
    static constexpr const char* kShortNameKey = "error_message_cannot_be_short";
    static constexpr const char* kConfirmKey = "profile_confirm";
    static constexpr int heightOfInitAvatarPanel = 380;
    static constexpr int heightOfAvatarPanelPerRow = 200;
    static constexpr float kNameAreaHeight = 620;

    // What the popup reaches of the other screens and features; an unset hook is skipped.
    struct Hooks {
        // After a saved change with the leaderboard on top: reopen it so that it reloads
        // (LeaderboardScreenController: CloseScreen off the back stack, then OpenScreen).
        std::function<void()> reopenLeaderboard;
    };
    static Hooks& Services();

    EditState editState = EditState::Name;
    bool hasDefaultName = false;
    std::vector<AvatarSprite> avatars;
    std::vector<Engine::Ref<ProfileEditAvatarButtonController>> avatarButtonControllers;
    Engine::Ref<ProfileEditAvatarButtonController> selectedAvatar;
    float heightOfAvatarPanel = 0;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::RectTransform> panel;
    Engine::Ref<Engine::Button> confirmButton;
    Engine::Ref<Engine::Text> confirmButtonText;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> outerCloseButton;
    Engine::Ref<Engine::InputField> inputField;
    Engine::Ref<Engine::Text> warningText;
    Engine::Ref<Engine::Text> enterYourNameText;
    Engine::Ref<Engine::Image> nameAreaImage;
    Engine::Ref<Engine::Button> editNameButton;
    Engine::Ref<Engine::CanvasGroup> avatarPanelCanvasGroup;
    Engine::Ref<Engine::RectTransform> avatarPanelRect;
    Engine::Ref<Engine::Text> chooseYourAvatarText;
    Engine::Ref<Engine::Transform> avatarContainer;
    Engine::Ref<Engine::RectTransform> avatarContent;

    void OpenScreen();
    void CloseScreen();
    Engine::Task<void> SaveAndClose();
    void AnimateToSelectAvatar();
    void AnimateBackToEditName1();
    void AnimateBackToEditName2();
    void SetSelectedAvatar(ProfileEditAvatarButtonController* button);
    void OnValueChangedInputField(std::string value);

    bool IsOpen() const { return open_; }
    bool IsSaving() const { return saving_; }
    // The panel height for a count of offered avatars: five a row, at most two rows beyond the
    // first counted.
    static float AvatarPanelHeight(size_t offeredAvatars);
    // The avatars offered: the catalogue's defaults, then the player's collected avatars.
    static std::vector<AvatarSprite> OfferedAvatars();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    static Engine::Task<void> SaveBody(Engine::Ref<NamePopUpScreenManager> self);
    Engine::Routine CloseRoutine();
    void InitMenu();
    void ChangeConfirmButtonState();
    void InitAndAddAvatarButtons();
    void ActivateInputField();
    void SetConfirmAction(bool save);
    void ShowWarning(const std::string& text);
    void KillHighlight();

    bool open_ = false;
    bool saving_ = false;
    bool blockedProfile_ = false;
    int canvasSortingOrder_ = 0;
    float avatarPanelHeightNow_ = 0;
    Manager::InputHold backHold_{"name popup"};
    Engine::Sequence steps_;
    Engine::Sequence opening_;
};

// Makes the popup's canvas (hidden) and the manager on `object`.
void AddNamePopUpScreenManager(Engine::GameObject* object);
