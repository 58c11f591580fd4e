/*
 * Builds the subscription tile entirely in code and keeps its button caption in step with the
 * subscription status. AddTo assembles an inactive object tree, attaches the component and fills
 * in its references; Enable later activates the tile, and Awake then connects the button to
 * OpenPopup. From that point Update polls the controller and swaps the two captions. A per-world
 * reference, set by AddTo and again by Awake, lets Current find the tile even while it is still
 * hidden.
 */
#include "game/shop/vip/VIPSubscriptionShopBundle.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/time/NtpDateTime.h"
#include "game/rewards/common/RewardArt.h"
#include "game/shop/vip/VIPSubscriptionController.h"

#include <fmt/format.h>

namespace VIPSubscription {
namespace {

using Engine::GameObject;
using Rewards::Art::MakeLabel;
using Rewards::Art::MakeUi;

constexpr Engine::Color kTileColor{0.90f, 0.88f, 1.0f, 1.0f};
constexpr Engine::Color kButtonColor{0.36f, 0.33f, 0.62f, 1.0f};

Engine::WorldLocal<Engine::Ref<VIPSubscriptionShopBundle>> s_current;

// The size is a bounding box: with the aspect ratio preserved, the sprite may fill only part of
// it. Pictures are decoration and take no part in raycasts.
void Picture(GameObject* parent, const char* sprite, Engine::Vector2 size, Engine::Vector2 at) {
    auto* image = MakeUi("Picture", parent, size, at)->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
}

}  // namespace

VIPSubscriptionShopBundle* VIPSubscriptionShopBundle::Current() { return s_current->Get(); }

void VIPSubscriptionShopBundle::Awake() {
    *s_current = Engine::Ref<VIPSubscriptionShopBundle>(this);
    // AddTo assigns _button while the tile is still inactive, so it is in place by the time this
    // runs. Without a button the tile still works, only nothing opens the popup.
    if (Engine::Button* button = _button.Get())
        button->onClick.AddListener(Engine::Action::Bind(this, &VIPSubscriptionShopBundle::OpenPopup));
}

void VIPSubscriptionShopBundle::OnDestroy() {
    // The slot is emptied only if it still refers to this tile. When a newer tile has registered
    // in the meantime, destroying the older one must not remove that registration.
    if (s_current->Get() == this) *s_current = {};
}

void VIPSubscriptionShopBundle::Update() {
    // Polling against the current game time lets the caption change when a subscription starts or
    // ends, without any notification. Every status other than Active counts as not subscribed.
    const bool active = VIPSubscriptionController::Status(NtpDateTime::GameUtcNow()) == Platform::Store::SubscriptionStatus::Active;
    // SetActive is called only when the state has to change. For example, when active turns true
    // while the join label is shown, true == true hides it, and the next line shows the other
    // label; on later frames neither condition holds.
    if (GameObject* join = joinLabel.Get(); join && join->ActiveSelf() == active) join->SetActive(!active);
    if (GameObject* label = activeLabel.Get(); label && label->ActiveSelf() != active) label->SetActive(active);
}

void VIPSubscriptionShopBundle::Enable() {
    showing = true;
    gameObject()->SetActive(true);
    if (GameObject* line = separator.Get()) line->SetActive(true);
}

void VIPSubscriptionShopBundle::OpenPopup() {
    // The popup task is not awaited, so this returns without waiting for the popup. With no popup
    // manager the click does nothing.
    if (PopupScreenManager* popups = PopupScreenManager::instance().Get())
        Engine::Tasks::Forget(popups->OpenPopup(Manager::MenuType::VIPSubscriptionPopUp));
}

VIPSubscriptionShopBundle* VIPSubscriptionShopBundle::AddTo(GameObject* section) {
    // Made inactive, so that it wakes (and binds its button) when the gate first shows it.
    GameObject* tile = GameObject::CreateWith<Engine::RectTransform>("VIPSubscriptionShopBundle", section, false);
    // The cast holds because the object was created with a RectTransform as its transform.
    static_cast<Engine::RectTransform*>(tile->transform())->SetSizeDelta({470, 330});
    auto* back = tile->AddComponent<Engine::Image>();
    back->sprite = Rewards::Art::kPanelSprite;
    back->color = kTileColor;
    back->raycastTarget = false;
    Picture(tile, "Vip/badge.svg", {120, 110}, {-150, 95});
    LocalizedText::Bind(MakeLabel(tile, {280, 64}, {60, 118}, 44, Rewards::Art::kTextOnLight), "vipsubscription_title");
    Picture(tile, "Gifts/Coin.svg", {70, 70}, {20, 50});
    Picture(tile, "Gifts/Parachute.svg", {70, 70}, {150, 50});
    // Both amounts are the controller's defaults, written once while building; Update does not
    // refresh them.
    const std::string count = fmt::format("x{}", VIPSubscriptionController::kDefaultCoinCount);
    MakeLabel(tile, {120, 40}, {20, 0}, 32, Rewards::Art::kTextOnLight)->SetText(count);
    MakeLabel(tile, {120, 40}, {150, 0}, 32, Rewards::Art::kTextOnLight)
        ->SetText(fmt::format("x{}", VIPSubscriptionController::kDefaultParachuteCount));
    Engine::Text* daily = MakeLabel(tile, {180, 40}, {-150, 10}, 28, Rewards::Art::kTextOnLight);
    // A long translation shrinks from size 28 down to 18 at the least to fit its box.
    daily->autoSize = true;
    daily->fontSizeMax = 28;
    daily->fontSizeMin = 18;
    LocalizedText::Bind(daily, "vipsubscription_daily");

    GameObject* buttonObject = MakeUi("Button", tile, {320, 96}, {0, -112});
    auto* buttonImage = buttonObject->AddComponent<Engine::Image>();
    buttonImage->sprite = Rewards::Art::kPillSprite;
    buttonImage->color = kButtonColor;
    auto* button = buttonObject->AddComponent<Engine::Button>();
    Engine::Text* join = MakeLabel(buttonObject, {300, 80}, {0, 3}, 44);
    LocalizedText::Bind(join, kJoinKey);
    // Both captions occupy the same place on the button, so just one may be visible. This one
    // starts hidden, and Update corrects the pair once the tile is running.
    Engine::Text* active = MakeLabel(buttonObject, {300, 80}, {0, 3}, 40);
    LocalizedText::Bind(active, kActiveKey);
    active->gameObject()->SetActive(false);

    // The tile is inactive, so Awake has not run yet. That is why the reference is registered by
    // hand here, and why the fields below can still be filled in before Awake reads them.
    auto* bundle = tile->AddComponent<VIPSubscriptionShopBundle>();
    *s_current = Engine::Ref<VIPSubscriptionShopBundle>(bundle);
    bundle->_button = button;
    bundle->joinLabel = Engine::Ref<GameObject>(join->gameObject());
    bundle->activeLabel = Engine::Ref<GameObject>(active->gameObject());
    return bundle;
}

}  // namespace VIPSubscription
