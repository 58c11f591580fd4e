/*
 * Builds modal panels out of ordinary UI objects and keeps a per-world list of them, so that other
 * code can ask whether one is up. Creation stacks a canvas, a full-screen backdrop, a card and its
 * texts and buttons, using the two public helpers for the rects and labels. The list holds
 * references that do not keep a panel registered after its destruction: they read as null and are
 * skipped, then dropped when the next panel is created. Button lookup relies on the object names
 * given during creation.
 */
#include "platform/ui/PlaceholderPanel.h"

#include "engine/core/WorldLocal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <vector>

namespace Platform {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

constexpr Color kBackdrop{0.05f, 0.08f, 0.16f, 0.85f};
constexpr Color kCard = PlaceholderPanel::kCardColor;
constexpr Color kAction = PlaceholderPanel::kActionColor;
constexpr Color kActionText = PlaceholderPanel::kActionTextColor;

// The panels made in this world; a destroyed one reads as null.
std::vector<Engine::Ref<GameObject>>& Panels() {
    static Engine::WorldLocal<std::vector<Engine::Ref<GameObject>>> panels;
    return *panels;
}

}  // namespace

// Equal anchors give a rect of the given size placed relative to that anchor point; anchors spread
// from {0, 0} to {1, 1} with a zero size make it fill its parent.
GameObject* PlaceholderPanel::MakeRect(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                                       Vector2 size, Vector2 position) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(object->transform());
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

Engine::Text* PlaceholderPanel::MakeText(const std::string& name, GameObject* parent, Vector2 size, Vector2 position,
                                        const std::string& text, float fontSize, Color color, Engine::TextAlignment alignment) {
    GameObject* object = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    auto* label = object->AddComponent<Engine::Text>();
    label->richText = false;  // SDK texts are shown as they are
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    // Labels take no touches, so a press on a button's caption reaches the button's own image
    // behind it.
    label->raycastTarget = false;
    label->SetText(text);
    return label;
}

GameObject* PlaceholderPanel::Create(const std::string& name, const std::string& title, const std::string& body,
                                     std::vector<PlaceholderButton> buttons) {
    GameObject* root = GameObject::CreateWith<RectTransform>(name);
    GameObject::DontDestroyOnLoad(root);
    // Entries of destroyed panels are removed here, so the list does not grow with every panel
    // ever opened.
    std::erase_if(Panels(), [](const Engine::Ref<GameObject>& panel) { return !panel.Get(); });
    Panels().emplace_back(root);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The sizes and positions below are in units of this portrait reference screen, and the scaler
    // fits them to the real one, weighing width and height equally.
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;

    // The backdrop catches every touch, so nothing underneath reacts while the panel shows.
    GameObject* backdrop = MakeRect("Backdrop", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop->AddComponent<Engine::Image>()->color = kBackdrop;

    GameObject* card = MakeRect("Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 900}, {0, 0});
    card->AddComponent<Engine::Image>()->color = kCard;
    // Offsets are from the card's centre, with y upwards: the title spans 280 to 400, the body
    // -150 to 270 and the buttons -390 to -250, so the rows do not overlap.
    MakeText("Title", card, {820, 120}, {0, 340}, title, 64, Color::White());
    MakeText("Body", card, {820, 420}, {0, 60}, body, 40, Color::White());

    // The buttons share a row 820 wide. Two get 410 each, with centres at -205 and 205, and the 30
    // taken off each width leaves a gap between them. The minimum of 1 avoids dividing by zero
    // when there are no buttons.
    const float width = 820.0f / static_cast<float>(std::max<size_t>(buttons.size(), 1));
    for (size_t i = 0; i < buttons.size(); ++i) {
        float x = -410.0f + width * (static_cast<float>(i) + 0.5f);
        GameObject* buttonObject = MakeRect("Button " + buttons[i].label, card, {0.5f, 0.5f}, {0.5f, 0.5f},
                                            {width - 30, 140}, {x, -320});
        buttonObject->AddComponent<Engine::Image>()->color = kAction;
        auto* button = buttonObject->AddComponent<Engine::Button>();
        // Only the callback is moved out of the entry; its label is still read on the next line.
        button->onClick.AddListener(std::move(buttons[i].onClick));
        MakeText("Label", buttonObject, {width - 50, 120}, {0, 0}, buttons[i].label, 40, kActionText);
    }
    return root;
}

// A panel that exists but is inactive, itself or through a parent, does not count.
bool PlaceholderPanel::AnyShowing() {
    return std::any_of(Panels().begin(), Panels().end(), [](const Engine::Ref<GameObject>& panel) {
        const GameObject* object = panel.Get();
        return object && object->ActiveInHierarchy();
    });
}

GameObject* PlaceholderPanel::FindButton(GameObject* panel, const std::string& label) {
    if (!panel) return nullptr;
    // The path must match the "Card" and "Button " names used in Create; changing either there
    // makes this lookup return null.
    Engine::Transform* button = panel->transform()->Find("Card/Button " + label);
    return button ? button->gameObject() : nullptr;
}

}  // namespace Platform
