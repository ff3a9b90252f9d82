/*
 * Keeps one line of editable text and mirrors it into a Text component and a placeholder. While
 * focused, Update polls Input and edits text_; SetText and typing both go through Append, so one
 * filter and one limit serve both. Refresh then rebuilds the display from text_, and the caret
 * exists only in shown_.
 */
#include "platform/InputField.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/Utf8.h"

namespace engine {

namespace {
constexpr std::string_view kCaret = "|";
}

void InputField::SetText(std::string_view text) {
    text_.clear();
    Append(text);
    Refresh();
}

void InputField::SetCharacterLimit(std::size_t limit) {
    characterLimit_ = limit;
    // Running the text through SetText again cuts it to the new limit. The copy is needed because
    // SetText clears text_ before it reads its argument.
    SetText(std::string(text_));
}

void InputField::ActivateInputField() {
    focused_ = true;
    Refresh();
}

void InputField::DeactivateInputField() {
    focused_ = false;
    Refresh();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    if (text) text->SetRichText(false);
    Refresh();
}

void InputField::SetPlaceholder(Text* placeholder) {
    placeholder_ = placeholder;
    Refresh();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() { focused_ = false; }

void InputField::Update() {
    if (!focused_) return;
    bool changed = Append(Input::InputString());
    // Typed text goes in first, so a Backspace in the same frame removes its last character.
    // RemoveLast stands left of the || so that it runs even when text was added.
    if (Input::GetKeyDown(KeyCode::Backspace)) changed = RemoveLast() || changed;
    if (changed) {
        Refresh();
        OnValueChanged(text_);
    }
    if (Input::GetKeyDown(KeyCode::Return)) OnSubmit(text_);
}

// Takes whole, printable characters up to the limit; malformed bytes are skipped.
bool InputField::Append(std::string_view typed) {
    std::size_t count = Utf8::Length(text_).value_or(0);
    bool changed = false;
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t start = i;
        std::optional<char32_t> cp = Utf8::Next(typed, i);
        if (!cp || Utf8::IsControl(*cp)) continue;
        if (characterLimit_ > 0 && count >= characterLimit_) break;
        text_.append(typed.substr(start, i - start));
        ++count;
        changed = true;
    }
    return changed;
}

bool InputField::RemoveLast() {
    if (text_.empty()) return false;
    // Steps back over UTF-8 continuation bytes to the lead byte: for "aé" (61 C3 A9) it stops at
    // index 1 and erases both bytes of the é.
    std::size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    text_.erase(end);
    return true;
}

void InputField::Refresh() {
    if (Text* text = textComponent_.Get()) {
        shown_.assign(text_);
        if (focused_) shown_.append(kCaret);
        text->SetText(shown_);
    }
    if (Text* placeholder = placeholder_.Get()) placeholder->gameObject()->SetActive(text_.empty() && !focused_);
}

}  // namespace engine
