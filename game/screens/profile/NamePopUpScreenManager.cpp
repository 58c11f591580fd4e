/*
 * Runs the popup in which the player sets a name and an avatar. OpenScreen calls InitMenu, which
 * starts a player with a default name at the name step, with closing disabled, and others at the
 * avatar step. The confirm button carries one action at a time, either AnimateToSelectAvatar or
 * SaveAndClose, and editState tells the checks which step is on. The step animations change
 * avatarPanelHeightNow_, and LateUpdate turns it into panel sizes. SaveBody closes the popup after
 * a successful save, and CloseRoutine fades it out and removes the avatar buttons. open_ and
 * saving_ guard against repeated calls and against work that ends late.
 */
#include "game/screens/profile/NamePopUpScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/DisplayName.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/ResolutionFitter.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/progression/profile/ProfileSaver.h"
#include "game/screens/profile/AvatarGroupController.h"
#include "game/screens/profile/ProfileArt.h"
#include "game/screens/profile/ProfileEditAvatarButtonController.h"
#include "game/screens/profile/ProfileScreenManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

using ProfileArt::Localized;

constexpr const char* kPopClip = "UI_Swipe";
constexpr float kAvatarSize = 150;

// OpenScreen adds this action to the back stack and CloseScreen removes it. Building it in one
// place keeps target, method and name the same for both.
Manager::BackAction CloseAction(NamePopUpScreenManager* popup) {
    return Manager::BackAction::Bind(popup, &NamePopUpScreenManager::CloseScreen, "CloseScreen");
}

}  // namespace

// One set of hooks shared by the whole program, made at the first call. A hook may be empty, so
// callers test it before use.
NamePopUpScreenManager::Hooks& NamePopUpScreenManager::Services() {
    static Hooks hooks;
    return hooks;
}

// One row is included in the initial height and at most two are added: 5 avatars add none, 6 add
// one, 11 or more add two. The count is cast to int before the subtraction, because 0 - 1 in
// size_t would wrap to a huge number.
float NamePopUpScreenManager::AvatarPanelHeight(size_t offeredAvatars) {
    const int extraRows = std::min(std::max((static_cast<int>(offeredAvatars) - 1) / 5, 0), 2);
    return static_cast<float>(heightOfInitAvatarPanel + extraRows * heightOfAvatarPanelPerRow);
}

// The default avatars come first and the collected ones after them. InitAndAddAvatarButtons makes
// the buttons from this list and looks for the current avatar in it.
std::vector<AvatarSprite> NamePopUpScreenManager::OfferedAvatars() {
    std::vector<AvatarSprite> offered = ProfileScreenManager::Avatars().DefaultAvatars;
    std::vector<AvatarSprite> collected = PlayerCollectedAvatars(kCollectedLog);
    offered.insert(offered.end(), collected.begin(), collected.end());
    return offered;
}

// Finds the canvas through canvasGroup and hides the popup, so canvasGroup and the buttons must be
// assigned before this runs.
void NamePopUpScreenManager::Awake() {
    SingletonBehaviour<NamePopUpScreenManager>::Awake();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        canvas = Engine::Ref<Engine::Canvas>(group->gameObject()->GetComponent<Engine::Canvas>());
        // Kept because OpenScreen changes the order; CloseRoutine puts this value back.
        if (Engine::Canvas* c = canvas.Get()) canvasSortingOrder_ = c->sortingOrder;
        group->alpha = 0;
        group->gameObject()->SetActive(false);
    }
    Engine::Ref<NamePopUpScreenManager> self(this);
    for (Engine::Button* b : {closeButton.Get(), outerCloseButton.Get()}) {
        if (b) b->onClick.AddListener(Engine::Action::Bind(this, &NamePopUpScreenManager::CloseScreen));
    }
    if (Engine::Button* edit = editNameButton.Get()) edit->onClick.AddListener(Engine::Action::Bind(this, &NamePopUpScreenManager::AnimateBackToEditName2));
}

// Copies avatarPanelHeightNow_ into the two rects after the frame's updates. The tweens change
// just that number, so the panel and the avatar area inside it cannot drift apart.
void NamePopUpScreenManager::LateUpdate() {
    // The inner panel holds the name area and the avatar panel at its current height.
    Engine::RectTransform* p = panel.Get();
    if (!p) return;
    const float height = kNameAreaHeight + avatarPanelHeightNow_;
    // Written only on a change, so a popup at rest does not touch its layout in each frame.
    if (p->SizeDelta().y != height) p->SetSizeDelta({p->SizeDelta().x, height});
    if (Engine::RectTransform* area = avatarPanelRect.Get()) {
        if (area->SizeDelta().y != avatarPanelHeightNow_) area->SetSizeDelta({area->SizeDelta().x, avatarPanelHeightNow_});
    }
    // The content's parent is the scroll viewport. The call is repeated because scrolling and the
    // changing panel height move the buttons in and out of it.
    if (Engine::RectTransform* content = avatarContent.Get())
        TakeTapsOnlyInside(dynamic_cast<const Engine::RectTransform*>(content->Parent()), avatarButtonControllers);
}

