/*
 * Turns a list of avatars into tappable buttons and keeps each one's ring in step with its
 * selected flag. FillWithAvatarButtons empties a container, makes every button through
 * CreateAvatarButton and wires it with Init. A tap only reports the button to the caller's
 * function: the ring changes when MakeMeSelected or MakeMeDeselected is called on it. Neither of
 * them touches another button, so whoever handles the tap must keep the choice single.
 */
#include "game/screens/profile/ProfileEditAvatarButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/screens/profile/ProfileArt.h"

void ProfileEditAvatarButtonController::Init(const AvatarSprite& avatar, Engine::Action onClick) {
    avatarSprite = avatar;
    if (Engine::Image* image = activateImage.Get()) image->sprite = avatar.Sprite;
    MakeMeDeselected();
    if (Engine::Button* b = button.Get()) {
        // Clearing first lets Init run again on the same button without one tap firing twice.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(std::move(onClick));
    }
}

void ProfileEditAvatarButtonController::MakeMeSelected() {
    selected = true;
    if (Engine::Image* ring = activateCircle.Get()) ring->gameObject()->SetActive(true);
}

void ProfileEditAvatarButtonController::MakeMeDeselected() {
    selected = false;
    if (Engine::Image* ring = activateCircle.Get()) ring->gameObject()->SetActive(false);
}

void TakeTapsOnlyInside(const Engine::RectTransform* viewport, const std::vector<Engine::Ref<ProfileEditAvatarButtonController>>& buttons) {
    if (!viewport) return;
    const auto area = viewport->GetWorldCorners();
    for (const auto& ref : buttons) {
        ProfileEditAvatarButtonController* b = ref.Get();
        Engine::Button* button = b ? b->button.Get() : nullptr;
        if (!button) continue;
        const auto c = static_cast<const Engine::RectTransform*>(b->transform())->GetWorldCorners();
        // The middle comes from two opposite corners. With a viewport from y 200 to 1400, a button
        // from 80 to 280 has its middle at 180 and stops taking taps, though its upper part still
        // shows. A middle exactly on the border counts as inside.
        const float x = (c[0].x + c[2].x) / 2, y = (c[0].y + c[2].y) / 2;
        const bool inside = x >= area[0].x && x <= area[2].x && y >= area[0].y && y <= area[2].y;
        if (button->Interactable() != inside) button->SetInteractable(inside);
    }
}

ProfileEditAvatarButtonController* CreateAvatarButton(Engine::GameObject* parent, float size) {
    using namespace ProfileArt;
    Engine::RectTransform* rect = MakeBox("AvatarButton", parent, {0.5f, 0.5f}, {0, 0}, {size, size});
    Engine::GameObject* object = rect->gameObject();
    object->SetActive(false);
    // Made before the picture, so the picture is drawn over it.
    Engine::RectTransform* ring = MakeRect("Ring", object, {0, 0}, {1, 1}, {-10, -10}, {10, 10});
    Engine::Image* ringImage = AddImage(ring, Art::Ring, Palette::Ring);
    Engine::RectTransform* picture = MakeRect("Avatar", object, {0, 0}, {1, 1});
    Engine::Image* image = AddImage(picture, Art::DefaultAvatar);
    image->preserveAspect = true;
    auto* button = object->AddComponent<Engine::Button>();
    // No tint: a button scrolled out of sight stops taking taps without changing its look.
    button->transition = Engine::Selectable::Transition::None;
    auto* controller = object->AddComponent<ProfileEditAvatarButtonController>();
    controller->activateImage = image;
    controller->activateCircle = ringImage;
    controller->button = button;
    ring->gameObject()->SetActive(false);
    return controller;
}

std::vector<Engine::Ref<ProfileEditAvatarButtonController>> FillWithAvatarButtons(
    Engine::Transform* container, const std::vector<AvatarSprite>& avatars, float size, std::string_view operation,
    std::function<void(ProfileEditAvatarButtonController*)> chosen) {
    std::vector<Engine::Ref<ProfileEditAvatarButtonController>> out;
    if (!container) return out;
    // The loop ends because SetParent(nullptr) lowers ChildCount at once; with Destroy alone the
    // child would still be counted and the loop would go on.
    while (container->ChildCount() > 0) {
        Engine::GameObject* old = container->GetChild(container->ChildCount() - 1)->gameObject();
        old->transform()->SetParent(nullptr, false);
        old->SetActive(false);
        Engine::GameObject::Destroy(old);
    }
    for (const AvatarSprite& avatar : avatars) {
        ProfileEditAvatarButtonController* b = CreateAvatarButton(container->gameObject(), size);
        b->gameObject()->SetActive(true);
        // The action holds this reference and not the bare pointer, so a tap that comes after the
        // button is destroyed finds null and does nothing.
        Engine::Ref<ProfileEditAvatarButtonController> ref(b);
        b->Init(avatar, Engine::Action::Named(b, operation, [ref, chosen] {
            if (ProfileEditAvatarButtonController* button = ref.Get()) chosen(button);
        }));
        out.push_back(ref);
    }
    return out;
}
