/*
 * Gives the extras one place for their tints, their picture names and the steps of building an
 * interface object. A caller makes an object with MakeUi, then puts a picture on it with
 * AddPicture or a text child under it with AddLabel, and can go on setting the returned object or
 * component. A picture's look is a sprite name plus a tint, so one sprite can serve two roles, as
 * Art::JarRing does for the jar's ring and the dark track behind it. Nothing here keeps state.
 */
#pragma once
// The colours and pictures of the jar, its gift screen, the dictionary button, the praise
// ribbon and the tile items, in the game's one palette (the board's backdrop purple, the
// panels' cream, the plate's navy letters, the coin's gold), and the few helpers their
// interface pieces are built with.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"

#include <string>

namespace Board::Extras {

namespace Palette {
// Alpha 0.78 leaves 22 percent of what lies behind showing through. JarRingBack repeats this red,
// green and blue at alpha 0.45, so the two keep the same hue only if both are changed.
inline constexpr Engine::Color ScreenVeil{0.10f, 0.09f, 0.22f, 0.78f};
inline constexpr Engine::Color Panel{0.98f, 0.96f, 0.92f, 1.0f};
inline constexpr Engine::Color PanelHeader{0.36f, 0.33f, 0.62f, 1.0f};
inline constexpr Engine::Color TextOnLight{0.13f, 0.16f, 0.30f, 1.0f};
inline constexpr Engine::Color TextOnDark{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color Link{0.36f, 0.33f, 0.62f, 1.0f};
inline constexpr Engine::Color Collect{0.27f, 0.72f, 0.36f, 1.0f};
inline constexpr Engine::Color CollectTriple{0.98f, 0.62f, 0.18f, 1.0f};
inline constexpr Engine::Color Close{0.84f, 0.30f, 0.32f, 1.0f};
inline constexpr Engine::Color BarBack{0.86f, 0.83f, 0.92f, 1.0f};
// The same gold as JarRing, which makes the bar and the jar's ring look alike. They are separate
// constants: changing one does not change the other.
inline constexpr Engine::Color BarFill{1.0f, 0.78f, 0.18f, 1.0f};
inline constexpr Engine::Color JarGlass{0.80f, 0.90f, 1.0f, 1.0f};
inline constexpr Engine::Color JarRing{1.0f, 0.78f, 0.18f, 1.0f};
inline constexpr Engine::Color JarRingBack{0.10f, 0.09f, 0.22f, 0.45f};
inline constexpr Engine::Color DictionaryButton{0.36f, 0.33f, 0.62f, 1.0f};
inline constexpr Engine::Color FlyingWord{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color Ribbon{0.84f, 0.24f, 0.30f, 1.0f};
inline constexpr Engine::Color RibbonText{1.0f, 0.93f, 0.70f, 1.0f};
inline constexpr Engine::Color Sparkle{1.0f, 0.85f, 0.35f, 1.0f};
inline constexpr Engine::Color ComboStart{1.0f, 0.85f, 0.35f, 1.0f};
inline constexpr Engine::Color ComboUp{1.0f, 0.55f, 0.25f, 1.0f};
inline constexpr Engine::Color ComboBreak{0.70f, 0.72f, 0.85f, 1.0f};
inline constexpr Engine::Color PuzzlePiece{0.55f, 0.80f, 0.95f, 1.0f};
inline constexpr Engine::Color WeeklyCollectable{0.98f, 0.62f, 0.18f, 1.0f};
inline constexpr Engine::Color AvatarCollectable{0.84f, 0.45f, 0.75f, 1.0f};
inline constexpr Engine::Color TournamentCollectable{1.0f, 0.85f, 0.35f, 1.0f};
}  // namespace Palette

namespace Art {
inline constexpr const char* Butterfly = "Events/butterfly.svg";
inline constexpr const char* ButterflyLeftWing = "Events/wing_left.svg";
inline constexpr const char* ButterflyRightWing = "Events/wing_right.svg";
inline constexpr const char* ButterflyBody = "Events/butterfly_body.svg";
inline constexpr const char* ButterflyShadow = "Events/butterfly_shadow.svg";
inline constexpr const char* Jar = "Board/Jar";
inline constexpr const char* JarRing = "Board/JarRing";
inline constexpr const char* RingMarker = "Board/RingMarker";
inline constexpr const char* Book = "Board/Book";
inline constexpr const char* Ribbon = "Board/Ribbon";
inline constexpr const char* Sparkle = "Board/Sparkle";
// Drawn at twice the plate: its ring sits at the plate's rim.
inline constexpr const char* ComboHalo = "Board/ComboHalo";
inline constexpr const char* PuzzlePiece = "Board/PuzzlePiece";
inline constexpr const char* Star = "Board/Star";
inline constexpr const char* Crown = "Board/Crown";
inline constexpr const char* Panel = "Home/panel.svg";
inline constexpr const char* Pill = "Home/pill.svg";
inline constexpr const char* Round = "Home/round.svg";
inline constexpr const char* Coin = "Gifts/Coin";
inline constexpr const char* GiftBox = "Gifts/GiftBox";
}  // namespace Art

// The cast is unchecked, so the object must have been created with a RectTransform, as MakeUi
// does; using the result for an object with another kind of transform is undefined behaviour.
inline Engine::RectTransform* RectOf(Engine::GameObject* object) {
    return static_cast<Engine::RectTransform*>(object->transform());
}

// An interface object of a size at a position from its parent's centre.
inline Engine::GameObject* MakeUi(const char* name, Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 position) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    RectOf(object)->SetSizeDelta(size);
    RectOf(object)->SetAnchoredPosition(position);
    return object;
}

inline Engine::Image* AddPicture(Engine::GameObject* object, const std::string& sprite, Engine::Color color,
                                 bool raycastTarget = false) {
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->color = color;
    // Pill and Panel are backgrounds that may stretch to any rectangle, and an empty name has no
    // picture whose proportions could be kept; other sprites keep their shape inside the given
    // size. The parameter is a std::string, so these tests compare the characters and not the
    // pointers.
    image->preserveAspect = !sprite.empty() && sprite != Art::Pill && sprite != Art::Panel;
    // Off unless the caller asks, so that a decoration lying over a button does not take the tap
    // meant for the button.
    image->raycastTarget = raycastTarget;
    return image;
}

inline Engine::Text* AddLabel(Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 position, float fontSize,
                              Engine::Color color, const std::string& text) {
    // The text gets a child object of its own, so its size and position are independent of a
    // picture on the parent.
    auto* label = MakeUi("Text", parent, size, position)->AddComponent<Engine::Text>();
    label->fontSize = fontSize;
    label->alignment = Engine::TextAlignment::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
    label->SetText(text);
    return label;
}

}  // namespace Board::Extras