// Replaces the confirm button's action. The old listeners are removed first; otherwise one tap
// could both change the step and save.
void NamePopUpScreenManager::SetConfirmAction(bool save) {
    Engine::Button* confirm = confirmButton.Get();
    if (!confirm) return;
    confirm->onClick.RemoveAllListeners();
    if (save) confirm->onClick.AddListener(Engine::Action::Named(this, "SaveAndClose", [this] { (void)SaveAndClose(); }));
    else confirm->onClick.AddListener(Engine::Action::Bind(this, &NamePopUpScreenManager::AnimateToSelectAvatar));
}

// Works out from the name, the step and the selection whether confirming is possible. It has to be
// called again after a change to any of them or to saving_, as nothing here watches them.
void NamePopUpScreenManager::ChangeConfirmButtonState() {
    const Engine::InputField* field = inputField.Get();
    const bool nameFine = field && Profile::CheckDisplayNameLength(field->text()) == Profile::DisplayNameLength::Fine;
    // The name step only asks for the name; the avatar step for an avatar as well.
    const bool ready = nameFine && (editState == EditState::Name || selectedAvatar.Get());
    // A running save switches the button off too, but the label's fade follows ready alone and so
    // does not dim for it.
    if (Engine::Button* confirm = confirmButton.Get()) confirm->SetInteractable(ready && !saving_);
    if (Engine::Text* label = confirmButtonText.Get()) {
        // This can run at each typed character, so the earlier fade is stopped before a new one
        // starts on the same label.
        Engine::TweenManager::Kill(label);
        (void)Engine::TweenFade(label, ready ? 1.0f : 0.5f, 0.3f);
    }
}

void NamePopUpScreenManager::ShowWarning(const std::string& text) {
    if (Engine::Text* warning = warningText.Get()) {
        warning->SetText(text);
        warning->gameObject()->SetActive(true);
    }
}

// Serves as the field's listener and is also called directly where the text was set silently or a
// save was refused for its length.
void NamePopUpScreenManager::OnValueChangedInputField(std::string value) {
    if (Profile::CheckDisplayNameLength(value) == Profile::DisplayNameLength::Fine) {
        if (Engine::Text* warning = warningText.Get()) warning->gameObject()->SetActive(false);
    } else {
        // The pattern is a translated text known only at run time, hence fmt::runtime. It receives
        // the minimum length first and the maximum second, and a translation with a malformed
        // placeholder makes fmt throw.
        ShowWarning(fmt::format(fmt::runtime(Localized(kShortNameKey)), Profile::kDisplayNameMinLength, Profile::kDisplayNameMaxLength));
    }
    ChangeConfirmButtonState();
}

// Brings the prompt to full strength and focuses the field. It changes neither editState nor the
// confirm action.
void NamePopUpScreenManager::ActivateInputField() {
    if (Engine::Text* prompt = enterYourNameText.Get()) {
        Engine::TweenManager::Kill(prompt);
        (void)Engine::TweenFade(prompt, 1, 0.35f);
    }
    if (Engine::InputField* field = inputField.Get()) {
        field->ActivateInputField();
        // The caret is moved 0.05 s after the focus, not in the same call. The callback holds a
        // Ref because the field may be gone by then.
        Engine::Ref<Engine::InputField> ref(field);
        (void)Engine::Tween::DelayedCall(0.05f, [ref] {
            if (Engine::InputField* f = ref.Get()) f->MoveTextEnd();
        });
    }
}

