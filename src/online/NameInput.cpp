/*
 * Builds the name popup's scene and runs it. Build creates the node tree, and InitializeView later
 * finds the parts in it by name and wires the buttons and the field. Done and the field's submit
 * share one handler, which either stores the normalized name and closes or replays the
 * instruction; Close goes through Back, which makes sure some name is stored. Each entry into the
 * popup also records that it was shown, which CanShow reads.
 */
#include "online/NameInput.h"

#include "framework/GameDefine.h"
#include "online/InputRules.h"
#include "online/UserService.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Preferences.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TweenSequence.h"
#include "ui/GAnimationUtility.h"
#include "ui/GButton.h"
#include "ui/GLayoutKit.h"
#include "ui/GScenePopup.h"

namespace {

// Layout, in units of the 540 × 960 reference screen, from the popup's middle.
const engine::Vector2 kPanelSize{460, 380};
const engine::Vector2 kTitleSize{400, 60};
const engine::Vector2 kTitlePosition{0, 140};
constexpr int kTitleFontSize = 32;
const engine::Vector2 kFieldSize{380, 64};
const engine::Vector2 kFieldPosition{0, 70};
constexpr int kFieldFontSize = 26;
const engine::Vector2 kInstructionSize{420, 40};
// It rises 70 units as it fades, to just below the field.
const engine::Vector2 kInstructionPosition{0, -60};
constexpr int kInstructionFontSize = 18;
const engine::Vector2 kDoneSize{220, 76};
const engine::Vector2 kDonePosition{0, -125};
constexpr int kDoneFontSize = 28;
const engine::Vector2 kCloseSize{64, 64};
// Puts the button in the panel's top right corner: its edges reach 196 + 32 = 228 and 157 + 32 =
// 189, just inside the panel's half sizes of 230 and 190.
const engine::Vector2 kClosePosition{196, 157};
const engine::Color kCocoa = engine::Color::Hex(0x6b4634);
const engine::Color kHint = engine::Color::Hex(0x6b4634, 0.45f);
const engine::Color kCoral = engine::Color::Hex(0xee6a5e);
constexpr const char* kInstruction = "Use 3 to 20 letters, without < or >";

// Instruction animation (real seconds, units).
constexpr float kInstructionGrow = 0.3f;
constexpr float kInstructionRiseTime = 1.0f;
// From -60 the text's middle ends at 10 and its box tops out at 30, which leaves 8 units below the
// field's lower edge at 70 - 32 = 38.
constexpr float kInstructionRise = 70;
constexpr float kInstructionFade = 0.3f;

engine::InputField* BuildField(engine::Transform* parent) {
    engine::GameObject* box = GLayoutKit::Node("InputField", parent, kFieldSize, kFieldPosition);
    GLayoutKit::Picture(box, "UI/panel_inner", engine::Color::White(), true, 2)->SetRaycastTarget(true);
    // Placeholder and typed text have the same insets, size and alignment, so typing starts
    // exactly where the hint stood.
    engine::Text* placeholder = GLayoutKit::Label(GLayoutKit::Fill("Placeholder", box->transform(), 20, 0, 20, 0),
                                                  "Type a name", kFieldFontSize, kHint, engine::TextAnchor::MiddleLeft);
    engine::Text* text = GLayoutKit::Label(GLayoutKit::Fill("Text", box->transform(), 20, 0, 20, 0), "", kFieldFontSize,
                                           kCocoa, engine::TextAnchor::MiddleLeft);
    text->SetOverflow(engine::TextOverflow::Overflow);
    auto* field = box->AddComponent<engine::InputField>();
    // Caps the length while typing; names that are too short or hold refused characters are caught
    // only in the Done handler.
    field->SetCharacterLimit(online::kMaxNameLength);
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    return field;
}

// The node names "Panel", "InputField", "Instruction", "Done" and "Close" are what InitializeView
// searches for, so a rename here has to be made there too.
void Build(engine::Scene&) {
    engine::GameObject* content = nullptr;
    engine::GameObject* root = GLayoutKit::ScreenRoot(GameDefine::SCENE_NAME_NAME_INPUT, content);
    content->AddComponent<engine::CanvasGroup>();
    engine::GameObject* panel = GLayoutKit::Node("Panel", content->transform(), kPanelSize);
    GLayoutKit::Picture(panel, "UI/panel", engine::Color::White(), true, 2)->SetRaycastTarget(true);
    engine::Transform* p = panel->transform();
    GLayoutKit::Label(GLayoutKit::Node("Title", p, kTitleSize, kTitlePosition), "YOUR NAME", kTitleFontSize, kCocoa);
    BuildField(p);
    engine::Text* instruction = GLayoutKit::Label(GLayoutKit::Node("Instruction", p, kInstructionSize, kInstructionPosition),
                                                  kInstruction, kInstructionFontSize, kCoral);
    // The instruction contains '<' and '>' itself, which must be shown and not read as markup.
    instruction->SetRichText(false);
    engine::GameObject* done = GLayoutKit::Node("Done", p, kDoneSize, kDonePosition);
    GLayoutKit::Picture(done, "UI/button_green", engine::Color::White(), true, 2);
    GLayoutKit::Label(GLayoutKit::Fill("Label", done->transform(), 0, 6, 0, 0), "DONE", kDoneFontSize, engine::Color::White());
    GLayoutKit::Button(done);
    engine::GameObject* close = GLayoutKit::Node("Close", p, kCloseSize, kClosePosition);
    GLayoutKit::Picture(close, "UI/button_coral", engine::Color::White(), true, 3);
    GLayoutKit::Picture(GLayoutKit::Fill("Glyph", close->transform(), 14, 18, 14, 10), "UI/close");
    GLayoutKit::Button(close);
    // Added last, when the nodes it looks up are all in place.
    root->AddComponent<NameInput>();
}

}  // namespace

