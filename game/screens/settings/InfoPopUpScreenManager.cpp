/*
 * Shows a question with a yes and a no button on a canvas of its own and runs a confirm action
 * when yes is tapped. Opening pushes a close action on the back stack, resets the form, cancels
 * what is left of an earlier closing and then starts the fades. Closing removes that action and
 * hands over to a coroutine that fades out, runs onClose and switches the canvas object off. The
 * open_ flag and the closing_ handle keep an opening and a closing from working against one
 * another. The builder puts the manager on a different object from the canvas, so hiding the popup
 * does not switch the manager off.
 */
#include "game/screens/settings/InfoPopUpScreenManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/MainCanvasScreen.h"
#include "game/screens/home/HomeArt.h"

namespace ScreenManager {
namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// Opening and closing both build the back entry here, so the entry pushed and the entry removed
// name the same target, method and label.
Manager::BackAction CloseAction(InfoPopUpScreenManager* popup) {
    return Manager::BackAction::Bind(popup, &InfoPopUpScreenManager::CloseScreen, "CloseScreen");
}

// The cast is unchecked: the object must have been created with a RectTransform, as MakeUi does.
RectTransform* Rect(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

GameObject* MakeUi(const char* name, GameObject* parent, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    Rect(object)->SetSizeDelta(size);
    Rect(object)->SetAnchoredPosition(position);
    return object;
}

Engine::Text* MakeLabel(const char* name, GameObject* parent, Vector2 size, float fontSize, Engine::Color color) {
    GameObject* object = MakeUi(name, parent, size, {0, 0});
    Engine::Text* text = Home::AddLabel(object, "", fontSize, color);
    // Lets a tap on the text reach the button it lies on.
    text->raycastTarget = false;
    return text;
}

// A pill button of the home popups, its label white on the pill's colour.
Engine::Button* MakeButton(const char* name, GameObject* parent, Vector2 position, Engine::Color color,
                           Engine::Ref<Engine::Text>& label) {
    GameObject* object = MakeUi(name, parent, {330, 130}, position);
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = Home::Art::Pill;
    image->color = color;
    auto* button = object->AddComponent<Engine::Button>();
    // The label box is 330 - 300 = 30 units narrower than the pill, which keeps the text off its
    // round ends.
    label = MakeLabel("Text", object, {300, 110}, 48, Home::Palette::TextOnDark);
    return button;
}

}  // namespace

// Wires the two buttons whose tap just closes. The yes button is left out because OpenConfirmPopUp
// gives it a new action at each opening.
void InfoPopUpScreenManager::Awake() {
    SingletonBehaviour::Awake();
    auto close = Engine::Action::Bind(this, &InfoPopUpScreenManager::CloseScreen);
    if (Engine::Button* no = noButton.Get()) no->onClick.AddListener(close);
    if (Engine::Button* gotIt = gotItButton.Get()) gotIt->onClick.AddListener(close);
}

void InfoPopUpScreenManager::Start() {
    if (open_) return;  // opened in its first frame already
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->gameObject()->SetActive(false);
    }
}

void InfoPopUpScreenManager::OpenConfirmPopUp(std::string infoText, std::string yesText, std::string noText,
                                              std::function<void()> onConfirm) {
    Manager::UIManager::instance()->AddToBackButtonStack(CloseAction(this), Manager::MenuType::PopUp);

    if (Engine::Button* yes = yesButton.Get()) {
        // Replaced, not added: a second opening keeps a single confirm action.
        yes->onClick.RemoveAllListeners();
        Engine::Ref<InfoPopUpScreenManager> self(this);
        yes->onClick.AddListener([self, onConfirm] {
            // The popup closes before the action runs, so its back entry is already gone if
            // onConfirm opens another screen, though the fade-out is still under way. The action
            // runs even when the popup itself no longer exists.
            if (InfoPopUpScreenManager* popup = self.Get()) popup->CloseScreen();
            if (onConfirm) onConfirm();
        });
    }

    // Clears what an earlier opening left: the got-it button is hidden and the panel is back at y
    // = 0 before its drop is measured below.
    ResetMenu();
    if (Engine::Image* backdrop = blackImage.Get()) backdrop->SetEnabled(true);
    SetShown(yesButton, true);
    SetShown(noButton, true);
    if (Engine::Text* text = infoPopUpText.Get()) text->SetText(infoText);
    if (Engine::Text* text = yesButtonText.Get()) text->SetText(yesText);
    if (Engine::Text* text = noButtonText.Get()) text->SetText(noText);

    // Without this, a close still fading would go on to run onClose and switch the canvas object
    // off under the new opening. A close stopped here leaves onClose set, so the next close runs
    // it.
    StopCoroutine(closing_);
    KillTweens();
    open_ = true;
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group) {
        group->alpha = 0;
        group->gameObject()->SetActive(true);
        (void)Engine::TweenFade(group, 1, kFadeInSeconds);
    }
    // The sound is timed for the end of the fade-in. Its tween carries the manager as id, which is
    // how KillTweens finds and cancels it when the popup is opened again sooner.
    Engine::Ref<InfoPopUpScreenManager> self(this);
    (void)Engine::Tween::DelayedCall(kFadeInSeconds, [self] {
        if (InfoPopUpScreenManager* popup = self.Get()) popup->PlaySound();
    }).SetLink(this).SetId(this);
    if (Engine::CanvasGroup* panelGroup = infoPopUpGroup.Get()) {
        panelGroup->alpha = 0;
        (void)Engine::TweenFade(panelGroup, 1, kPanelMoveSeconds);
    }
    if (RectTransform* panel = infoPopUp.Get()) {
        // With the panel reset to 0 the target is 0 - 50 = -50. Without the reset a second opening
        // would start at -50 and sink to -100.
        float y = panel->AnchoredPosition().y;
        (void)Engine::TweenAnchorPosY(panel, y - kPanelDrop, kPanelMoveSeconds);
    }
}

