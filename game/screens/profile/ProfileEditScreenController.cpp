/*
 * Runs the editing of the player's name and avatar, from filling the screen with the saved account
 * to sending the changes. Init loads the name, gathers the groups' buttons into one list and rings
 * the saved avatar; typing and tapping then change only the field and selectedAvatar. The save
 * button compares both with ProfileSaver's values, waits for the save and goes back to the host,
 * or shows why it failed. LateUpdate stacks the groups and limits taps to the visible buttons on
 * every frame. Open, Hide and CloseInstant share one canvas group, so each stops the running fade
 * before it sets its own state.
 */
#include "game/screens/profile/ProfileEditScreenController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/DisplayName.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/navigation/UIManager.h"
#include "game/progression/profile/ProfileSaver.h"
#include "game/screens/profile/AvatarGroupController.h"
#include "game/screens/profile/ProfileArt.h"
#include "game/screens/profile/ProfileEditAvatarButtonController.h"
#include "game/screens/profile/ProfileEditHost.h"

#include <fmt/format.h>

namespace {

using ProfileArt::Localized;

// The limits go in as the first and second argument of the translated text. The text is known only
// at run time, hence fmt::runtime; a translation with a malformed placeholder makes fmt throw
// here.
std::string ShortNameWarning() {
    return fmt::format(fmt::runtime(Localized(ProfileEditScreenController::kShortNameKey)), Profile::kDisplayNameMinLength,
                       Profile::kDisplayNameMaxLength);
}

}  // namespace

void ProfileEditScreenController::Start() {
    if (Engine::Button* save = saveButton.Get()) {
        save->onClick.AddListener(Engine::Action::Named(this, "OnClickSaveButton", [this] { (void)OnClickSaveButton(); }));
    }
    if (Engine::Button* cancel = cancelButton.Get()) {
        // The host is looked up at the tap, not when the listener is added, so a profile screen
        // that has gone by then is simply passed over.
        cancel->onClick.AddListener(Engine::Action::Named(this, "Cancel", [] {
            if (ProfileEditHost* profile = ProfileEditHost::Current()) profile->BackToMainProfileScreenFromProfileEditScreen();
        }));
    }
}

void ProfileEditScreenController::LateUpdate() {
    // The groups stacked top down at their current heights (a toggle animates them).
    Engine::RectTransform* content = groupsContent.Get();
    if (!content) return;
    // y runs downwards from the top of the content, with one gap above each group and one below
    // the last. Groups of height 300, 200 and 100 land at -24, -348 and -572, and y ends at -696,
    // which makes the content 696 high. A missing group takes no room.
    float y = -kGroupGap;
    for (AvatarGroupController* group : {defaultAvatarGroup.Get(), static_cast<AvatarGroupController*>(collectedAvatarGroupController.Get()),
                                         static_cast<AvatarGroupController*>(vipClubAvatarGroupController.Get())}) {
        if (!group) continue;
        auto* rect = static_cast<Engine::RectTransform*>(group->transform());
        rect->SetAnchoredPosition({0, y});
        y -= group->Height() + kGroupGap;
    }
    Engine::Vector2 size = content->SizeDelta();
    // Written only when the height differs, so a frame in which no group changes size leaves the
    // content alone.
    if (size.y != -y) content->SetSizeDelta({size.x, -y});
    // The content's parent is the scroll list's viewport. This has to run each frame because
    // scrolling moves the buttons; it also means that whether an avatar button is interactable is
    // decided here, and a value set elsewhere lasts until the next frame at most. If the parent is
    // not a RectTransform, the cast gives null and the call does nothing.
    TakeTapsOnlyInside(dynamic_cast<const Engine::RectTransform*>(content->Parent()), avatarButtonControllers);
}