// Runs at each opening and sets everything anew from the saved profile, so nothing typed or
// selected before a close is carried over.
void NamePopUpScreenManager::InitMenu() {
    const std::optional<std::string> name = Profile::ProfileSaver::AccountName();
    hasDefaultName = Profile::HasDefaultName(name.value_or(std::string()));
    if (Engine::Button* close = closeButton.Get()) close->gameObject()->SetActive(!hasDefaultName);
    // The outer close is the dim backdrop under the panel: it stays, and closes nothing while
    // the name must be chosen.
    if (Engine::Button* outer = outerCloseButton.Get()) outer->SetInteractable(!hasDefaultName);
    // The starting point of the slide: OpenScreen moves the panel from 50 to 0, and CloseRoutine
    // moves it back to 50.
    if (Engine::RectTransform* p = panel.Get()) p->SetAnchoredPosition({0, 50});
    // Set before the field is filled, because the check made through OnValueChangedInputField
    // already depends on the step.
    editState = hasDefaultName ? EditState::Name : EditState::Avatar;
    if (Engine::Text* warning = warningText.Get()) warning->gameObject()->SetActive(false);

    if (Engine::InputField* field = inputField.Get()) {
        if (Engine::Text* hint = field->placeholder.Get()) LocalizedText::Bind(hint, kPlaceholderKey);
        if (Engine::Text* prompt = enterYourNameText.Get()) LocalizedText::Bind(prompt, kEnterNameKey);
        // A default name is not offered for editing: the field starts empty and shows its
        // placeholder. Setting the text without notice keeps listeners from an earlier opening
        // from running.
        field->SetTextWithoutNotify(hasDefaultName ? std::string() : name.value_or(std::string()));
        // Without this, each further opening would add one more listener and a single change would
        // be handled several times.
        field->onValueChanged.RemoveAllListeners();
        field->onValueChanged.AddListener(
            Engine::ActionOf<std::string>::Named(this, "OnValueChangedInputField", [this](std::string v) { OnValueChangedInputField(std::move(v)); }));
        field->onSubmit.RemoveAllListeners();
        // A valid name moves on from the name step, but does nothing at the avatar step, where the
        // confirm button does the saving. A name of the wrong length puts the focus back into the
        // field.
        field->onSubmit.AddListener(Engine::ActionOf<std::string>::Named(this, "Submit", [this](std::string v) {
            if (Profile::CheckDisplayNameLength(v) == Profile::DisplayNameLength::Fine) {
                if (editState == EditState::Name) AnimateToSelectAvatar();
            } else {
                ActivateInputField();
            }
        }));
        // The text was set without notice, so the warning and the confirm button are brought up to
        // date by hand.
        OnValueChangedInputField(field->text());
    }
    const bool avatarStep = editState == EditState::Avatar;
    if (Engine::Transform* edit = editNameButton.Get() ? editNameButton->transform() : nullptr) {
        const float s = avatarStep ? 1.0f : 0.0f;
        // Scaled to nothing at the name step, not deactivated, so that AnimateToSelectAvatar can
        // grow the button back.
        edit->localScale = {s, s, 1};
    }
    if (Engine::Text* prompt = enterYourNameText.Get()) prompt->color.a = avatarStep ? 0.4f : 1.0f;
    if (Engine::Image* area = nameAreaImage.Get()) area->color = avatarStep ? ProfileArt::Palette::Card : ProfileArt::Palette::Field;

    if (Engine::CanvasGroup* group = avatarPanelCanvasGroup.Get()) group->alpha = 0;
    avatars = OfferedAvatars();
    heightOfAvatarPanel = AvatarPanelHeight(avatars.size());
    InitAndAddAvatarButtons();
    if (avatarStep) {
        // Needed a second time: the check made while filling the field ran before
        // InitAndAddAvatarButtons set selectedAvatar for this opening.
        ChangeConfirmButtonState();
        if (Engine::Text* choose = chooseYourAvatarText.Get()) LocalizedText::Bind(choose, kChooseAvatarKey);
        // Set straight to the full height without a tween; LateUpdate applies it.
        avatarPanelHeightNow_ = heightOfAvatarPanel;
        if (Engine::CanvasGroup* group = avatarPanelCanvasGroup.Get()) {
            group->gameObject()->SetActive(true);
            group->alpha = 1;
        }
        SetConfirmAction(true);
    } else {
        avatarPanelHeightNow_ = 0;
        if (Engine::CanvasGroup* group = avatarPanelCanvasGroup.Get()) group->gameObject()->SetActive(false);
        SetConfirmAction(false);
    }
}

// Drops the old button references and the selection, then makes buttons for avatars and marks the
// player's current one.
void NamePopUpScreenManager::InitAndAddAvatarButtons() {
    avatarButtonControllers.clear();
    selectedAvatar = {};
    Engine::Transform* container = avatarContainer.Get();
    if (!container) return;
    avatarButtonControllers = FillWithAvatarButtons(container, avatars, kAvatarSize, "SetSelectedAvatar",
                                                    [this](ProfileEditAvatarButtonController* b) { SetSelectedAvatar(b); });
    // The content grows with the rows; the panel shows at most three and scrolls the rest.
    if (Engine::RectTransform* content = avatarContent.Get()) {
        // Rounds up to whole rows: 12 avatars give 16 / 5 = 3. The 20 added to the height below
        // matches the grid's top padding.
        const int rows = (static_cast<int>(avatars.size()) + 4) / 5;
        content->SetSizeDelta({content->SizeDelta().x, rows * static_cast<float>(heightOfAvatarPanelPerRow) + 20});
    }
    std::optional<int> current = Profile::ProfileSaver::AccountAvatarIndex();
    for (auto& button : avatarButtonControllers) {
        // The first match wins. If the current avatar is not among those offered, selectedAvatar
        // stays empty and the avatar step cannot be confirmed until one is tapped.
        if (current && button->avatarSprite.Index == *current) {
            selectedAvatar = button;
            button->MakeMeSelected();
            break;
        }
    }
}

