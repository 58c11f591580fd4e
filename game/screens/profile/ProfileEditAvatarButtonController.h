#pragma once
// One avatar to choose: its picture, the ring shown while it is the current choice, and the
// tap that chooses it. Made from the avatar button template by the name popup and by the three
// groups of the profile edit screen.

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/core/data/AvatarSO.h"

#include <functional>
#include <string_view>
#include <vector>

class ProfileEditAvatarButtonController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> activateImage;
    Engine::Ref<Engine::Image> activateCircle;
    Engine::Ref<Engine::Button> button;
    bool selected = false;
    AvatarSprite avatarSprite;

    // Shows the avatar, unringed, and makes `onClick` the button's only click action.
    void Init(const AvatarSprite& avatar, Engine::Action onClick);
    void MakeMeSelected();
    void MakeMeDeselected();
};

// Lets only the buttons whose middle lies inside `viewport` take taps: the ones a scroll list has
// moved out of sight stay out of the way of what is drawn there.
void TakeTapsOnlyInside(const Engine::RectTransform* viewport, const std::vector<Engine::Ref<ProfileEditAvatarButtonController>>& buttons);

// Makes an avatar button (picture, ring) of `size` canvas units under `parent`, inactive.
ProfileEditAvatarButtonController* CreateAvatarButton(Engine::GameObject* parent, float size);

// Replaces the buttons under `container` with one active button of `size` for each avatar, in
// order; a tap on one calls `chosen` with it (the action named `operation`). The old buttons
// leave the container at once, as their destruction waits for the frame's end.
std::vector<Engine::Ref<ProfileEditAvatarButtonController>> FillWithAvatarButtons(
    Engine::Transform* container, const std::vector<AvatarSprite>& avatars, float size, std::string_view operation,
    std::function<void(ProfileEditAvatarButtonController*)> chosen);