void NameInput::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_NAME_INPUT, Build); }

// The stored number means "already shown", the opposite of this answer: a missing key reads as 0
// and gives true, and SetCanShow(false) writes 1.
bool NameInput::CanShow() { return engine::Preferences::GetInt(GameDefine::PREFERENCE_KEY_SHOWED_INPUT_NAME_PANEL, 0) == 0; }

void NameInput::SetCanShow(bool value) {
    engine::Preferences::SetInt(GameDefine::PREFERENCE_KEY_SHOWED_INPUT_NAME_PANEL, value ? 0 : 1);
}

void NameInput::InitializeView() {
    // A node that isn't found leaves its reference null, and the code that uses it checks for
    // that, so the rest of the popup goes on working.
    engine::Transform* panel = transform()->Find("Content/Panel");
    engine::Transform* field = panel ? panel->Find("InputField") : nullptr;
    engine::Transform* instruction = panel ? panel->Find("Instruction") : nullptr;
    engine::Transform* done = panel ? panel->Find("Done") : nullptr;
    engine::Transform* close = panel ? panel->Find("Close") : nullptr;
    m_InputField = field ? field->GetComponent<engine::InputField>() : nullptr;
    m_TextInstruction = instruction ? instruction->GetComponent<engine::Text>() : nullptr;
    m_ButtonDone = done ? done->GetComponent<GButton>() : nullptr;
    // Read once, before PlayInstruction first moves the text; each replay starts from this
    // position.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(instruction)) m_InstructionTextOriginalAnchorPos = rect->AnchoredPosition();
    if (m_ButtonDone) m_ButtonDone->onClick().Add([this] { OnButtonDoneClickEvent(); });
    if (m_InputField) m_InputField->OnSubmit.Add([this](const std::string&) { OnButtonDoneClickEvent(); });
    if (GButton* button = close ? close->GetComponent<GButton>() : nullptr) button->onClick().Add([this] { Back(); });
    GAnimationUtility::Popup::AddDefaultAnimations(*this);
}

void NameInput::ResetView() {
    GState::ResetView();
    if (m_InputField) m_InputField->SetText("");
    // Killed before the text is switched off, so that a running animation doesn't go on changing a
    // hidden instruction.
    m_TextInstructionSequence.Kill();
    if (m_TextInstruction) m_TextInstruction->gameObject()->SetActive(false);
}

void NameInput::Enter() {
    GState::Enter();
    // Written on every entry, whoever opened the popup, so a visit on request also uses up the
    // automatic one.
    SetCanShow(false);
    if (m_InputField) m_InputField->ActivateInputField();
}

void NameInput::OnButtonDoneClickEvent() {
    std::string typed = m_InputField ? m_InputField->GetText() : "";
    std::optional<std::string> name = online::NormalizeDisplayName(typed);
    if (!name) {
        PlayInstruction();
        return;
    }
    // The normalized name is stored, not the raw text. Without a user service nothing is stored,
    // yet the popup still closes.
    if (UserService* users = UserService::Instance()) users->SetUserName(*name);
    GScenePopup::Close(this, "IEHide");
}

void NameInput::Back() {
    UserService* users = UserService::Instance();
    // Only an empty stored name is replaced; a player who already has one keeps it, and text typed
    // but not confirmed is dropped.
    if (users && users->UserName().empty()) users->RandomUserName();
    GScenePopup::Close(this, "IEHide");
}

void NameInput::PlayInstruction() {
    engine::Text* text = m_TextInstruction.Get();
    if (!text) return;
    // Repeated failed attempts can interrupt a running animation at any point, so the old one is
    // killed and position, scale and alpha are all set back before the new one starts.
    m_TextInstructionSequence.Kill();
    auto* rect = static_cast<engine::RectTransform*>(text->transform());
    text->gameObject()->SetActive(true);
    rect->SetAnchoredPosition(m_InstructionTextOriginalAnchorPos);
    rect->SetLocalScale(engine::Vector3::Zero());
    text->SetAlpha(1);
    engine::TweenSequence sequence = engine::TweenSequence::Create();
    // Growth and rise start together and take 0.3 and 1 second; the fade is appended behind them.
    sequence.Append(engine::DOScale(rect, 1.f, kInstructionGrow))
        .Join(engine::DOAnchorPosY(rect, m_InstructionTextOriginalAnchorPos.y + kInstructionRise, kInstructionRiseTime))
        .Append(engine::DOFade(text, 0.f, kInstructionFade));
    // Runs on real seconds, so a changed or stopped game time doesn't hold it up.
    sequence.SetRealtime();
    // Kept so that the next replay or ResetView can kill it.
    m_TextInstructionSequence = sequence;
}