// Stopping a scale tween midway would leave its button at an in-between size, so the scale is set
// back to 1 as well.
void NamePopUpScreenManager::KillHighlight() {
    for (auto& button : avatarButtonControllers) {
        if (ProfileEditAvatarButtonController* b = button.Get()) {
            Engine::TweenManager::Kill(b->transform());
            b->transform()->localScale = {1, 1, 1};
        }
    }
}

void NamePopUpScreenManager::SetSelectedAvatar(ProfileEditAvatarButtonController* button) {
    if (!button) return;
    // Comes before MakeMeSelected, so that it cannot stop or reset what the new selection starts
    // on its button.
    KillHighlight();
    // Tapping the avatar that is already selected must not deselect it.
    if (ProfileEditAvatarButtonController* old = selectedAvatar.Get(); old && old != button) old->MakeMeDeselected();
    selectedAvatar = Engine::Ref<ProfileEditAvatarButtonController>(button);
    button->MakeMeSelected();
    ChangeConfirmButtonState();
    // The profile screen shows the choice at once, before anything is saved.
    if (ProfileScreenManager* profile = ProfileScreenManager::instance().Get()) profile->AnimateAvatarChanged(button);
}

// Shows the popup and slides it in. A call while it is already open does nothing, so the back
// stack entry and the block on the profile are not added twice.
void NamePopUpScreenManager::OpenScreen() {
    if (open_) return;
    open_ = true;
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = GameConstants::PopUpOrder + 5;
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->gameObject()->SetActive(true);
    // Comes before the back button is handled, because it sets hasDefaultName. CloseScreen tests
    // the same flag to undo the matching branch, so the flag has to keep its value while the popup
    // is open.
    InitMenu();
    auto ui = Manager::UIManager::instance();
    if (hasDefaultName) {
        if (ui) ui->DisableBackButton(backHold_);
    } else if (ui) {
        ui->AddToBackButtonStack(CloseAction(this), Manager::MenuType::ProfileEditPopup);
    }
    // The profile under the popup takes no taps until it closes.
    if (ProfileScreenManager* profile = ProfileScreenManager::instance().Get(); profile && profile->IsOpen()) {
        profile->BlockProfileScreen();
        // Remembers that this popup placed the block, so that CloseScreen lifts it only in that
        // case.
        blockedProfile_ = true;
    }
    group->alpha = 0;
    group->interactable = true;
    // A fade-out from a close just before may still be running and would work against the fade-in.
    Engine::TweenManager::Kill(group);
    (void)Engine::TweenFade(group, 1, 0.25f);
    if (auto sound = SoundManager::instance()) sound->PlaySoundFx(kPopClip, 0.25f);
    Engine::Ref<NamePopUpScreenManager> self(this);
    if (Engine::RectTransform* p = panel.Get()) {
        (void)Engine::TweenAnchorPosY(p, 0, 0.5f).OnComplete([self] {
            NamePopUpScreenManager* popup = self.Get();
            // The slide takes 0.5 s and the popup may have been closed in that time; it must not
            // take the input focus then.
            if (!popup || !popup->open_) return;
            // Read at the end of the slide, not at its start, since the player may already have
            // confirmed the name and moved on to the avatar step.
            if (popup->editState == EditState::Avatar) {
                popup->SetConfirmAction(true);
            } else {
                popup->ActivateInputField();
                popup->SetConfirmAction(false);
                if (Engine::InputField* field = popup->inputField.Get()) popup->OnValueChangedInputField(field->text());
            }
        });
    }
}

