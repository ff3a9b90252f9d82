// The input field as a person types into it: only while focused, printable characters up
// to the limit (counted in characters), Backspace taking back whole characters, Return
// submitting, and what was typed shown as written.
#include "platform/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/UiFixture.h"

namespace {

class UiInputFieldTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Canvas* canvas = AddCanvas("Canvas", 0);
        auto* go = engine::GameObject::CreateUI("Field", canvas->transform());
        text = engine::GameObject::CreateUI("Text", go->transform())->AddComponent<engine::Text>();
        field = go->AddComponent<engine::InputField>();
        field->SetTextComponent(text);
    }
    void Type(const std::string& typed) {
        input.Type(typed);
        RunFrames(2);
    }
    void Press(engine::KeyCode key) {
        input.KeyPress(key);
        RunFrames(3);
    }

    engine::ScriptedInput input;
    engine::Text* text = nullptr;
    engine::InputField* field = nullptr;
};

TEST_F(UiInputFieldTest, TakesPrintableTextOnlyWhileFocused) {
    Type("lost");
    EXPECT_EQ(field->GetText(), "");
    field->ActivateInputField();
    Type("Ro\x01" "b\tin\x7f");
    EXPECT_EQ(field->GetText(), "Robin");
    EXPECT_EQ(text->GetText(), "Robin|");  // the caret while focused
    Type("\xC3");  // half a character
    EXPECT_EQ(field->GetText(), "Robin");
}

TEST_F(UiInputFieldTest, TheLimitAndBackspaceCountCharactersNotBytes) {
    field->SetCharacterLimit(3);
    field->ActivateInputField();
    Type("\xC3\xA9\xC3\xA8\xE2\x82\xAC\xC3\xAB");  // é è € ë
    EXPECT_EQ(field->GetText(), "\xC3\xA9\xC3\xA8\xE2\x82\xAC");
    Press(engine::KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "\xC3\xA9\xC3\xA8");
    field->SetText("abcdef");
    EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(UiInputFieldTest, MarkupIsShownAsWrittenAndReturnSubmits) {
    std::vector<std::string> submitted;
    field->OnSubmit.Add([&submitted](const std::string& t) { submitted.push_back(t); });
    field->ActivateInputField();
    Type("<color=red>x</color>");
    EXPECT_FALSE(text->RichText());
    EXPECT_EQ(field->GetText(), "<color=red>x</color>");
    Press(engine::KeyCode::Return);
    EXPECT_EQ(submitted, std::vector<std::string>{"<color=red>x</color>"});
}

}  // namespace
