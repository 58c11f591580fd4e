#pragma once
// The profile edit screen's three collapsible avatar groups: the default avatars, the avatars
// won in the avatar event and the club avatars. A group shows every avatar button while expanded
// and a one-line preview while collapsed; its header button toggles it with one animation, and a
// tap during the toggle does nothing.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/data/AvatarSO.h"

#include <string>
#include <vector>

class ProfileEditAvatarButtonController;

class AvatarGroupController : public Engine::Behaviour {
public:
    static constexpr float kGroupWidth = 1076;
    static constexpr float kButtonHeightExpanded = 100;
    static constexpr float kButtonHeightCollapsed = 325;
    static constexpr float kAvatarSize = 170;
    static constexpr float kRowHeight = 200;
    static constexpr int kPerRow = 5;
    static constexpr float kHeaderHeight = 110;

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> gridImage;
    Engine::Ref<Engine::CanvasGroup> expandTransform;
    Engine::Ref<Engine::CanvasGroup> collapseTransform;
    Engine::Ref<Engine::Transform> avatarContainer;
    Engine::Ref<Engine::GridLayoutGroup> horizontalLayoutGroup;
    bool expanded = true;
    float collapsedHeight = 325;
    float expandedHeight = 890;
    float horizontalLayoutGroupSpaceStart = -30;
    float horizontalLayoutGroupSpaceEnd = 20;
    // The collapsed panel's preview pictures; a picture's slot is its grandparent object.
    std::vector<Engine::Ref<Engine::Image>> collapsedAvatars;

    // Makes one button per avatar of the group (catalogue order), each choosing its avatar in
    // the profile's edit screen, and sets the first appearance.
    virtual std::vector<Engine::Ref<ProfileEditAvatarButtonController>> Init();
    void InitFirstApperance(bool expandedAtStart);
    void OnClickButton();
    bool IsToggling() const { return toggling_; }
    float Height() const;

protected:
    void Awake() override;
    // The avatars the group lists.
    virtual std::vector<AvatarSprite> Avatars() const;
    virtual bool StartsExpanded(size_t /*avatarCount*/) const { return true; }
    // Hooks of the collected group: the panels' layout and the preview.
    virtual void OnStateShown(bool /*expandedNow*/) {}
    std::vector<Engine::Ref<ProfileEditAvatarButtonController>> MakeButtons(const std::vector<AvatarSprite>& avatars);
    void SetSpacing(float spacing);
    virtual void ShowPreview(const std::vector<AvatarSprite>& avatars);

    Engine::Ref<Engine::RectTransform> rect_;
    Engine::Ref<Engine::RectTransform> buttonRect_;
    Engine::Sequence toggle_;
    Engine::Tween spacingTween_;
    bool toggling_ = false;
};

class CollectedAvatarGroupController : public AvatarGroupController {
public:
    static constexpr const char* kCollectedLog = "Collected Avatars";
    static constexpr const char* kNoCollectedAvatarKey = "profile_no_collected_avatar";

    Engine::Ref<Engine::Text> collapsedNoAvatarText;

    std::vector<Engine::Ref<ProfileEditAvatarButtonController>> Init() override;
    void InitFirstAppearance(bool expandedAtStart) { InitFirstApperance(expandedAtStart); }

protected:
    std::vector<AvatarSprite> Avatars() const override;
    bool StartsExpanded(size_t avatarCount) const override { return avatarCount > 0; }
    void OnStateShown(bool expandedNow) override;

    void ShowPreview(const std::vector<AvatarSprite>& avatars) override;

private:
    size_t count_ = 0;
};

class VIPClubAvatarGroupController : public AvatarGroupController {
public:
    void InitFirstAppearance(bool expandedAtStart) { InitFirstApperance(expandedAtStart); }

protected:
    std::vector<AvatarSprite> Avatars() const override;
};

// The collected avatars a player may choose: the avatar event's list, with the player's
// current avatar recorded as collected when it is a collected or club avatar missing from it
// (logged with `log` and the list). Shared by the name popup and the collected group.
std::vector<AvatarSprite> PlayerCollectedAvatars(const char* log);

// Makes a group under `parent` with its header titled by `titleKey`; `T` is the group's kind.
template <typename T>
T* CreateAvatarGroup(Engine::GameObject* parent, const char* name, const char* titleKey);
