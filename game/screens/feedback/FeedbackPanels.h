#pragma once
// The parts of the feedback screen: the reason list (FeedbackOptionsPanelController over
// FeedbackOptionManager and its rows, FeedbackOptionController), the word panel
// (SelectWordsPanelController with a SelectWordButtonController per word of the level) and the
// text panel (WriteTextPanelController). The list rests in the card; a detail panel slides in
// from the right over it while the list moves out to the left, and both go back on confirm or
// cancel. A detail panel on screen is on the back stack, so the back key cancels it first.

#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/online/feedback/FeedbackOptions.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace TarvoStudio::FeedbackSystem {

class FeedbackOptionManager;
class FeedbackOptionsPanelController;
class SelectWordButtonController;

// Slides of the panels (seconds).
inline constexpr float kPanelSlide = 0.5f;

// One reason row: a check box, the label and, for a reason with detail, the change button that
// opens its panel again.
class FeedbackOptionController : public Engine::Behaviour {
public:
    Engine::Ref<FeedbackOptionManager> feedbackOptionManager;
    bool isSelected = false;
    OptionControllerType optionControllerType = OptionControllerType::OnlySelectable;
    Engine::Ref<Engine::GameObject> CheckMarkBox;
    Engine::Ref<Engine::GameObject> CheckMark;
    Engine::Ref<Engine::Text> optionText;
    Engine::Ref<Engine::Button> ChangeButton;
    Engine::Ref<Engine::Button> CheckMarkButton;
    std::vector<std::string> selectedWords;
    std::string selectedText;
    std::pair<std::string, std::string> feedbackOption;  // key, label

    void Init(std::pair<std::string, std::string> option);
    void HandleChange();
    void OnClickCheckBoxButton();
    void OnClickChangeButton();
    // A detail panel was cancelled: the row is unselected and its detail cleared.
    void OnClickCancelButton();
    void OnWordSelected(SelectWordButtonController* button);
    void OnWordDeSelected(SelectWordButtonController* button);
    // The row as the answer reads it.
    FeedbackAnswerRow Answer() const;

protected:
    void Awake() override;
};

// The rows, built afresh from the loaded options at each opening.
class FeedbackOptionManager : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> scrollContainer;
    // Makes one row under the container (the row template).
    std::function<FeedbackOptionController*(Engine::GameObject* parent)> rowTemplate;
    std::vector<Engine::Ref<FeedbackOptionController>> feedbackOptionControllers;
    FeedbackOptions feedbackOptions;

    void Init();
    // The submit button follows whether any row is selected.
    void OnClickOption();
    bool GetFeedbackUsed() const;
    // The "feedback" map of a dislike from the rows in display order.
    FeedbackMap GetFeedbackDictionaryWithDontLike() const;
};

// The reason list with the screen's header.
class FeedbackOptionsPanelController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> panelRectTransform;
    Engine::Ref<FeedbackOptionManager> feedbackOptionManager;
    Engine::Ref<Engine::GameObject> PopUpHeader;
    // The screen's Cancel and Submit, which go with the header: a detail panel has its own.
    Engine::Ref<Engine::GameObject> PopUpFooter;
    float width = 0;

    void Init();
    void Show();
    void Hide();

protected:
    void Start() override;
};

// What the word and the text panel share: each opens for one row, slides in from the right over
// the reason list, stands on the back stack while shown and goes back to the list on confirm or
// cancel (a cancel clears the row's detail).
class FeedbackDetailPanelController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> panelRectTransform;
    Engine::Ref<FeedbackOptionController> feedbackOptionController;
    Engine::Ref<Engine::Button> confirmButton;
    Engine::Ref<Engine::Button> cancelButton;
    Engine::Ref<Engine::Text> infoText;
    float width = 0;

    void Show();
    void Hide();
    void HideNoAnim();
    virtual void OnClickConfirmButton() = 0;
    void OnClickCancelButton();
    bool IsShown() const { return shown_; }

protected:
    void Start() override;
    // Puts the panel's cancel on the back stack, or takes it off.
    virtual void SetOnBackStack(bool on) = 0;
    // What the panel lets go of as it hides, before it leaves the back stack.
    virtual void OnHide() {}
    // The reason list back in the card.
    static void ShowList();

    bool shown_ = false;

private:
    void SlideOut(float seconds);
};

// The level's words as buttons; the picked ones stay with the row.
class SelectWordsPanelController : public FeedbackDetailPanelController {
public:
    static constexpr const char* kInfoKey = "feedback_popup_select_word_info";
    static constexpr const char* kCancelName = "SelectWordsOnClickCancelButton";

    Engine::Ref<Engine::RectTransform> scrollContainer;
    std::function<SelectWordButtonController*(Engine::GameObject* parent)> wordButtonTemplate;
    std::vector<Engine::Ref<SelectWordButtonController>> feedbackSelectWordControllers;

    void Init(FeedbackOptionController* row);
    void OnClickConfirmButton() override;

protected:
    void SetOnBackStack(bool on) override;
};

// One word of the level.
class SelectWordButtonController : public Engine::Behaviour {
public:
    Engine::Ref<SelectWordsPanelController> selectWordsPanelController;
    bool isSelected = false;
    std::string word;
    Engine::Ref<Engine::Text> wordText;
    Engine::Ref<Engine::Button> SelectButton;
    Engine::Ref<Engine::Image> Background;
    Engine::Color defaultBackgroundColor = Engine::Color::White();
    Engine::Color selectedBackgroundColor = Engine::Color::White();
    Engine::Color defaultTextColor = Engine::Color::White();
    Engine::Color selectedTextColor = Engine::Color::White();

    void Init(std::string text);
    void HandleChange();
    void OnClickCheckBoxButton();

protected:
    void Awake() override;
};

// A free text for the row.
class WriteTextPanelController : public FeedbackDetailPanelController {
public:
    static constexpr const char* kCancelName = "WriteTextOnClickCancelButton";
    // The longest text a player can write, in UTF-16 units.
    static constexpr int kTextLimit = 500;

    Engine::Ref<Engine::InputField> inputField;

    void Init(FeedbackOptionController* row);
    void OnClickConfirmButton() override;

protected:
    void SetOnBackStack(bool on) override;
    void OnHide() override;
};

}  // namespace TarvoStudio::FeedbackSystem