// Moves to the avatar step. The state and the confirm action change at once; the sequence then
// recolours the name area, opens the avatar panel to its height and fades it in. A player with a
// default name also gets a typed-out greeting, followed by the avatars popping up one after
// another.
void NamePopUpScreenManager::AnimateToSelectAvatar() {
    SetConfirmAction(true);
    Engine::Text* prompt = chooseYourAvatarText.Get();
    std::string finalText = Localized(kChooseAvatarKey);
    if (hasDefaultName) {
        // The avatar selected so far is dropped, so this player has to pick one: with
        // selectedAvatar empty, ChangeConfirmButtonState below switches the button off until a
        // tap.
        if (ProfileEditAvatarButtonController* old = selectedAvatar.Get()) old->MakeMeDeselected();
        selectedAvatar = {};
        for (auto& button : avatarButtonControllers) {
            // Hidden by scale so that the pop-up tweens at the end can grow them; the grid keeps
            // their places meanwhile.
            if (button.Get()) button->transform()->localScale = {0, 0, 1};
        }
        const Engine::InputField* field = inputField.Get();
        // The typed name is the player's own text: its markup must not act in the greeting.
        finalText = fmt::format(fmt::runtime(Localized(kGreetingKey)), Engine::RichText::Escape(field ? field->text() : std::string()));
        if (prompt) {
            // The greeting contains the typed name and is set as direct text, so the label must
            // not stay bound to a localization key.
            if (auto* bound = prompt->gameObject()->GetComponent<LocalizedText>()) Engine::GameObject::Destroy(bound);
            prompt->richText = true;
            prompt->SetText(finalText);
            // Hides the finished text; the typewriter step of the sequence reveals it.
            prompt->maxVisibleCharacters = 0;
        }
    } else if (prompt) {
        LocalizedText::Bind(prompt, kChooseAvatarKey);
    }
    if (Engine::InputField* field = inputField.Get()) field->DeactivateInputField();
    editState = EditState::Avatar;
    // Called after both editState and selectedAvatar have changed, since the result depends on
    // them.
    ChangeConfirmButtonState();
    Engine::Ref<NamePopUpScreenManager> self(this);
    // Both directions share steps_. An unfinished sequence would keep writing the same height,
    // colours and scales as the new one.
    steps_.Kill();
    steps_ = Engine::Sequence::Create();
    steps_.AppendInterval(0.05f);
    steps_.AppendCallback([self] {
        NamePopUpScreenManager* popup = self.Get();
        if (!popup) return;
        if (Engine::Image* area = popup->nameAreaImage.Get()) area->color = ProfileArt::Palette::Card;
        // The object is activated before its height and alpha are animated; it was switched off at
        // the name step.
        if (Engine::CanvasGroup* group = popup->avatarPanelCanvasGroup.Get()) group->gameObject()->SetActive(true);
    });
    // Without the prompt an interval of equal length takes its place, so the joined tweens below
    // still start after the callback and not before it.
    if (Engine::Text* name = enterYourNameText.Get()) steps_.Append(Engine::TweenFade(name, 0.4f, 0.25f));
    else steps_.AppendInterval(0.25f);
    if (Engine::Button* edit = editNameButton.Get()) steps_.Join(Engine::TweenScale(edit->transform(), 1.0f, 0.25f));
    // Changes just the number, which LateUpdate applies to the rects. It starts from the height of
    // the moment, so a change of step halfway does not jump.
    steps_.Join(Engine::Tween::To<float>([self] { return self.Get() ? self->avatarPanelHeightNow_ : 0.0f; },
                                        [self](float v) {
                                            if (NamePopUpScreenManager* popup = self.Get()) popup->avatarPanelHeightNow_ = v;
                                        },
                                        heightOfAvatarPanel, 0.35f));
    // Appended, not joined: the avatars fade in once the panel has reached its height.
    if (Engine::CanvasGroup* group = avatarPanelCanvasGroup.Get()) steps_.Append(Engine::TweenFade(group, 1, 0.15f));
    if (hasDefaultName) {
        if (prompt) steps_.Append(Engine::TweenTypewriter(prompt, 1.0f));
        float at = 0;
        Engine::Sequence pops = Engine::Sequence::Create();
        for (auto& button : avatarButtonControllers) {
            if (!button.Get()) continue;
            // The pops overlap, because each takes 0.25 s and the next starts 0.2 s after it. With
            // ten buttons the last starts at 1.8 s and ends at 2.05 s.
            pops.Insert(at, Engine::TweenScale(button->transform(), 1.0f, 0.25f).SetEase(Engine::Ease::OutBack));
            at += 0.2f;
        }
        steps_.Append(pops);
    }
    steps_.SetLink(this);
}