// Brings the screen back to the saved account and drops an unsaved name or choice. It can be
// called again: listeners, button list and selection are all replaced, not added to.
void ProfileEditScreenController::Init() {
    if (Engine::InputField* field = displayNameInputField.Get()) {
        if (Engine::Text* hint = field->placeholder.Get()) LocalizedText::Bind(hint, kPlaceholderKey);
        std::optional<std::string> name = Profile::ProfileSaver::AccountName();
        // Set without notifying, so filling the field does not count as typing and
        // OnValueChangedInputField does not run. An account without a name gets the localized
        // default.
        field->SetTextWithoutNotify(name ? *name : Localized(kDefaultNameKey));
        field->onValueChanged.RemoveAllListeners();
        field->onValueChanged.AddListener(Engine::ActionOf<std::string>::Named(this, "OnValueChangedInputField",
                                                                             [this](std::string v) { OnValueChangedInputField(std::move(v)); }));
    }
    // References from an earlier call are dropped before the groups hand over their present
    // buttons, so the list and the selection never mix old and new ones.
    avatarButtonControllers.clear();
    selectedAvatar = {};
    for (AvatarGroupController* group : {defaultAvatarGroup.Get(), static_cast<AvatarGroupController*>(collectedAvatarGroupController.Get()),
                                         static_cast<AvatarGroupController*>(vipClubAvatarGroupController.Get())}) {
        if (!group) continue;
        group->gameObject()->SetActive(true);
        auto buttons = group->Init();
        avatarButtonControllers.insert(avatarButtonControllers.end(), buttons.begin(), buttons.end());
    }
    std::optional<int> current = Profile::ProfileSaver::AccountAvatarIndex();
    for (auto& button : avatarButtonControllers) {
        // The groups were added in the order default, collected, club, and the search stops at the
        // first match, so an index found in two groups is ringed only in the earlier one. Without
        // a saved index nothing is ringed.
        if (current && button.Get() && button->avatarSprite.Index == *current) {
            selectedAvatar = button;
            // The ring is set directly and not through SetSelectedAvatar: the saved avatar is
            // being shown, not chosen, so the host plays no change and no club warning can appear.
            button->MakeMeSelected();
            break;
        }
    }
    // The club avatars a player may not choose are shown faded.
    for (auto& button : avatarButtonControllers) {
        if (Engine::Image* picture = button.Get() ? button->activateImage.Get() : nullptr)
            picture->color.a = Profile::ProfileSaver::MayChoose(button->avatarSprite.Index) ? 1.0f : kClubLockedAlpha;
    }
    // The name was filled in without its handler running, so the save button and warning are reset
    // here; they may still carry the state of the last edit.
    if (Engine::Button* save = saveButton.Get()) save->SetInteractable(true);
    if (Engine::Text* warning = warningText.Get()) warning->gameObject()->SetActive(false);
}

void ProfileEditScreenController::ShowWarning(const std::string& text) {
    if (Engine::Text* warning = warningText.Get()) {
        warning->SetText(text);
        warning->gameObject()->SetActive(true);
    }
}

void ProfileEditScreenController::OnValueChangedInputField(std::string value) {
    // Any length other than Fine locks the save button and shows the limits. A fitting name hides
    // the warning whatever it said, the club notice included.
    const bool fine = Profile::CheckDisplayNameLength(value) == Profile::DisplayNameLength::Fine;
    if (Engine::Button* save = saveButton.Get()) save->SetInteractable(fine);
    if (fine) {
        if (Engine::Text* warning = warningText.Get()) warning->gameObject()->SetActive(false);
    } else {
        ShowWarning(ShortNameWarning());
    }
}

void ProfileEditScreenController::SetSelectedAvatar(ProfileEditAvatarButtonController* button) {
    if (!button) return;
    // A club avatar is a member's: anyone else is told, and the choice stays as it was.
    if (!Profile::ProfileSaver::MayChoose(button->avatarSprite.Index)) {
        // The order matters when the refused button is also the current choice: clearing it first
        // and ringing the old one second leaves the ring on. The other way round it would end up
        // unringed.
        button->MakeMeDeselected();
        if (ProfileEditAvatarButtonController* old = selectedAvatar.Get()) old->MakeMeSelected();
        ShowWarning(Localized(Profile::ProfileSaver::kClubOnlyKey));
        return;
    }
    // Both the ring and selectedAvatar move here, which keeps a single avatar ringed. Tapping the
    // current one again skips this step but still has the host animate.
    if (ProfileEditAvatarButtonController* old = selectedAvatar.Get(); old && old != button) old->MakeMeDeselected();
    selectedAvatar = Engine::Ref<ProfileEditAvatarButtonController>(button);
    button->MakeMeSelected();
    if (ProfileEditHost* profile = ProfileEditHost::Current()) profile->AnimateAvatarChanged(button);
}

void ProfileEditScreenController::SetSelectedAvatar() {
    std::optional<int> current = Profile::ProfileSaver::AccountAvatarIndex();
    if (!current) return;
    for (auto& button : avatarButtonControllers) {
        if (button.Get() && button->avatarSprite.Index == *current) {
            // Goes through the full choice, so the host animates and the club rule applies to the
            // saved avatar too. If no button carries the saved index, the current choice stays.
            SetSelectedAvatar(button.Get());
            return;
        }
    }
}

bool ProfileEditScreenController::DisplayNameChanged() const {
    const Engine::InputField* field = displayNameInputField.Get();
    // An account without a name compares unequal to any text, so the default put in by Init counts
    // as a change and is sent even if the player typed nothing.
    return field && Profile::ProfileSaver::AccountName() != field->text();
}