void InfoPopUpScreenManager::CloseScreen() {
    if (auto ui = Manager::UIManager::instance()) ui->RemoveFromBackButtonStack(CloseAction(this), false);
    open_ = false;
    StopCoroutine(closing_);
    closing_ = StartCoroutine(CloseRoutine(Engine::Ref<InfoPopUpScreenManager>(this)));
}

// Takes a Ref and not a plain this, since the popup can be destroyed while the routine waits. That
// is why self is tested again after the wait and after the callback.
Engine::Routine InfoPopUpScreenManager::CloseRoutine(Engine::Ref<InfoPopUpScreenManager> self) {
    Engine::Tween fade;
    if (Engine::CanvasGroup* group = self->canvasGroup.Get()) {
        Engine::TweenManager::Kill(group);
        fade = Engine::TweenFade(group, 0, kFadeOutSeconds);
    }
    co_await Engine::WaitForTween(fade);
    if (!self) co_return;
    // Moved out and cleared before the call, so a callback that sets a new onClose does not have
    // it wiped afterwards.
    std::function<void()> callback = std::move(self->onClose);
    self->onClose = nullptr;
    if (callback) callback();
    if (!self) co_return;
    if (Engine::CanvasGroup* group = self->canvasGroup.Get()) group->gameObject()->SetActive(false);
}

void InfoPopUpScreenManager::ResetMenu() {
    if (Engine::Image* backdrop = blackImage.Get()) backdrop->SetEnabled(false);
    SetShown(yesButton, false);
    SetShown(gotItButton, false);
    SetShown(noButton, false);
    if (RectTransform* panel = infoPopUp.Get()) panel->SetAnchoredPosition({0, 0});
}

void InfoPopUpScreenManager::PlaySound() {
    if (popClip) Engine::AudioEngine::Instance().PlayOneShot(popClip);
}

// Tweens are found by target or id. A tween started on some other object has to be added here, or
// it will run on into the next opening.
void InfoPopUpScreenManager::KillTweens() {
    Engine::TweenManager::Kill(this);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::TweenManager::Kill(group);
    if (Engine::CanvasGroup* group = infoPopUpGroup.Get()) Engine::TweenManager::Kill(group);
    if (RectTransform* panel = infoPopUp.Get()) Engine::TweenManager::Kill(panel);
}

void InfoPopUpScreenManager::SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (Engine::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

void AddInfoPopUpScreenManager(GameObject* object) {
    Engine::Canvas* canvas = MakeMainCanvasScreen("InfoPopUp", InfoPopUpScreenManager::kCanvasOrder);
    GameObject* root = canvas->gameObject();
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;

    GameObject* backdrop = GameObject::CreateWith<RectTransform>("BlackImage", root);
    Rect(backdrop)->Stretch();
    auto* black = backdrop->AddComponent<Engine::Image>();
    black->color = Home::Palette::Dim;

    // The card of the other popups: the rounded cream panel, dark text, pill buttons.
    GameObject* panel = MakeUi("InfoPopUpPanel", root, {860, 620}, {0, 0});
    auto* panelImage = panel->AddComponent<Engine::Image>();
    panelImage->sprite = Home::Art::Panel;
    panelImage->color = Home::Palette::Panel;
    auto* panelGroup = panel->AddComponent<Engine::CanvasGroup>();
    Engine::Text* info = MakeLabel("InfoText", panel, {760, 300}, 54, Home::Palette::TextOnLight);
    Rect(info->gameObject())->SetAnchoredPosition({0, 100});
    GameObject* buttons = MakeUi("ButtonContainer", panel, {780, 140}, {0, -170});

    AddWired<InfoPopUpScreenManager>(object, [&](InfoPopUpScreenManager& manager) {
        manager.canvasGroup = group;
        manager.canvas = canvas;
        manager.infoPopUp = Rect(panel);
        manager.infoPopUpGroup = panelGroup;
        manager.infoPopUpText = info;
        manager.blackImage = black;
        // Staying is the main choice; quitting the quieter one.
        manager.yesButton = MakeButton("YesButton", buttons, {-190, 0}, Home::Palette::SecondaryButton, manager.yesButtonText);
        manager.noButton = MakeButton("NoButton", buttons, {190, 0}, Home::Palette::PrimaryButton, manager.noButtonText);
        // The yes and no pills are 380 apart and 330 wide, leaving a gap of 50. This one sits at
        // 0, across both, so it must not be shown together with them.
        manager.gotItButton = MakeButton("GotItButton", buttons, {0, 0}, Home::Palette::PrimaryButton, manager.gotItButtonText);
        // Works through the references set above, so it has to come after them.
        manager.ResetMenu();
        root->SetActive(false);
    });
}

}  // namespace ScreenManager