// The way back to the name step, in reverse order: the avatars fade out, the name area changes
// colour, and then the panel shrinks while the prompt brightens and the edit button vanishes.
void NamePopUpScreenManager::AnimateBackToEditName1() {
    editState = EditState::Name;
    ActivateInputField();
    SetConfirmAction(false);
    Engine::Ref<NamePopUpScreenManager> self(this);
    steps_.Kill();
    steps_ = Engine::Sequence::Create();
    if (Engine::CanvasGroup* group = avatarPanelCanvasGroup.Get()) steps_.Append(Engine::TweenFade(group, 0, 0.2f));
    steps_.AppendCallback([self] {
        if (NamePopUpScreenManager* popup = self.Get())
            if (Engine::Image* area = popup->nameAreaImage.Get()) area->color = ProfileArt::Palette::Field;
    });
    steps_.Append(Engine::Tween::To<float>([self] { return self.Get() ? self->avatarPanelHeightNow_ : 0.0f; },
                                          [self](float v) {
                                              if (NamePopUpScreenManager* popup = self.Get()) popup->avatarPanelHeightNow_ = v;
                                          },
                                          0.0f, 0.35f));
    if (Engine::Text* name = enterYourNameText.Get()) steps_.Join(Engine::TweenFade(name, 1, 0.35f));
    if (Engine::Button* edit = editNameButton.Get()) steps_.Join(Engine::TweenScale(edit->transform(), 0.0f, 0.35f));
    // The panel object is switched off last, after the shrinking, so that it does not vanish
    // halfway through.
    steps_.AppendCallback([self] {
        if (NamePopUpScreenManager* popup = self.Get())
            if (Engine::CanvasGroup* group = popup->avatarPanelCanvasGroup.Get()) group->gameObject()->SetActive(false);
    });
    steps_.SetLink(this);
    ChangeConfirmButtonState();
}

// Only focuses the field: the popup stays at the avatar step, so confirming still saves the name
// and the avatar together.
void NamePopUpScreenManager::AnimateBackToEditName2() { ActivateInputField(); }

// Passes a Ref and not the bare pointer, so that the coroutine can tell after its wait whether the
// popup still exists.
Engine::Task<void> NamePopUpScreenManager::SaveAndClose() { return SaveBody(Engine::Ref<NamePopUpScreenManager>(this)); }

// Saves the name and the avatar in one call and closes the popup on success. It does nothing while
// a save is running, after a close, or without a field or a selected avatar.
Engine::Task<void> NamePopUpScreenManager::SaveBody(Engine::Ref<NamePopUpScreenManager> self) {
    if (!self || self->saving_ || !self->open_) co_return;
    const Engine::InputField* field = self->inputField.Get();
    const ProfileEditAvatarButtonController* chosen = self->selectedAvatar.Get();
    if (!field || !chosen) co_return;
    // Name and index are copied before the wait, because the text may change and the button may be
    // destroyed during it.
    const std::string name = field->text();
    const int avatar = chosen->avatarSprite.Index;
    self->saving_ = true;
    // Called right after saving_ is set, which switches the confirm button off for the length of
    // the save.
    self->ChangeConfirmButtonState();
    auto ui = Manager::UIManager::instance();
    if (ui) ui->ShowWaitingPanel();
    Engine::Task<Profile::SaveOutcome> save = Profile::ProfileSaver::Save(name, avatar);
    const Profile::SaveOutcome outcome = co_await save;
    // Done before the check of self: the waiting panel is not part of the popup and has to go even
    // if the popup was destroyed meanwhile. The manager is looked up again for the same reason.
    if (auto again = Manager::UIManager::instance()) again->HideWaitingPanel();
    if (!self) co_return;
    self->saving_ = false;
    // Unchanged counts as success: the player confirmed what was already stored, so the popup
    // closes just as after a save.
    if (outcome != Profile::SaveOutcome::Saved && outcome != Profile::SaveOutcome::Unchanged) {
        // Nothing was saved: the player is told, and the popup stays with what was typed.
        if (outcome == Profile::SaveOutcome::TooShort || outcome == Profile::SaveOutcome::TooLong)
            self->OnValueChangedInputField(name);
        else
            self->ShowWarning(Localized(Profile::MessageKeyOf(outcome)));
        // saving_ is false again by now, so this gives the confirm button back for another try.
        self->ChangeConfirmButtonState();
        co_return;
    }
    // Does nothing if the popup was closed during the wait.
    self->CloseScreen();
    auto ui2 = Manager::UIManager::instance();
    // The leaderboard is reopened only after a real change, and only if it is the active menu once
    // the popup has left the back stack.
    if (outcome == Profile::SaveOutcome::Saved && ui2 && ui2->ActiveMenu() == Manager::MenuType::LeaderboardPanel) {
        if (const auto& reopen = Services().reopenLeaderboard) reopen();
    }
}

