/*
 * Runs the steps in which a player names the reasons for a dislike: rows come from the screen's
 * options, a tap flips a row, and a reason with detail opens its word or text panel while the list
 * slides away. The row is the shared state. The panels write picked words or typed text into it,
 * and FeedbackOptionManager reads the rows back for the submit button and the answer. A detail
 * panel must get its row through Init before Show, because its contents and its cancel both work
 * on that row.
 */
#include "game/screens/feedback/FeedbackPanels.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/util/Helpers.h"
#include "game/screens/feedback/FeedbackScreenManager.h"

#include <algorithm>

namespace TarvoStudio::FeedbackSystem {
namespace {

// The tap feedback of a row's label and change button, and of a word button.
constexpr float kLabelSquash = 0.75f;
// Scale factors with 1 as rest: the change button shrinks to 80% of its height, a word button to
// 80% in both directions. kWordPulse is the seconds of one half of the word's pulse, so down and
// back take 0.1 s.
constexpr float kChangeSquash = 0.8f;
constexpr float kWordSquash = 0.8f;
constexpr float kWordPulse = 0.05f;

FeedbackScreenManager* Screen() { return FeedbackScreenManager::instance().Get(); }
FeedbackOptionsPanelController* List() {
    FeedbackScreenManager* screen = Screen();
    return screen ? screen->feedbackOptionsPanelController.Get() : nullptr;
}

// Measured once the panel has a size (a panel made before its canvas was laid out reads 0).
float WidthOf(const Engine::Ref<Engine::RectTransform>& panel, float& width) {
    // A width of 0 is not kept, so the next call measures again: a first call may return 0 and a
    // later one 880. Once positive, the value stays in the panel's own field and is no longer
    // measured.
    if (width <= 0) {
        if (Engine::RectTransform* rect = panel.Get()) width = rect->rect().width;
    }
    return width;
}

// A panel out of its place (clipped beside the card) takes no taps.
void TakeTaps(Engine::RectTransform* rect, bool take) {
    if (!rect) return;
    // The screen builder gives the sliding panels no CanvasGroup, so the first slide adds one and
    // later slides find it again.
    Engine::CanvasGroup* group = rect->gameObject()->GetComponent<Engine::CanvasGroup>();
    if (!group) group = rect->gameObject()->AddComponent<Engine::CanvasGroup>();
    group->interactable = take;
    group->blocksRaycasts = take;
}

// Moves a panel to x, where 0 is its place in the card and plus or minus one width is parked
// beside it. Taps are switched at the start of the slide, not at its end: a leaving panel stops
// reacting at once, and an arriving one can be used while it still moves.
void SlideTo(Engine::RectTransform* rect, float x, float seconds) {
    TakeTaps(rect, x == 0);
    if (!rect) return;
    // A slide still running would go on pulling the panel to its old target, even after the direct
    // placement below.
    Engine::TweenManager::Kill(rect);
    if (seconds <= 0) {
        rect->SetAnchoredPosition({x, 0});
        return;
    }
    (void)Engine::TweenAnchorPos(rect, {x, 0}, seconds).SetLink(rect);
}

// Scales the height to `to` and back, 100 ms each way. A squash still running is completed first,
// so that quick taps start from the resting height and not from a half-squashed one.
void Squash(Engine::Transform* transform, float to) {
    if (!transform) return;
    Engine::TweenManager::Complete(transform);
    (void)Engine::TweenScaleY(transform, to, GameConstants::AnimTime_100_ms)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::Linear)
        .SetLink(transform);
}

Manager::UIManager* Ui() { return Manager::UIManager::instance().Get(); }

// The old rows go at the end of the frame; out of the layout at once.
void ClearChildren(Engine::RectTransform* container) {
    if (!container) return;
    // The children still exist until the end of the frame, while new rows are added in this one.
    // Left active, old and new would be laid out together.
    for (size_t i = 0; i < container->ChildCount(); ++i) container->GetChild(i)->gameObject()->SetActive(false);
    Util::Helpers::DeleteAllChildren(container);
}

// Puts value in place of each "{0}". The search goes on behind the inserted text, so a value that
// itself holds "{0}" cannot loop forever. With "a {0} b {0}" and "xy", the first hit is at 2, the
// search resumes at 4 and finds the second at 7, giving "a xy b xy".
std::string Fill(std::string text, const std::string& value) {
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

}  // namespace

// --- a reason row ---

void FeedbackOptionController::Awake() {
    // Awake reads the button refs, so whoever makes a row has to fill them in before this runs.
    if (Engine::Button* check = CheckMarkButton.Get())
        check->onClick.AddListener(Engine::Action::Bind(this, &FeedbackOptionController::OnClickCheckBoxButton));
    if (Engine::Button* change = ChangeButton.Get())
        change->onClick.AddListener(Engine::Action::Bind(this, &FeedbackOptionController::OnClickChangeButton));
}

// Needs feedbackOptionManager to be set first, since the row's type is looked up there by the
// option's key. Without a manager the row falls back to a plain check box with no detail panel.
void FeedbackOptionController::Init(std::pair<std::string, std::string> option) {
    feedbackOption = std::move(option);
    const FeedbackOptionManager* manager = feedbackOptionManager.Get();
    optionControllerType = manager ? manager->feedbackOptions.TypeOf(feedbackOption.first) : OptionControllerType::OnlySelectable;
    if (Engine::Text* label = optionText.Get()) label->SetText(feedbackOption.second);
    HandleChange();
}

// Brings the row's look and detail in line with isSelected. It has side effects beyond the look: a
// selected row with detail opens its panel, and an unselected one loses its words or text. Call it
// once per change, not as a plain refresh.
void FeedbackOptionController::HandleChange() {
    if (Engine::GameObject* mark = CheckMark.Get()) mark->SetActive(isSelected);
    if (optionControllerType == OptionControllerType::OnlySelectable) {
        if (Engine::Button* change = ChangeButton.Get()) change->gameObject()->SetActive(false);
        return;
    }
    if (Engine::Button* change = ChangeButton.Get()) change->gameObject()->SetActive(isSelected);
    if (!isSelected) {
        // Just the detail that fits the row's type is cleared; the other one is not filled for
        // this type.
        if (optionControllerType == OptionControllerType::SelectByWord) selectedWords.clear();
        else selectedText.clear();
        return;
    }
    // Selecting a reason with detail opens its panel at once.
    OnClickChangeButton();
}

void FeedbackOptionController::OnClickCheckBoxButton() {
    // The tap's own click (the sound manager clicks every tapped button) is the row's sound.
    if (Engine::Text* label = optionText.Get()) Squash(label->transform(), kLabelSquash);
    // The flag is flipped before the manager is told, because the manager reads the rows' flags to
    // set the submit button. If the sole selected row is tapped, it must already count as off for
    // Submit to be disabled.
    isSelected = !isSelected;
    if (FeedbackOptionManager* manager = feedbackOptionManager.Get()) manager->OnClickOption();
    HandleChange();
}

// Opens the detail panel of the row's type, both from the pencil and from HandleChange when the
// row has just been selected. A plain row has no panel, so it returns before the list is hidden.
void FeedbackOptionController::OnClickChangeButton() {
    if (Engine::Button* change = ChangeButton.Get()) {
        Engine::TweenManager::Complete(change->transform());
        (void)Engine::TweenScaleY(change->transform(), kChangeSquash, GameConstants::AnimTime_100_ms)
            .SetLoops(2, Engine::LoopType::Yoyo)
            .SetLink(change->transform());
    }
    FeedbackScreenManager* screen = Screen();
    if (!screen) return;
    if (optionControllerType == OptionControllerType::SelectByWord) {
        if (SelectWordsPanelController* panel = screen->selectWordsPanelController.Get()) {
            // Init hands over the row and fills the panel from it, so that the panel slides in
            // with the right contents.
            panel->Init(this);
            panel->Show();
        }
    } else if (optionControllerType == OptionControllerType::SelectByText) {
        if (WriteTextPanelController* panel = screen->writeTextPanelController.Get()) {
            panel->Init(this);
            panel->Show();
        }
    } else {
        return;
    }
    if (FeedbackOptionsPanelController* list = screen->feedbackOptionsPanelController.Get()) list->Hide();
}

void FeedbackOptionController::OnClickCancelButton() {
    // The change button shows on selected rows alone, so a row with an open panel is selected and
    // this flip turns it off. HandleChange then clears the detail, including words or text
    // confirmed at an earlier opening, and opens no panel.
    isSelected = !isSelected;
    if (FeedbackOptionManager* manager = feedbackOptionManager.Get()) manager->OnClickOption();
    HandleChange();
}

void FeedbackOptionController::OnWordSelected(SelectWordButtonController* button) {
    if (!button) return;
    // A word is listed once, even if two buttons carry the same word. The order is that of the
    // taps, not that of the level.
    if (std::find(selectedWords.begin(), selectedWords.end(), button->word) == selectedWords.end())
        selectedWords.push_back(button->word);
}

void FeedbackOptionController::OnWordDeSelected(SelectWordButtonController* button) {
    if (!button) return;
    auto found = std::find(selectedWords.begin(), selectedWords.end(), button->word);
    if (found != selectedWords.end()) selectedWords.erase(found);
}

FeedbackAnswerRow FeedbackOptionController::Answer() const {
    return {feedbackOption.first, optionControllerType, isSelected, selectedWords, selectedText};
}

// --- the rows ---

void FeedbackOptionManager::Init() {
    // The options are copied from the screen at this moment; options loaded later show up at the
    // next Init. The old rows are dropped even when there is nothing to show in their place.
    if (FeedbackScreenManager* screen = Screen()) feedbackOptions = screen->feedbackOptions;
    ClearChildren(scrollContainer.Get());
    feedbackOptionControllers.clear();
    if (!feedbackOptions.Options || !rowTemplate) return;
    Engine::GameObject* parent = scrollContainer ? scrollContainer->gameObject() : gameObject();
    for (const auto& [key, label] : *feedbackOptions.Options) {
        FeedbackOptionController* row = rowTemplate(parent);
        if (!row) continue;
        row->gameObject()->SetActive(true);
        // The row's Init looks up its type through this ref, so the ref comes first.
        row->feedbackOptionManager = Engine::Ref<FeedbackOptionManager>(this);
        row->Init({key, label});
        feedbackOptionControllers.emplace_back(row);
    }
}

void FeedbackOptionManager::OnClickOption() {
    if (FeedbackScreenManager* screen = Screen()) screen->EnableSubmitButton(GetFeedbackUsed());
}

// True as soon as one living row is selected; with no rows it is false, which disables Submit.
// Whether the detail has been filled in plays no part.
bool FeedbackOptionManager::GetFeedbackUsed() const {
    return std::any_of(feedbackOptionControllers.begin(), feedbackOptionControllers.end(),
                       [](const Engine::Ref<FeedbackOptionController>& row) { return row && row->isSelected; });
}

// Asks the living rows for their answers in display order, selected or not, and leaves it to
// DislikeFeedback to turn them into the map. The map is logged on the way out.
FeedbackMap FeedbackOptionManager::GetFeedbackDictionaryWithDontLike() const {
    std::vector<FeedbackAnswerRow> rows;
    for (const auto& row : feedbackOptionControllers) {
        if (row) rows.push_back(row->Answer());
    }
    FeedbackMap map = DislikeFeedback(rows);
    Engine::Log::Info(std::string(FeedbackScreenManager::kObjectToSendLog) + LoggableFeedback(map));
    return map;
}

// --- the reason list ---

void FeedbackOptionsPanelController::Start() { SlideTo(panelRectTransform.Get(), -WidthOf(panelRectTransform, width), 0); }

// Opens the list without a slide. The header and footer are switched on here because an earlier
// Hide may have left them off.
void FeedbackOptionsPanelController::Init() {
    if (FeedbackOptionManager* manager = feedbackOptionManager.Get()) manager->Init();
    SlideTo(panelRectTransform.Get(), 0, 0);
    for (Engine::GameObject* part : {PopUpHeader.Get(), PopUpFooter.Get()})
        if (part) part->SetActive(true);
}

// The header and footer disappear as the slide starts, while Show brings them back when its slide
// has ended. This keeps the screen's Cancel and Submit away from the detail panel's own buttons.
void FeedbackOptionsPanelController::Hide() {
    SlideTo(panelRectTransform.Get(), -WidthOf(panelRectTransform, width), kPanelSlide);
    for (Engine::GameObject* part : {PopUpHeader.Get(), PopUpFooter.Get()})
        if (part) part->SetActive(false);
}

void FeedbackOptionsPanelController::Show() {
    Engine::RectTransform* rect = panelRectTransform.Get();
    if (!rect) return;
    Engine::TweenManager::Kill(rect);
    TakeTaps(rect, true);
    // The end of the slide comes half a second later, when the parts may be gone. Refs are
    // therefore captured and tested again there, not raw pointers.
    Engine::Ref<Engine::GameObject> header = PopUpHeader, footer = PopUpFooter;
    (void)Engine::TweenAnchorPos(rect, {0, 0}, kPanelSlide).SetLink(rect).OnComplete([header, footer] {
        for (Engine::GameObject* part : {header.Get(), footer.Get()})
            if (part) part->SetActive(true);
    });
}

// --- the detail panels ---

namespace {
// A detail panel's cancel on the back stack, named for the panel.
void SetCancelOnBackStack(FeedbackDetailPanelController* panel, const char* name, Manager::MenuType menu, bool on) {
    Manager::UIManager* ui = Ui();
    if (!ui) return;
    // Adding and removing build the action from the same panel, method and name, so both calls
    // describe the same entry.
    const Manager::BackAction cancel = Manager::BackAction::Bind(panel, &FeedbackDetailPanelController::OnClickCancelButton, name);
    if (on) ui->AddToBackButtonStack(cancel, menu);
    else ui->RemoveFromBackButtonStack(cancel, true);
}
}  // namespace

void FeedbackDetailPanelController::Start() {
    // Show can come before Start. Parking the panel then would throw a panel that is already
    // sliding in back out of the card.
    if (!shown_) SlideTo(panelRectTransform.Get(), WidthOf(panelRectTransform, width), 0);
    if (Engine::Button* confirm = confirmButton.Get())
        confirm->onClick.AddListener(Engine::Action::Bind(this, &FeedbackDetailPanelController::OnClickConfirmButton));
    if (Engine::Button* cancel = cancelButton.Get())
        cancel->onClick.AddListener(Engine::Action::Bind(this, &FeedbackDetailPanelController::OnClickCancelButton));
}

void FeedbackDetailPanelController::Show() {
    shown_ = true;
    SetOnBackStack(true);
    SlideTo(panelRectTransform.Get(), 0, kPanelSlide);
}

void FeedbackDetailPanelController::Hide() { SlideOut(kPanelSlide); }

// Takes the same path with 0 seconds, so the panel jumps to its parked place and still leaves the
// back stack.
void FeedbackDetailPanelController::HideNoAnim() { SlideOut(0); }

void FeedbackDetailPanelController::SlideOut(float seconds) {
    // Cleared first, so that a confirm or cancel arriving during the slide out finds the panel
    // closed and does nothing.
    shown_ = false;
    OnHide();
    SetOnBackStack(false);
    SlideTo(panelRectTransform.Get(), WidthOf(panelRectTransform, width), seconds);
}

void FeedbackDetailPanelController::OnClickCancelButton() {
    if (!shown_) return;
    // The row is reset before the list returns, so the list slides in with the check mark gone and
    // Submit already up to date.
    if (FeedbackOptionController* row = feedbackOptionController.Get()) row->OnClickCancelButton();
    Hide();
    ShowList();
}

void FeedbackDetailPanelController::ShowList() {
    if (FeedbackOptionsPanelController* list = List()) list->Show();
}

// --- the word panel ---

void SelectWordsPanelController::SetOnBackStack(bool on) {
    SetCancelOnBackStack(this, kCancelName, Manager::MenuType::FeedbackSelectWordsPanel, on);
}

// Fills the panel for one row. The row is stored before the buttons are made, because a button's
// Init reaches through the panel to the row to see whether its word is picked.
void SelectWordsPanelController::Init(FeedbackOptionController* row) {
    feedbackOptionController = Engine::Ref<FeedbackOptionController>(row);
    if (Engine::Text* info = infoText.Get()) {
        const auto* texts = Manager::LocalizationManager::instance().Get();
        // With no localization the key itself is shown; it holds no "{0}", so Fill leaves it as it
        // is.
        const std::string format = texts ? texts->GetLocalizedValue(kInfoKey) : std::string(kInfoKey);
        info->SetText(Fill(format, row ? row->feedbackOption.second : std::string()));
    }
    ClearChildren(scrollContainer.Get());
    feedbackSelectWordControllers.clear();
    FeedbackScreenManager* screen = Screen();
    if (!screen || !wordButtonTemplate) return;
    Engine::GameObject* parent = scrollContainer ? scrollContainer->gameObject() : gameObject();
    for (const std::string& word : screen->puzzleWords) {
        SelectWordButtonController* button = wordButtonTemplate(parent);
        if (!button) continue;
        button->gameObject()->SetActive(true);
        button->selectWordsPanelController = Engine::Ref<SelectWordsPanelController>(this);
        button->Init(word);
        feedbackSelectWordControllers.emplace_back(button);
    }
}

// The taps have already written the words into the row, so there is nothing to hand over.
// Confirming with no word picked is allowed and leaves the row selected.
void SelectWordsPanelController::OnClickConfirmButton() {
    if (!shown_) return;
    Hide();
    ShowList();
}

// --- a word ---

void SelectWordButtonController::Awake() {
    if (Engine::Button* button = SelectButton.Get())
        button->onClick.AddListener(Engine::Action::Bind(this, &SelectWordButtonController::OnClickCheckBoxButton));
}

void SelectWordButtonController::Init(std::string text) {
    word = std::move(text);
    if (Engine::Text* label = wordText.Get()) label->SetText(word);
    const SelectWordsPanelController* panel = selectWordsPanelController.Get();
    const FeedbackOptionController* row = panel ? panel->feedbackOptionController.Get() : nullptr;
    // The state comes from the row, so a panel opened again by the pencil shows the earlier picks:
    // with "CAT" in the row, the CAT button starts selected and the DOG button does not.
    isSelected = row && std::find(row->selectedWords.begin(), row->selectedWords.end(), word) != row->selectedWords.end();
    HandleChange();
}

void SelectWordButtonController::HandleChange() {
    if (Engine::Image* background = Background.Get()) {
        // A second tap within 100 ms would otherwise leave two tweens pulling the colour towards
        // different targets.
        Engine::TweenManager::Kill(background);
        (void)Engine::TweenColor(background, isSelected ? selectedBackgroundColor : defaultBackgroundColor,
                                 GameConstants::AnimTime_100_ms)
            .SetLink(background);
    }
    if (Engine::Text* label = wordText.Get()) {
        Engine::TweenManager::Kill(label);
        (void)Engine::TweenColor(label, isSelected ? selectedTextColor : defaultTextColor, GameConstants::AnimTime_100_ms)
            .SetLink(label);
    }
}

void SelectWordButtonController::OnClickCheckBoxButton() {
    Engine::Transform* t = transform();
    // Killing a running pulse leaves the scale where it was, say 0.9. The new pulse then goes to
    // 0.8 and back to 0.9, which is why its end sets the scale to 1.
    Engine::TweenManager::Kill(t);
    (void)Engine::TweenScale(t, kWordSquash, kWordPulse).SetLoops(2, Engine::LoopType::Yoyo).SetLink(t).OnComplete([t] {
        t->localScale = {1, 1, 1};
    });
    SelectWordsPanelController* panel = selectWordsPanelController.Get();
    FeedbackOptionController* row = panel ? panel->feedbackOptionController.Get() : nullptr;
    if (row) {
        // isSelected still holds the state before the tap here, so a selected word is taken out of
        // the row and another is put in. The flip follows below.
        if (isSelected) row->OnWordDeSelected(this);
        else row->OnWordSelected(this);
    }
    isSelected = !isSelected;
    HandleChange();
}

// --- the text panel ---

void WriteTextPanelController::SetOnBackStack(bool on) {
    SetCancelOnBackStack(this, kCancelName, Manager::MenuType::FeedbackWriteTextPanel, on);
}

void WriteTextPanelController::OnHide() {
    // Without this the field would keep the input after its panel has left the card.
    if (Engine::InputField* field = inputField.Get()) field->DeactivateInputField();
}

void WriteTextPanelController::Init(FeedbackOptionController* row) {
    feedbackOptionController = Engine::Ref<FeedbackOptionController>(row);
    if (Engine::InputField* field = inputField.Get()) {
        // Starts from the row's stored text, so the pencil lets the player go on with what was
        // written, and focuses the field at once.
        field->SetText(row ? row->selectedText : std::string());
        field->ActivateInputField();
    }
}


void WriteTextPanelController::OnClickConfirmButton() {
    if (!shown_) return;
    // The text is read before Hide, which deactivates the field. An empty text counts as a cancel:
    // the row is unselected and the panel closes by that path. Spaces are not trimmed, so a lone
    // space is kept as an answer.
    const std::string text = inputField ? inputField->text() : std::string();
    if (text.empty()) {
        OnClickCancelButton();
        return;
    }
    Hide();
    if (FeedbackOptionController* row = feedbackOptionController.Get()) row->selectedText = text;
    ShowList();
}

}  // namespace TarvoStudio::FeedbackSystem
