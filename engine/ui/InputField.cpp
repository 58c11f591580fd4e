#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/text/Text.h"

namespace Engine {
namespace {

// The text without its last code point (a surrogate pair goes as one).
std::string WithoutLast(const std::string& utf8) {
    std::u16string wide = Strings::ToUtf16(utf8);
    if (wide.empty()) return utf8;
    size_t cut = wide.size() - 1;
    if (cut > 0 && wide[cut] >= 0xDC00 && wide[cut] <= 0xDFFF && wide[cut - 1] >= 0xD800 && wide[cut - 1] <= 0xDBFF) --cut;
    return Strings::ToUtf8(wide.substr(0, cut));
}

// Typed text keeps printable characters only: a line break or a control code never enters a
// one-line field.
std::string Printable(const std::string& utf8) {
    std::u16string wide = Strings::ToUtf16(utf8);
    std::u16string out;
    for (char16_t c : wide) {
        if (c >= 0x20 && c != 0x7f) out += c;
    }
    return Strings::ToUtf8(out);
}

}  // namespace

void InputField::Awake() { Refresh(); }

std::string InputField::Limited(std::string value) const {
    if (characterLimit <= 0) return value;
    std::u16string wide = Strings::ToUtf16(value);
    if (wide.size() <= static_cast<size_t>(characterLimit)) return value;
    size_t cut = static_cast<size_t>(characterLimit);
    // Never split a surrogate pair.
    if (wide[cut] >= 0xDC00 && wide[cut] <= 0xDFFF) --cut;
    return Strings::ToUtf8(wide.substr(0, cut));
}

void InputField::SetTextWithoutNotify(std::string value) {
    text_ = Limited(std::move(value));
    Refresh();
}

void InputField::SetText(std::string value) {
    std::string limited = Limited(std::move(value));
    if (limited == text_) return;
    text_ = std::move(limited);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    focused_ = true;
    caretVisible_ = true;
    caretTime_ = 0;
    Refresh();
}

void InputField::DeactivateInputField() {
    focused_ = false;
    Refresh();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    focused_ = false;
    Refresh();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string value = text_;
    if (Input::GetKeyDown(KeyCode::Backspace)) value = WithoutLast(value);
    value += Printable(Input::InputString());
    SetText(value);
    caretTime_ += Time::unscaledDeltaTime();
    if (caretTime_ >= kCaretBlinkSeconds) {
        caretTime_ = 0;
        caretVisible_ = !caretVisible_;
        Refresh();
    }
    if (Input::GetKeyDown(KeyCode::Return)) onSubmit.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* label = textComponent.Get()) {
        label->richText = false;
        // While empty the placeholder shows alone: a caret in the middle would cut through it.
        label->SetText(text_ + (focused_ && caretVisible_ && !text_.empty() ? "|" : ""));
    }
    if (Text* hint = placeholder.Get()) hint->gameObject()->SetActive(text_.empty());
}

}  // namespace Engine
