#pragma once
// A one-line text field: a tap focuses it (the on-screen keyboard of a phone), typed text goes
// in at the end, Backspace takes the last character away, Return submits. The value is shown
// as plain text (markup in it is never interpreted), with the placeholder label while empty and
// a blinking caret after the text while focused. The character limit counts UTF-16 units.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace Engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    static constexpr float kCaretBlinkSeconds = 0.5f;

    // The label that shows the value, and the one shown while the value is empty.
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;  // 0: no limit

    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onSubmit;

    const std::string& text() const { return text_; }
    // Sets the value (cut to the limit) and raises onValueChanged when it changed.
    void SetText(std::string value);
    // Sets the value without raising onValueChanged.
    void SetTextWithoutNotify(std::string value);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // The caret's place: the end of the text is the only place text goes in.
    void MoveTextEnd() { caretVisible_ = true; caretTime_ = 0; Refresh(); }

    void OnPointerClick(PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    std::string Limited(std::string value) const;
    void Refresh();

    std::string text_;
    bool focused_ = false;
    bool caretVisible_ = false;
    float caretTime_ = 0;
};

}  // namespace Engine