// Gives back input and the back button at once and leaves the fading to CloseRoutine. A second
// call finds open_ false and stops, so nothing is released twice.
void NamePopUpScreenManager::CloseScreen() {
    if (!open_) return;
    Engine::Log::Info(kClosingLog);
    open_ = false;
    if (auto ui = Manager::UIManager::instance()) {
        // Releases the hold taken in OpenScreen; a popup that could be closed takes its entry off
        // the back stack instead.
        if (hasDefaultName) ui->EnableBackButton(backHold_);
        else ui->RemoveFromBackButtonStack(CloseAction(this), false);
    }
    if (Engine::InputField* field = inputField.Get()) field->DeactivateInputField();
    if (blockedProfile_) {
        blockedProfile_ = false;
        if (ProfileScreenManager* profile = ProfileScreenManager::instance().Get()) profile->UnBlockProfileScreen();
    }
    // Runs on the popup component's own object, not on the canvas object that the routine switches
    // off at its end.
    StartCoroutine(CloseRoutine());
}

// Fades the popup out and clears it. It checks open_ after each wait, since the popup may be
// opened again meanwhile; the new opening then owns the canvas and the buttons, and this routine
// stops.
Engine::Routine NamePopUpScreenManager::CloseRoutine() {
    if (auto sound = SoundManager::instance()) sound->PlaySoundFx(kPopClip, 0.25f);
    if (Engine::RectTransform* p = panel.Get()) (void)Engine::TweenAnchorPosY(p, 50, 0.5f);
    // The slide takes 0.5 s. Waiting 0.3 s before the 0.2 s fade makes both end at about the same
    // time.
    co_await Engine::WaitForSeconds{0.3f};
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group || open_) co_return;
    Engine::TweenManager::Kill(group);
    Engine::Tween fade = Engine::TweenFade(group, 0, 0.2f);
    co_await Engine::WaitForTween(fade);
    if (open_) co_return;
    // Stopped before the buttons are destroyed, because its pop-up tweens act on them.
    steps_.Kill();
    avatarButtonControllers.clear();
    selectedAvatar = {};
    if (Engine::Transform* container = avatarContainer.Get()) {
        while (container->ChildCount() > 0) {
            Engine::GameObject* old = container->GetChild(container->ChildCount() - 1)->gameObject();
            // Detaching lowers ChildCount at once, so the loop ends no matter when Destroy really
            // removes the object.
            old->transform()->SetParent(nullptr, false);
            Engine::GameObject::Destroy(old);
        }
    }
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = canvasSortingOrder_;
    if (Engine::CanvasGroup* g = canvasGroup.Get()) g->gameObject()->SetActive(false);
}

// --- content ---

Engine::InputField* CreateNameField(Engine::GameObject* parent, Engine::Vector2 position, float width);

