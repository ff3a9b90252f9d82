/*
 * Builds the pack page's rows in code and passes their clicks on. RegisterTemplates ties two
 * builder functions to template paths, so it has to run before a row is requested by path. A pack
 * row carries all four faces at once, and the builders store the parts that change in the view,
 * where PackageCellData finds them to switch faces and write texts and bars. A click travels from
 * the face's button to the view, which calls the page's callback with the index of the entry it
 * shows at that moment.
 */
#include "puzzle/PackageCellView.h"

#include "framework/GameDefine.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/ShineEffect.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "ui/GButton.h"
#include "ui/GLayoutKit.h"

namespace puzzle {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using L = GLayoutKit;

// A row is as wide as the list and GameDefine::PACKAGE_CELL_VIEW_SIZE high; positions are
// from the row's left edge (x) and its middle (y).
constexpr float kPanelInsetX = 4, kPanelInsetY = 5;
constexpr float kBorderScale = 2;
const Vector2 kThumbnailSize{96, 96};
const Vector2 kThumbnailPosition{62, 0};
const Vector2 kNameSize{270, 36};
const Vector2 kNamePosition{122, 22};
constexpr int kNameFontSize = 24;
// Starts at 122 like the name above it and ends at 122 + 188 = 310, which leaves a gap of 8 before
// the progress text at 318.
const Vector2 kBarSize{188, 24};
const Vector2 kBarPosition{122, -20};
const Vector2 kProgressSize{80, 30};
const Vector2 kProgressPosition{318, -20};
constexpr int kProgressFontSize = 20;
// From the row's right edge.
const Vector2 kPlaySize{68, 68};
// Negative x leads inwards from the right edge.
const Vector2 kPlayPosition{-50, 2};
const Vector2 kPlayGlyphSize{34, 34};
// A badge on the top right corner, leaning over the play mark's corner.
const Vector2 kVipSize{44, 44};
const Vector2 kVipPosition{-24, -16};
constexpr float kVipTilt = -14;
// The locked line: lock, star, the stars the pack needs.
const Vector2 kLockSize{30, 30};
const Vector2 kLockPosition{137, -20};
const Vector2 kStarIconSize{28, 28};
const Vector2 kStarIconPosition{172, -20};
// The locked line shares the height of -20 with the bar of an open pack, so the second line of a
// row stays level when the face changes.
const Vector2 kStarTextSize{90, 30};
const Vector2 kStarTextPosition{190, -20};
constexpr int kStarFontSize = 22;
const Vector2 kPriceSize{118, 58};
const Vector2 kPricePosition{-72, 2};
// Coin and price text are children of the price button, so their positions count from the button
// and not from the row.
const Vector2 kPriceCoinSize{34, 34};
const Vector2 kPriceCoinPosition{-32, 3};
const Vector2 kPriceTextSize{66, 40};
const Vector2 kPriceTextPosition{17, 3};
constexpr int kPriceFontSize = 24;
const Vector2 kCheckSize{60, 60};
const Vector2 kCheckPosition{-50, 2};
const Vector2 kCheckGlyphSize{34, 34};
// Takes the place of the bar and progress text, at the same left edge and height as the bar.
const Vector2 kDoneTextSize{200, 30};
const Vector2 kDoneTextPosition{122, -20};
constexpr int kDoneFontSize = 20;
const Vector2 kNewSize{62, 31};
const Vector2 kNewPosition{26, -16};  // from the row's top left
constexpr int kComingSoonFontSize = 26;
constexpr float kComingSoonAlpha = 0.55f;

constexpr const char* kCompleteText = "Completed";
const Color kCocoa = Color::Hex(0x6b4634);
const Color kWhite = Color::White();
const Color kDoneColor = Color::Hex(0x4f8a36);
// Derived from kCocoa, so it has to stay below it: constants in one file are initialised from top
// to bottom.
const Color kCocoaFaint = kCocoa.WithAlpha(0.7f);

// Both anchors are the same point, so the size stays fixed and the position counts from that point
// of the parent: {0, 0.5} is the middle of the left edge, {1, 1} the top right corner.
GameObject* At(const char* name, engine::Transform* parent, Vector2 size, Vector2 position, Vector2 anchor) {
    GameObject* go = L::Node(name, parent, size, position);
    L::Rect(go)->SetAnchors(anchor, anchor);
    return go;
}

// From the left edge, centred on the row's middle line, growing to the right.
GameObject* LeftAligned(const char* name, engine::Transform* parent, Vector2 size, Vector2 position) {
    GameObject* go = At(name, parent, size, position, {0, 0.5f});
    // With the pivot on the left edge, position.x is where the node begins, whatever its width:
    // the name at 122 with a width of 270 runs to 392.
    L::Rect(go)->SetPivot({0, 0.5f});
    return go;
}

GameObject* FromRight(const char* name, engine::Transform* parent, Vector2 size, Vector2 position) {
    return At(name, parent, size, position, {1, 0.5f});
}

// A face: the row's panel in its colour; the open and locked faces are pressable.
GameObject* Face(const char* name, engine::Transform* row, const char* panel, bool pressable) {
    GameObject* face = L::Fill(name, row, kPanelInsetX, kPanelInsetY, kPanelInsetX, kPanelInsetY);
    L::Picture(face, panel, kWhite, true, kBorderScale);
    // Callers fetch the GButton from the face without a null check, so a face that gets a click
    // listener must be built with pressable set.
    if (pressable) L::Button(face, row);
    return face;
}

engine::Slider* Bar(engine::Transform* face) {
    GameObject* bar = LeftAligned("Bar", face, kBarSize, kBarPosition);
    L::Picture(bar, "UI/bar_back", kWhite, true, kBorderScale);
    GameObject* fill = L::Fill("Fill", bar->transform());
    L::Picture(fill, "UI/bar_fill", kWhite, true, kBorderScale);
    // The slider sits on the background and drives the fill child. Its range and value are left to
    // PackageCellData, which writes both when the row is attached.
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->SetFillRect(L::Rect(fill));
    return slider;
}

// Left empty; the text comes from the entry.
engine::Text* Progress(engine::Transform* face) {
    return L::Label(LeftAligned("Progress", face, kProgressSize, kProgressPosition), "", kProgressFontSize, kCocoa,
                    engine::TextAnchor::MiddleLeft);
}

// Shared by the play mark and the check mark. It is picture only and gets no button of its own: a
// press on an open row is handled by the face.
void RoundButtonWithGlyph(const char* name, engine::Transform* face, const char* button, const char* glyph, Vector2 size,
                          Vector2 position, Vector2 glyphSize) {
    GameObject* round = FromRight(name, face, size, position);
    L::Picture(round, button, kWhite, true, kBorderScale);
    L::Picture(L::Node("Glyph", round->transform(), glyphSize, {0, 2}), glyph);
}

// An open pack: its bar, "cleared/levels" and a play mark.
GameObject* OpenFace(engine::Transform* row, const char* name, const char* panel,
                     engine::Ref<engine::Slider>& slider, engine::Ref<engine::Text>& progress) {
    // Called once for each kind of pack. The slider and text are returned through the references,
    // so the Star and Vip faces fill separate members, matching the two sets of progress values an
    // entry keeps.
    GameObject* face = Face(name, row, panel, true);
    slider = Bar(face->transform());
    progress = Progress(face->transform());
    RoundButtonWithGlyph("Play", face->transform(), "UI/button_orange", "UI/play", kPlaySize, kPlayPosition, kPlayGlyphSize);
    return face;
}

void BuildLockFace(PackageCellView* view, engine::Transform* row) {
    GameObject* face = Face("LockByStar", row, "UI/row_locked", true);
    engine::Transform* t = face->transform();
    L::Picture(At("Lock", t, kLockSize, kLockPosition, {0, 0.5f}), "UI/lock");
    L::Picture(At("Star", t, kStarIconSize, kStarIconPosition, {0, 0.5f}), "UI/star");
    // Threshold and price stay empty until RefreshViewPrice writes them, so both references must
    // be set here.
    view->m_TextStar = L::Label(LeftAligned("TextStar", t, kStarTextSize, kStarTextPosition), "", kStarFontSize, kCocoa,
                                engine::TextAnchor::MiddleLeft);
    GameObject* price = FromRight("Price", t, kPriceSize, kPricePosition);
    L::Picture(price, "UI/button_orange", kWhite, true, kBorderScale);
    L::Picture(L::Node("Coin", price->transform(), kPriceCoinSize, kPriceCoinPosition), "UI/coin");
    view->m_TextCoin = L::Label(L::Node("TextCoin", price->transform(), kPriceTextSize, kPriceTextPosition), "", kPriceFontSize,
                                kWhite);
    view->m_LockByStar = face;
    // The button is part of the row that holds the view, so the captured pointer belongs to the
    // same row. The whole face is the press area, not just the price.
    face->GetComponent<GButton>()->onClick().Add([view] { view->OnLockByStarClickEvent(); });
}

void BuildCompleteFace(PackageCellView* view, engine::Transform* row) {
    // Not pressable, so a finished pack's row raises no click event and needs no handler.
    GameObject* face = Face("Complete", row, "UI/row_complete", false);
    L::Label(LeftAligned("Done", face->transform(), kDoneTextSize, kDoneTextPosition), kCompleteText, kDoneFontSize, kDoneColor,
             engine::TextAnchor::MiddleLeft);
    RoundButtonWithGlyph("Check", face->transform(), "UI/button_green", "UI/check", kCheckSize, kCheckPosition,
                         kCheckGlyphSize);
    view->m_Complete = face;
}

void BuildHighlight(PackageCellView* view, engine::Transform* row) {
    // The vertical inset is 5 - 3 = 2 and the horizontal one 0, so the frame reaches 3 units past
    // the panel above and below and 4 at the sides.
    GameObject* frame = L::Fill("Highlight", row, 0, kPanelInsetY - 3, 0, kPanelInsetY - 3);
    auto* group = frame->AddComponent<engine::CanvasGroup>();
    // The frame covers the whole row, so it must let presses through to the face beneath.
    group->SetBlocksRaycasts(false);
    L::Picture(frame, "UI/row_frame", kWhite, true, kBorderScale);
    view->m_Highlight = group;
    view->m_Shine = frame->AddComponent<engine::ShineEffect>();
    // Starts hidden; RefreshViewHighlight turns it on once the alpha is above 0.
    frame->SetActive(false);
}

GameObject* BuildPackRow(engine::Transform* parent) {
    GameObject* row = engine::GameObject::CreateUI("PackageCellView", parent);
    auto* view = row->AddComponent<PackageCellView>();
    engine::Transform* t = row->transform();

    // Faces are made first and all start switched on; the entry's RefreshView leaves on the one
    // that fits. What follows them is shared by every face, so it hangs on the row itself and
    // stays when the face changes.
    GameObject* normal = OpenFace(t, "Normal", "UI/row", view->m_Slider, view->m_Progress);
    normal->GetComponent<GButton>()->onClick().Add([view] { view->OnNormalClickEvent(); });
    view->m_Normal = normal;
    GameObject* vip = OpenFace(t, "NormalVip", "UI/row_vip", view->m_SliderNormalVip, view->m_ProgressNormalVip);
    vip->GetComponent<GButton>()->onClick().Add([view] { view->OnNormalVipClickEvent(); });
    GameObject* crown = At("Vip", vip->transform(), kVipSize, kVipPosition, {1, 1});
    crown->transform()->SetLocalRotationZ(kVipTilt);
    L::Picture(crown, "UI/vip");
    view->m_NormalVip = vip;
    BuildLockFace(view, t);
    BuildCompleteFace(view, t);

    GameObject* thumbnail = At("Thumbnail", t, kThumbnailSize, kThumbnailPosition, {0, 0.5f});
    view->m_Thumbnail = thumbnail->AddComponent<engine::Image>();
    // Keeps the picture from catching presses meant for the face below it.
    view->m_Thumbnail->SetRaycastTarget(false);
    view->m_TextName = L::Label(LeftAligned("TextName", t, kNameSize, kNamePosition), "", kNameFontSize, kCocoa,
                                engine::TextAnchor::MiddleLeft);
    GameObject* badge = At("New", t, kNewSize, kNewPosition, {0, 1});
    L::Picture(badge, "UI/badge_new");
    view->m_New = badge;
    BuildHighlight(view, t);
    return row;
}

GameObject* BuildComingSoonRow(engine::Transform* parent) {
    GameObject* row = engine::GameObject::CreateUI(GameDefine::PACKAGE_COMING_SOON_NAME, parent);
    // A plain list cell without a PackageCellView: no entry writes into this row, and it has no
    // click events. Its caption is the same constant as the object's name.
    row->AddComponent<engine::ScrollListCell>();
    GameObject* panel = L::Fill("Panel", row->transform(), kPanelInsetX, kPanelInsetY, kPanelInsetX, kPanelInsetY);
    L::Picture(panel, "UI/row", kWhite.WithAlpha(kComingSoonAlpha), true, kBorderScale);
    L::Label(L::Fill("Text", panel->transform()), GameDefine::PACKAGE_COMING_SOON_NAME, kComingSoonFontSize, kCocoaFaint);
    return row;
}

}  // namespace

void PackageCellView::OnNormalClickEvent() {
    // The index is read at the time of the click, because a recycled row stands for different
    // entries over time. Without a callback the click is ignored.
    if (m_OnClickNormalEvent) m_OnClickNormalEvent(DataIndex());
}

// Both kinds of open pack use the same callback; a listener that needs the kind looks it up from
// the index.
void PackageCellView::OnNormalVipClickEvent() { OnNormalClickEvent(); }

// Kept apart from the open faces' event, so the page can answer a press on a locked pack
// differently.
void PackageCellView::OnLockByStarClickEvent() {
    if (m_OnClickLockByStarEvent) m_OnClickLockByStarEvent(DataIndex());
}

void PackageCellView::RegisterTemplates() {
    engine::Resources::RegisterTemplate(kTemplatePath, BuildPackRow);
    engine::Resources::RegisterTemplate(kComingSoonTemplatePath, BuildComingSoonRow);
}

}  // namespace puzzle
