#pragma once
// The profile edit screen inside the profile screen: the name field and the three avatar groups
// (default, collected, club). Tapping an avatar rings it and turns the profile's picture to it;
// saving sends a changed name or avatar through the profile saver and returns to the profile,
// and a save that did not reach the server tells the player and keeps the screen open.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

class AvatarGroupController;
class CollectedAvatarGroupController;
class ProfileEditAvatarButtonController;
class VIPClubAvatarGroupController;

class ProfileEditScreenController : public Engine::Behaviour {
public:
    static constexpr const char* kPlaceholderKey = "display_name_placeholder";
    static constexpr const char* kDefaultNameKey = "default_display_name_prefix";
    static constexpr const char* kShortNameKey = "error_message_cannot_be_short";
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kClubLockedAlpha = 0.4f;
    static constexpr float kGroupGap = 24;

    Engine::Ref<AvatarGroupController> defaultAvatarGroup;
    Engine::Ref<CollectedAvatarGroupController> collectedAvatarGroupController;
    Engine::Ref<VIPClubAvatarGroupController> vipClubAvatarGroupController;
    Engine::Ref<Engine::Button> saveButton;
    Engine::Ref<Engine::Button> cancelButton;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    std::vector<Engine::Ref<ProfileEditAvatarButtonController>> avatarButtonControllers;
    Engine::Ref<ProfileEditAvatarButtonController> selectedAvatar;
    Engine::Ref<Engine::InputField> displayNameInputField;
    Engine::Ref<Engine::Text> warningText;
    // The scroll list's content that holds the groups, stacked top down.
    Engine::Ref<Engine::RectTransform> groupsContent;

    void Init();
    void Open();
    void Hide();
    void CloseInstant();
    void Activate();
    void SetSelectedAvatar(ProfileEditAvatarButtonController* button);
    // Chooses again the player's current avatar (the saved one).
    void SetSelectedAvatar();
    Engine::Task<void> OnClickSaveButton();
    void OnValueChangedInputField(std::string value);
    bool DisplayNameChanged() const;
    bool UserAvatarChanged() const;
    bool IsSaving() const { return saving_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    static Engine::Task<void> SaveBody(Engine::Ref<ProfileEditScreenController> self);
    Engine::Routine MoveCaretToEnd();
    void ShowWarning(const std::string& text);
    bool saving_ = false;
};

// Makes the edit screen (hidden) under `parent`, which spans the profile's content area.
ProfileEditScreenController* CreateProfileEditScreen(Engine::GameObject* parent);