// Builds the popup's canvas as a root object of its own and puts the component on object, so the
// canvas can be switched off while the component stays active.
void AddNamePopUpScreenManager(Engine::GameObject* object) {
    using namespace ProfileArt;
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("NamePopUpCanvas");
    root->AddComponent<Engine::Canvas>()->sortingOrder = GameConstants::PopUpOrder + 5;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<ResolutionFitter>();
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;

    // The dim backdrop is the outer close button.
    Engine::RectTransform* dim = MakeRect("Dim", root, {0, 0}, {1, 1});
    AddImage(dim, nullptr, Palette::Dim);
    auto* outer = dim->gameObject()->AddComponent<Engine::Button>();
    outer->transition = Engine::Selectable::Transition::None;

    // The panel: the name area on top, the avatar panel below it, the confirm button under both.
    // It lies on the backdrop, and takes the taps that miss its buttons, so they never close it.
    Engine::RectTransform* panel = MakeBox("Panel", dim->gameObject(), {0.5f, 0.5f}, {0, 0}, {960, NamePopUpScreenManager::kNameAreaHeight});
    AddButton(panel, Art::Panel, Palette::Paper)->transition = Engine::Selectable::Transition::None;
    Engine::RectTransform* nameArea = MakeRect("NameArea", panel->gameObject(), {0, 1}, {1, 1}, {40, -400}, {-40, -40});
    Engine::Image* nameAreaImage = AddImage(nameArea, Art::Panel, Palette::Field);
    nameAreaImage->raycastTarget = false;
    Engine::Text* enter = AddLabel(MakeRect("EnterYourName", nameArea->gameObject(), {0, 1}, {1, 1}, {30, -120}, {-30, -20}), 52, Palette::BlueText);
    enter->raycastTarget = false;
    Engine::InputField* field = CreateNameField(nameArea->gameObject(), {-40, -200}, 640);
    Engine::RectTransform* edit = MakeBox("EditName", nameArea->gameObject(), {0.5f, 1}, {350, -200}, {110, 110});
    Engine::Button* editButton = AddButton(edit, Art::Round, Palette::Action);
    AddImage(MakeRect("Pencil", edit->gameObject(), {0, 0}, {1, 1}, {24, 24}, {-24, -24}), Art::Pencil)->raycastTarget = false;
    Engine::Text* warning = AddLabel(MakeRect("Warning", nameArea->gameObject(), {0, 0}, {1, 0}, {20, 0}, {-20, 80}), 36, Palette::Warning);
    warning->raycastTarget = false;
    warning->gameObject()->SetActive(false);

    Engine::RectTransform* avatarPanel = MakeRect("AvatarPanel", panel->gameObject(), {0, 1}, {1, 1}, {40, 0}, {-40, 0});
    // With the pivot at the top, the growing height extends the panel downwards and its top stays
    // 10 below the name area, which ends at -400.
    avatarPanel->SetPivot({0.5f, 1});
    avatarPanel->SetAnchoredPosition({0, -410});
    // The width is the panel's less 80. The height of 0 is a starting value that LateUpdate
    // replaces.
    avatarPanel->SetSizeDelta({-80, 0});
    auto* avatarGroup = avatarPanel->gameObject()->AddComponent<Engine::CanvasGroup>();
    // Cuts off the label and the avatars while the height is still growing from 0.
    avatarPanel->gameObject()->AddComponent<Engine::RectMask2D>();
    Engine::Text* choose = AddLabel(MakeRect("ChooseYourAvatar", avatarPanel->gameObject(), {0, 1}, {1, 1}, {20, -100}, {-20, -10}), 46, Palette::BlueText);
    choose->raycastTarget = false;
    // Leaves 110 at the top for the label above the avatars and 10 free at the bottom.
    Engine::RectTransform* viewport = MakeRect("Avatars", avatarPanel->gameObject(), {0, 0}, {1, 1}, {0, 10}, {0, -110});
    viewport->gameObject()->AddComponent<Engine::RectMask2D>();
    // Invisible, but it lets a drag that starts between two avatars reach the scroll area.
    AddImage(viewport, nullptr, {1, 1, 1, 0});
    Engine::RectTransform* content = MakeRect("Content", viewport->gameObject(), {0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 400});
    auto* grid = content->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->cellSize = {kAvatarSize, kAvatarSize};
    // Five cells of 150 and four gaps of 24 take 846, which fits the 880 left of the panel's 960.
    grid->spacing = {24, 50};
    grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 5;
    grid->childAlignment = Engine::TextAnchor::UpperCenter;
    grid->padding.top = 20;
    auto* scroll = viewport->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    avatarPanel->gameObject()->SetActive(false);

    // Anchored to the panel's bottom edge, so the button moves down by itself as the avatar panel
    // opens.
    Engine::RectTransform* confirm = MakeBox("ConfirmButton", panel->gameObject(), {0.5f, 0}, {0, 110}, {480, 150});
    Engine::Button* confirmButton = AddButton(confirm, Art::Pill, Palette::Action);
    Engine::Text* confirmLabel = AddLabel(MakeRect("Label", confirm->gameObject(), {0, 0}, {1, 1}), 60, Palette::LightText);
    confirmLabel->raycastTarget = false;
    LocalizedText::Bind(confirmLabel, NamePopUpScreenManager::kConfirmKey);

    Engine::RectTransform* close = MakeBox("CloseButton", panel->gameObject(), {1, 1}, {-20, -20}, {110, 110});
    Engine::Button* closeButton = AddButton(close, Art::Round, Palette::Secondary);
    Engine::Text* x = AddLabel(MakeRect("X", close->gameObject(), {0, 0}, {1, 1}), 60, Palette::LightText);
    x->raycastTarget = false;
    x->SetText("X");

    root->SetActive(false);
    bool active = object->ActiveSelf();
    // Inactive while the component is added and its fields are filled, because Awake reads the
    // canvas group and the buttons. The former state is put back at the end.
    object->SetActive(false);
    auto* popup = object->AddComponent<NamePopUpScreenManager>();
    popup->canvasGroup = group;
    popup->panel = panel;
    popup->confirmButton = confirmButton;
    popup->confirmButtonText = confirmLabel;
    popup->closeButton = closeButton;
    popup->outerCloseButton = outer;
    popup->inputField = field;
    popup->warningText = warning;
    popup->enterYourNameText = enter;
    popup->nameAreaImage = nameAreaImage;
    popup->editNameButton = editButton;
    popup->avatarPanelCanvasGroup = avatarGroup;
    popup->avatarPanelRect = avatarPanel;
    popup->chooseYourAvatarText = choose;
    // The content object is both the parent of the avatar buttons and, as avatarContent, the rect
    // whose height follows the number of rows.
    popup->avatarContainer = Engine::Ref<Engine::Transform>(content);
    popup->avatarContent = content;
    object->SetActive(active);
}