bool ProfileEditScreenController::UserAvatarChanged() const {
    const ProfileEditAvatarButtonController* chosen = selectedAvatar.Get();
    // No choice means no change. With a choice but no saved index the two differ, so the first
    // avatar ever chosen is saved.
    return chosen && Profile::ProfileSaver::AccountAvatarIndex() != chosen->avatarSprite.Index;
}

// The work sits in a static coroutine that holds a reference instead of `this`, because the screen
// can be destroyed while the save is under way.
Engine::Task<void> ProfileEditScreenController::OnClickSaveButton() { return SaveBody(Engine::Ref<ProfileEditScreenController>(this)); }

Engine::Task<void> ProfileEditScreenController::SaveBody(Engine::Ref<ProfileEditScreenController> self) {
    // A second tap during a running save ends here, so one edit is not sent twice.
    if (!self || self->saving_) co_return;
    // With nothing changed this value stays, no request is made and the button simply leads back
    // to the profile.
    Profile::SaveOutcome outcome = Profile::SaveOutcome::Unchanged;
    if (self->DisplayNameChanged() || self->UserAvatarChanged()) {
        self->saving_ = true;
        auto ui = Manager::UIManager::instance();
        if (ui) ui->ShowWaitingPanel();
        const Engine::InputField* field = self->displayNameInputField.Get();
        // Name and avatar are read before the wait, so what is sent is what stood on the screen at
        // the tap. Without a chosen button the saved index is sent, and without that 0.
        std::string name = field ? field->text() : std::string();
        std::optional<int> avatar = self->selectedAvatar.Get() ? std::optional<int>(self->selectedAvatar->avatarSprite.Index)
                                                               : Profile::ProfileSaver::AccountAvatarIndex();
        Engine::Task<Profile::SaveOutcome> save = Profile::ProfileSaver::Save(name, avatar.value_or(0));
        outcome = co_await save;
        // Hidden before the check on self: if the screen went away during the save, returning
        // first would leave the waiting panel up. The manager is fetched anew because it too may
        // have gone in the meantime.
        if (auto again = Manager::UIManager::instance()) again->HideWaitingPanel();
        if (!self) co_return;
        self->saving_ = false;
    }
    if (outcome != Profile::SaveOutcome::Saved && outcome != Profile::SaveOutcome::Unchanged) {
        // Nothing reached the server: the player is told and keeps what they typed and chose.
        const char* key = Profile::MessageKeyOf(outcome);
        // Both length failures share the text that names the two limits, as it needs numbers
        // filled in. Every other failure shows its own message as it is.
        self->ShowWarning(outcome == Profile::SaveOutcome::TooShort || outcome == Profile::SaveOutcome::TooLong ? ShortNameWarning()
                                                                                                               : Localized(key));
        co_return;
    }
    if (ProfileEditHost* profile = ProfileEditHost::Current()) profile->BackToMainProfileScreenFromProfileEditScreen();
}

void ProfileEditScreenController::Open() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // Hide switches the object off when its fade ends. Stopping that fade first keeps a screen
        // reopened within those 0.3 seconds from being switched off again. The object itself is
        // not activated here, so after a finished Hide or a CloseInstant the caller has to do it.
        Engine::TweenManager::Kill(group);
        group->interactable = true;
        group->blocksRaycasts = true;
        (void)Engine::TweenFade(group, 1, kFadeSeconds);
    }
}

void ProfileEditScreenController::Hide() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Engine::TweenManager::Kill(group);
    // The fade may outlive the screen, so its end goes through a reference.
    Engine::Ref<ProfileEditScreenController> self(this);
    (void)Engine::TweenFade(group, 0, kFadeSeconds).OnComplete([self] {
        if (ProfileEditScreenController* screen = self.Get()) screen->gameObject()->SetActive(false);
    });
}

void ProfileEditScreenController::CloseInstant() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::TweenManager::Kill(group);
        // Leaves the group fully transparent, so the next Open fades in from nothing.
        group->alpha = 0;
    }
    gameObject()->SetActive(false);
}

void ProfileEditScreenController::Activate() {
    if (Engine::InputField* field = displayNameInputField.Get()) field->ActivateInputField();
    // The caret is moved in a coroutine a moment later, so that the move comes after the field has
    // taken focus and is not undone by it.
    StartCoroutine(MoveCaretToEnd());
}

Engine::Routine ProfileEditScreenController::MoveCaretToEnd() {
    co_await Engine::WaitForSeconds{0.01f};
    if (Engine::InputField* field = displayNameInputField.Get()) field->MoveTextEnd();
}

// --- content ---

Engine::InputField* CreateNameField(Engine::GameObject* parent, Engine::Vector2 position, float width);

