#pragma once
// InputField: one line of typed text. A tap focuses it; while focused it takes the text
// typed each frame (Input::InputString), Backspace takes the last character back and
// Return raises OnSubmit. Control characters never enter it, the limit counts characters
// (not bytes), and the text is shown as written: markup is not interpreted. The field
// shows its placeholder while empty and a caret while focused.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventHandlers.h"
#include "platform/Object.h"

namespace engine {

class Text;

class InputField : public Behaviour, public IPointerClickHandler {
public:
    const std::string& GetText() const { return text_; }
    // Cut to the limit and stripped of control characters, as typing would.
    void SetText(std::string_view text);
    std::size_t CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(std::size_t limit);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // The text that shows what was typed, and the hint shown while nothing is.
    void SetTextComponent(Text* text);
    void SetPlaceholder(Text* placeholder);

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnSubmit;

    void OnPointerClick(PointerEventData& eventData) override;
    void Update() override;
    void OnDisable() override;

private:
    bool Append(std::string_view typed);
    bool RemoveLast();
    void Refresh();

    std::string text_;
    std::size_t characterLimit_ = 0;  // 0: none
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Text> placeholder_;
    std::string shown_;
};

}  // namespace engine
