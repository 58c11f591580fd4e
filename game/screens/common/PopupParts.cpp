/*
 * Builds the shared pieces of a popup's object tree and returns raw pointers to those the popup
 * drives later. A builder passes MakeRoot's result to MakeCard, fills the card with the Add
 * functions and ends with AddPopup, which calls Wire. The time and the captions start empty, for
 * the popup to write at run time.
 */
#include "game/screens/common/PopupParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/SoundManager.h"
#include "game/screens/home/HomeArt.h"

namespace Popups {

using Engine::GameObject;

GameObject* MakeRoot(Manager::MenuType type, GameObject* parent) {
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>(Manager::MenuTypeName(type), parent, false);
    // Anchors at opposite corners of the parent with no size difference make the root exactly as
    // large as its parent, whatever the screen's size.
    Home::RectOf(root)->SetAnchors({0, 0}, {1, 1});
    Home::RectOf(root)->SetSizeDelta({0, 0});
    root->AddComponent<Engine::Canvas>()->overrideSorting = true;
    root->AddComponent<Engine::CanvasGroup>();
    // The backdrop becomes the root's first child, ahead of the card, which MakeCard can add only
    // once the root exists.
    Home::Stretched("Backdrop", root, {0, 0}, {0, 0})->AddComponent<Engine::Image>()->color = Home::Palette::Dim;
    return root;
}

GameObject* MakeCard(GameObject* root, Engine::Vector2 size) {
    GameObject* card = Home::Anchored("InnerPanel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {0, 0});
    Home::FitInside(card);
    auto* image = card->AddComponent<Engine::Image>();
    image->sprite = Home::Art::Panel;
    image->color = Home::Palette::Panel;
    return card;
}

void AddTitle(GameObject* card, float width, float fontSize, const char* titleKey) {
    GameObject* title = Home::Anchored("Title", card, {0.5f, 1}, {0.5f, 1}, {width, 110}, {0, -80});
    LocalizedText::Bind(Home::AddLabel(title, "", fontSize, Home::Palette::TextOnLight), titleKey);
}

Clock AddClock(GameObject* card, float y) {
    GameObject* clock = Home::Anchored("Clock", card, {0.5f, 1}, {0.5f, 1}, {440, 80}, {0, y});
    auto* back = clock->AddComponent<Engine::Image>();
    back->sprite = Home::Art::Pill;
    back->color = Home::Palette::SecondaryButton;
    GameObject* watch = Home::Anchored("Watch", clock, {0, 0.5f}, {0, 0.5f}, {64, 64}, {46, 0});
    watch->AddComponent<Engine::Image>()->sprite = Home::Art::Watch;
    GameObject* hand = Home::Anchored("MinuteHand", watch, {0.5f, 0.5f}, {0.5f, 0.5f}, {8, 24}, {0, 6});
    hand->AddComponent<Engine::Image>()->color = Home::Palette::TextOnLight;
    // The insets keep the time clear of the watch: of the pill's 440 units, 90 go on the left and
    // 20 on the right, which leaves 330 for the text.
    Engine::Text* time = Home::AddLabel(Home::Stretched("Time", clock, {90, 0}, {-20, 0}), "", 40, Home::Palette::TextOnDark);
    return {hand->transform(), time};
}

CaptionedButton AddCaptionedButton(const char* name, GameObject* card, float y, float fontSize) {
    GameObject* object = Home::Anchored(name, card, {0.5f, 0}, {0.5f, 0}, {560, 140}, {0, y});
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = Home::Art::Pill;
    image->color = Home::Palette::PrimaryButton;
    auto* button = object->AddComponent<Engine::Button>();
    Engine::Text* caption = Home::AddLabel(Home::Stretched("Label", object, {16, 0}, {-16, 0}), "", fontSize, Home::Palette::TextOnDark);
    return {button, caption};
}

void Wire(PopupScreenBase& popup, Manager::MenuType type, GameObject* card, Engine::Button* closeButton) {
    popup.menuType = type;
    popup.innerPanel = Home::RectOf(card);
    popup.closeButton = closeButton;
    // Without a sound manager both clips keep the values the popup already had.
    if (SoundManager* sound = SoundManager::instance().Get()) {
        popup.popupOpen = sound->swipeClip;
        popup.popupClose = sound->swipeClip;
    }
}

void Register(Manager::MenuType type, Engine::ContentRegistry::Builder build) {
    // The name used as the key is the one MakeRoot gives the root, so both have to be passed the
    // same menu type.
    Engine::ContentRegistry::Register(Manager::MenuTypeName(type), std::move(build));
}

}  // namespace Popups
