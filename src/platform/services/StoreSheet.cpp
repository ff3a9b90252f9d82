/*
 * Builds a modal purchase panel in code and turns the player's tap into a single yes or no. Show
 * creates the canvas root, a dimming layer and the sheet, then wires both buttons to Choose.
 * Choose takes the stored callback out, destroys the root and only then runs the callback, so one
 * sheet gives at most one answer.
 */
#include "platform/services/StoreSheet.h"

#include <utility>

#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Text.h"

namespace engine {
namespace {

const Vector2 kReferenceResolution{1080, 1920};
const Color kDimColor{0.f, 0.f, 0.f, 0.6f};
const Color kSheetColor = Color::Hex(0xf7f7f9);
const Color kInkColor = Color::Hex(0x1c1c22);
const Color kPriceColor = Color::Hex(0x3d6b3a);
const Color kBuyColor = Color::Hex(0x2f7de1);
const Color kCancelColor = Color::Hex(0xd9d9df);
const Color kBuyTextColor = Color::Hex(0xffffff);
const Vector2 kSheetSize{1080, 640};
const Vector2 kButtonSize{420, 140};
constexpr float kButtonsY = 110;
// Offset of each button's centre from the middle of the sheet. With buttons 420 wide, Cancel spans
// -450 to -30 and Buy 30 to 450, which leaves a gap of 60 and stays inside the sheet's half width
// of 540.
constexpr float kButtonsApart = 240;
constexpr float kTitleY = 470;
constexpr float kPriceY = 340;
constexpr float kCaptionY = 570;
constexpr int kTitleSize = 64;
constexpr int kPriceSize = 56;
constexpr int kCaptionSize = 36;
constexpr int kButtonTextSize = 52;
constexpr const char* kCaption = "Test Store";

RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// Flat colour: the sheet is the store's, not drawn in the game's style.
Image* AddImage(GameObject* go, Color color) {
    auto* image = go->AddComponent<Image>();
    image->SetSprite(Resources::LoadSprite("UI/white"));
    image->SetColor(color);
    return image;
}

Text* AddLabel(Transform* parent, const char* name, const std::string& text, int size, Color color) {
    GameObject* go = GameObject::CreateUI(name, parent);
    RectOf(go)->Stretch();
    auto* label = go->AddComponent<Text>();
    label->SetFont(Resources::LoadFont("Fonts/Main", size));
    label->SetFontSize(size);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(color);
    // The label covers its parent, so it must let taps through to the image and click handler
    // beneath it.
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

// A line of text across the sheet, its middle y above the sheet's bottom.
void AddLine(Transform* sheet, const char* name, const std::string& text, float y, int size, Color color) {
    GameObject* go = GameObject::CreateUI(name, sheet);
    RectOf(go)->SetAnchors({0, 0}, {1, 0});
    // The anchors span the sheet's width, so -80 is relative to it: 1080 - 80 = 1000 wide. The
    // height follows the font, 64 * 1.6 = 102.4 for the title.
    RectOf(go)->SetSizeDelta({-80, static_cast<float>(size) * 1.6f});
    RectOf(go)->SetAnchoredPosition({0, y});
    AddLabel(go->transform(), "Label", text, size, color)->SetOverflow(TextOverflow::Truncate);
}

void AddButton(Transform* sheet, const char* name, float x, Color color, Color textColor, std::function<void()> onClick) {
    GameObject* go = GameObject::CreateUI(name, sheet);
    RectOf(go)->SetAnchors({0.5f, 0}, {0.5f, 0});
    RectOf(go)->SetSizeDelta(kButtonSize);
    RectOf(go)->SetAnchoredPosition({x, kButtonsY});
    AddImage(go, color);
    go->AddComponent<StoreSheetButton>()->onClick = std::move(onClick);
    // The object's name doubles as the caption, so renaming a button changes what the player
    // reads.
    AddLabel(go->transform(), "Label", name, kButtonTextSize, textColor);
}

}  // namespace

StoreSheet* StoreSheet::Show(const std::string& title, const std::string& price, Choice choice) {
    GameObject* root = GameObject::CreateUI(kName);
    DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->SetSortingOrder(kCanvasOrder);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceResolution);
    auto* self = root->AddComponent<StoreSheet>();
    self->choice_ = std::move(choice);

    // Created before the sheet so that it lies behind it. It has no click handler, so a tap
    // outside the sheet chooses nothing.
    GameObject* dim = GameObject::CreateUI("Dim", root->transform());
    RectOf(dim)->Stretch();
    AddImage(dim, kDimColor);

    GameObject* sheet = GameObject::CreateUI("Sheet", root->transform());
    RectOf(sheet)->SetAnchors({0.5f, 0}, {0.5f, 0});
    RectOf(sheet)->SetPivot({0.5f, 0});
    RectOf(sheet)->SetSizeDelta(kSheetSize);
    AddImage(sheet, kSheetColor);
    Transform* t = sheet->transform();
    AddLine(t, "Caption", kCaption, kCaptionY, kCaptionSize, kInkColor.WithAlpha(0.55f));
    AddLine(t, "Title", title, kTitleY, kTitleSize, kInkColor);
    AddLine(t, "Price", price, kPriceY, kPriceSize, kPriceColor);
    // The buttons hold this handle instead of the raw pointer, and test it before each call in
    // case the sheet is already destroyed.
    Ref<StoreSheet> handle(self);
    AddButton(t, "Cancel", -kButtonsApart, kCancelColor, kInkColor, [handle] {
        if (handle) handle->Choose(false);
    });
    AddButton(t, "Buy", kButtonsApart, kBuyColor, kBuyTextColor, [handle] {
        if (handle) handle->Choose(true);
    });
    return self;
}

void StoreSheet::Choose(bool buy) {
    // Emptying the member first is what makes a repeated tap harmless. The callback now lives in a
    // local, so it can still run after Destroy.
    Choice choice = std::exchange(choice_, nullptr);
    if (!choice) return;  // a second tap before the sheet is gone
    Destroy(gameObject());
    choice(buy);
}

}  // namespace engine
