/*
 * Builds a table row in code and fills it with text in a second step. Build makes the object tree
 * and stores references to its background and labels in the row; Init later writes through those
 * references, so a row shows nothing until Init has run.
 */
#include "game/screens/remote_config/RCPTableRow.h"

#if LEXORA_DEVELOPER

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace Lexora {
namespace {

// The column takes the share from `from` to `to` of the row's width, less 8 units at each side. In
// a row 1000 wide, the name column (0.1 to 0.62) spans 100 to 620 and its text 108 to 612.
Engine::Text* Label(const char* name, Engine::GameObject* row, float from, float to, Engine::TextAlignment alignment) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, row);
    auto* rect = static_cast<Engine::RectTransform*>(object->transform());
    rect->SetAnchors({from, 0}, {to, 1});
    rect->SetOffsetMin({8, 0});
    rect->SetOffsetMax({-8, 0});
    auto* text = object->AddComponent<Engine::Text>();
    text->richText = false;  // keys and values are shown as they are
    text->fontSize = 26;
    text->wordWrapping = false;
    text->overflowMode = Engine::TextOverflow::Ellipsis;
    text->alignment = alignment;
    text->color = Engine::Color::White();
    return text;
}

}  // namespace

void RCPTableRow::Init(int number, const std::string& name, const std::string& value) {
    if (Engine::Text* text = NumberText.Get()) text->SetText(std::to_string(number));
    if (Engine::Text* text = NameText.Get()) text->SetText(name);
    if (Engine::Text* text = ValueText.Get()) text->SetText(value);
    // Numbers that start at 1 leave the first row clear and shade the second. Build gives the
    // background alpha 0, so on a new row the odd case fades from 0 to 0.
    if (Engine::Image* background = Background.Get())
        Engine::TweenFade(background, number % 2 == 0 ? kEvenRowAlpha : 0.0f, kFadeSeconds);
}

RCPTableRow* RCPTableRow::Build(Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("RCPTableRow", parent);
    object->AddComponent<Engine::LayoutElement>()->preferredHeight = kRowHeight;
    auto* background = object->AddComponent<Engine::Image>();
    background->color = {1, 1, 1, 0};
    auto* row = object->AddComponent<RCPTableRow>();
    row->Background = Engine::Ref<Engine::Image>(background);
    row->NumberText = Engine::Ref<Engine::Text>(Label("Number", object, 0.0f, 0.1f, Engine::TextAlignment::MiddleRight));
    row->NameText = Engine::Ref<Engine::Text>(Label("Name", object, 0.1f, 0.62f, Engine::TextAlignment::MiddleLeft));
    row->ValueText = Engine::Ref<Engine::Text>(Label("Value", object, 0.62f, 1.0f, Engine::TextAlignment::MiddleLeft));
    return row;
}

}  // namespace Lexora

#endif  // LEXORA_DEVELOPER
