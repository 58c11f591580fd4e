/*
 * Builds the consent panel in code and runs it. The panel fills in its texts for the system
 * language each time it opens and hides itself when the player accepts; the switch passes the
 * do-not-sell choice straight to TarvoGdprManager, and the description opens its links on a tap.
 * The factory at the end creates the objects and then wires the references that the components'
 * Awake methods read.
 */
#include "game/telemetry/consent/CustomGdpr.h"

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/telemetry/consent/ConsentSettings.h"
#include "game/telemetry/consent/CustomGdprTexts.h"
#include "game/telemetry/consent/TarvoGdprManager.h"

namespace TarvoStudio::TarvoLibs::GDPR {

void CustomGdpr::Awake() {
    if (Engine::Button* button = acceptButton.Get()) button->onClick.AddListener(Engine::Action::Bind(this, &CustomGdpr::Close));
}

void CustomGdpr::Open() {
    // Done before the panel is shown, and again on every opening, so a changed system language is
    // picked up.
    LocalizeTexts();
    gameObject()->SetActive(true);
}

// Only hides the panel. The do-not-sell choice was already stored when the switch moved, so there
// is nothing to save here.
void CustomGdpr::Close() { gameObject()->SetActive(false); }

void CustomGdpr::LocalizeTexts() {
    const CustomGdprTexts& texts = CustomGdprTexts::ForSystemLanguage(SystemLanguageCode());
    const ConsentSettings& settings = ConsentSettings::Current();
    if (Engine::Text* t = headerText.Get()) t->SetText(Engine::RichText::Escape(texts.header));
    if (Engine::Text* t = acceptText.Get()) t->SetText(Engine::RichText::Escape(texts.accept));
    if (Engine::Text* t = consentText.Get()) t->SetText(Engine::RichText::Escape(texts.doNotSell));
    // The one text set without escaping: its link markup has to survive for the click handler to
    // find a link under the pointer.
    if (Engine::Text* t = descriptionText.Get()) t->SetText(texts.Description(settings.TermsUrl(), settings.PrivacyUrl()));
}

void CustomGdprSwitchToggle::Awake() {
    _toggle = Engine::Ref<Engine::Toggle>(GetComponent<Engine::Toggle>());
    Engine::Toggle* toggle = _toggle.Get();
    if (!toggle) return;
    toggle->onValueChanged.AddListener(Engine::ActionOf<bool>::Bind(this, &CustomGdprSwitchToggle::OnSwitch));
    // Must be read before SetIsOn below, since that call can run OnSwitch, which places the knob
    // from this position. It is taken as the off position.
    if (Engine::RectTransform* knob = handle.Get()) _handlePosition = knob->AnchoredPosition();
    // Raises the change (and so OnSwitch) only when the stored flag differs from the layout.
    toggle->SetIsOn(TarvoGdprManager::IsDoNotSell());
}

// Also runs during Awake when the stored flag is on, in which case it writes the same value back
// and brings the picture into line.
void CustomGdprSwitchToggle::OnSwitch(bool isOn) {
    TarvoGdprManager::SetIsDoNotSell(isOn);
    if (Engine::Image* track = backgroundImage.Get()) track->sprite = isOn ? onBackground : offBackground;
    if (Engine::RectTransform* knob = handle.Get()) {
        // The on position mirrors the off position through the anchor. The factory puts the knob
        // at (-40, 0), so on moves it to (40, 0).
        knob->SetAnchoredPosition(isOn ? Engine::Vector2{-_handlePosition.x, -_handlePosition.y} : _handlePosition);
    }
}

void CustomGdprTermsAndPrivacyTMP::Awake() { _tmp = Engine::Ref<Engine::Text>(GetComponent<Engine::Text>()); }

void CustomGdprTermsAndPrivacyTMP::OnPointerClick(Engine::PointerEventData& data) {
    Engine::Text* text = _tmp.Get();
    if (!text) return;
    std::string link = text->FindIntersectingLink(data.position);
    // The link's text is used directly as the URL. A tap that hits no link gives an empty string
    // and is ignored.
    if (!link.empty()) Engine::Application::OpenURL(link);
}

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

constexpr Color kBackdrop{0.05f, 0.08f, 0.16f, 0.85f};
constexpr Color kCard{0.16f, 0.27f, 0.45f, 1};
constexpr Color kAction{0.98f, 0.76f, 0.22f, 1};
constexpr Color kActionText{0.10f, 0.12f, 0.20f, 1};

// Both anchors sit at the parent's centre, so the position is an offset from that centre and the
// size delta is the actual size.
GameObject* MakeRect(const char* name, GameObject* parent, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(object->transform());
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

Engine::Text* MakeText(const char* name, GameObject* parent, Vector2 size, Vector2 position, float fontSize, Color color,
                       Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter) {
    auto* text = MakeRect(name, parent, size, position)->AddComponent<Engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = alignment;
    return text;
}

}  // namespace

CustomGdpr* CreateCustomGdprPanel(GameObject* parent) {
    GameObject* root = GameObject::CreateWith<RectTransform>("CustomGdpr", parent, false);
    auto* rootRect = static_cast<RectTransform*>(root->transform());
    // Anchors at opposite corners with a zero size delta stretch the root over its whole parent.
    rootRect->SetAnchors({0, 0}, {1, 1});
    rootRect->SetSizeDelta({0, 0});
    // Without a parent the panel needs a canvas of its own. The high sorting order draws it over
    // canvases with lower ones, and the scaler weighs width and height equally against a 1080 by
    // 1920 layout.
    if (!parent) {
        root->AddComponent<Engine::Canvas>()->sortingOrder = 20000;
        auto* scaler = root->AddComponent<Engine::CanvasScaler>();
        scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 0.5f;
    }
    root->AddComponent<Engine::Image>()->color = kBackdrop;  // catches taps meant for the game

    // Positions inside the card count from its centre, with y pointing up. The header spans 360 to
    // 500 and the description -70 to 350, so there is little room to enlarge either without an
    // overlap.
    GameObject* card = MakeRect("Card", root, {940, 1100}, {0, 0});
    card->AddComponent<Engine::Image>()->color = kCard;
    Engine::Text* header = MakeText("Header", card, {860, 140}, {0, 430}, 72, Color::White());
    Engine::Text* description = MakeText("Description", card, {860, 420}, {0, 140}, 40, Color::White());
    description->gameObject()->AddComponent<CustomGdprTermsAndPrivacyTMP>();

    // The do-not-sell row: the switch and its label.
    GameObject* switchObject = MakeRect("DoNotSellSwitch", card, {160, 80}, {-330, -170});
    auto* track = switchObject->AddComponent<Engine::Image>();
    // Laid out in the off state, with the knob on the left, because OnSwitch repaints the switch
    // only when the value changes.
    track->sprite = "Consent/SwitchOff.svg";
    // The knob is 64 wide in a track of 160, so an offset of 40 leaves a margin of 8 at either
    // end.
    GameObject* knobObject = MakeRect("Knob", switchObject, {64, 64}, {-40, 0});
    auto* knob = knobObject->AddComponent<Engine::Image>();
    knob->sprite = "Consent/SwitchKnob.svg";
    // Lets a tap on the knob reach the switch beneath it.
    knob->raycastTarget = false;
    // Has to exist before CustomGdprSwitchToggle is added, because that component looks it up on
    // the same object in Awake.
    switchObject->AddComponent<Engine::Toggle>();
    Engine::Text* consent = MakeText("ConsentLabel", card, {620, 160}, {90, -170}, 36, Color::White(),
                                     Engine::TextAlignment::MiddleLeft);

    GameObject* acceptObject = MakeRect("AcceptButton", card, {700, 150}, {0, -400});
    acceptObject->AddComponent<Engine::Image>()->color = kAction;
    auto* accept = acceptObject->AddComponent<Engine::Button>();
    Engine::Text* acceptLabel = MakeText("Label", acceptObject, {660, 130}, {0, 0}, 44, kActionText);
    acceptLabel->raycastTarget = false;

    // The references are filled in after the component is added, and Awake reads acceptButton, so
    // the panel must not wake before they are set. The same holds for the switch's handle below.
    auto* panel = root->AddComponent<CustomGdpr>();
    panel->headerText = Engine::Ref<Engine::Text>(header);
    panel->descriptionText = Engine::Ref<Engine::Text>(description);
    panel->consentText = Engine::Ref<Engine::Text>(consent);
    panel->acceptText = Engine::Ref<Engine::Text>(acceptLabel);
    panel->acceptButton = Engine::Ref<Engine::Button>(accept);
    auto* toggle = switchObject->AddComponent<CustomGdprSwitchToggle>();
    toggle->handle = Engine::Ref<RectTransform>(static_cast<RectTransform*>(knobObject->transform()));
    toggle->backgroundImage = Engine::Ref<Engine::Image>(track);
    toggle->onBackground = "Consent/SwitchOn.svg";
    toggle->offBackground = "Consent/SwitchOff.svg";
    return panel;
}

}  // namespace TarvoStudio::TarvoLibs::GDPR