ProfileEditScreenController* CreateProfileEditScreen(Engine::GameObject* parent) {
    using namespace ProfileArt;
    Engine::RectTransform* rect = MakeRect("ProfileEditScreen", parent, {0, 0}, {1, 1});
    Engine::GameObject* root = rect->gameObject();
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;

    // The name field and its warning at the top.
    // The name field under the profile's picture, which rises to the top while editing.
    Engine::InputField* field = CreateNameField(root, {0, -300}, 760);
    Engine::Text* warning = AddLabel(MakeBox("Warning", root, {0.5f, 1}, {0, -395}, {1000, 60}), 38, Palette::Warning);
    warning->gameObject()->SetActive(false);

    // The groups in a scroll list between the name and the buttons.
    Engine::RectTransform* viewport = MakeRect("Groups", root, {0, 0}, {1, 1}, {0, 210}, {0, -435});
    viewport->gameObject()->AddComponent<Engine::RectMask2D>();
    // Fully transparent, but it gives the scroll list a surface that catches drags starting
    // between the buttons.
    AddImage(viewport, nullptr, {1, 1, 1, 0});
    Engine::RectTransform* content = MakeRect("Content", viewport->gameObject(), {0, 1}, {1, 1});
    // With the pivot at the top edge, a change of height in LateUpdate moves only the lower edge
    // and the groups keep their place. The 1200 below is a starting height that LateUpdate
    // replaces.
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1200});
    auto* scroll = viewport->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    AvatarGroupController* defaults = CreateAvatarGroup<AvatarGroupController>(content->gameObject(), "DefaultAvatars", "profile_avatars_default");
    CollectedAvatarGroupController* collected =
        CreateAvatarGroup<CollectedAvatarGroupController>(content->gameObject(), "CollectedAvatars", "profile_avatars_collected");
    VIPClubAvatarGroupController* club = CreateAvatarGroup<VIPClubAvatarGroupController>(content->gameObject(), "VIPClubAvatars", "profile_avatars_club");

    // Cancel and save at the bottom.
    Engine::Button* cancel = AddButton(MakeBox("CancelButton", root, {0.5f, 0}, {-230, 110}, {400, 150}), Art::Pill, Palette::Secondary);
    LocalizedText::Bind(AddLabel(MakeRect("Label", cancel->gameObject(), {0, 0}, {1, 1}), 56, Palette::LightText), "profile_cancel");
    Engine::Button* save = AddButton(MakeBox("SaveButton", root, {0.5f, 0}, {230, 110}, {400, 150}), Art::Pill, Palette::Action);
    LocalizedText::Bind(AddLabel(MakeRect("Label", save->gameObject(), {0, 0}, {1, 1}), 56, Palette::LightText), "profile_save");

    bool active = root->ActiveSelf();
    // The root is off while the controller is added and filled, so its start-up code cannot run
    // before the references are set. Its earlier state is put back afterwards.
    root->SetActive(false);
    auto* screen = root->AddComponent<ProfileEditScreenController>();
    screen->canvasGroup = group;
    screen->displayNameInputField = field;
    screen->warningText = warning;
    screen->groupsContent = content;
    screen->defaultAvatarGroup = defaults;
    screen->collectedAvatarGroupController = collected;
    screen->vipClubAvatarGroupController = club;
    screen->saveButton = save;
    screen->cancelButton = cancel;
    root->SetActive(active);
    return screen;
}

// The name field every profile screen uses: a white pill with the value (plain text) and the
// placeholder, limited to the longest name.
Engine::InputField* CreateNameField(Engine::GameObject* parent, Engine::Vector2 position, float width) {
    using namespace ProfileArt;
    Engine::RectTransform* rect = MakeBox("NameField", parent, {0.5f, 1}, position, {width, 130});
    AddImage(rect, Art::Pill, Palette::Field);
    Engine::Text* value = AddLabel(MakeRect("Text", rect->gameObject(), {0, 0}, {1, 1}, {40, 0}, {-40, 0}), 58, Palette::BlueText);
    // Neither text takes taps, so a tap anywhere on the pill reaches the input field.
    value->raycastTarget = false;
    value->wordWrapping = false;
    // A long name shrinks from 58 down to 30 to stay on its single line.
    value->autoSize = true;
    value->fontSizeMin = 30;
    value->fontSizeMax = 58;
    Engine::Text* hint = AddLabel(MakeRect("Placeholder", rect->gameObject(), {0, 0}, {1, 1}, {40, 0}, {-40, 0}), 52, Palette::Hint);
    hint->raycastTarget = false;
    auto* field = rect->gameObject()->AddComponent<Engine::InputField>();
    field->textComponent = value;
    field->placeholder = hint;
    field->characterLimit = Profile::kDisplayNameMaxLength;
    return field;
}
