/*
 * Builds a full-screen test ad and a banner strip in code, and tells a caller which part of them a
 * screen point touches. Each Create leaves its canvas hidden; Open or Show activates it, and Close
 * or Hide deactivates it without destroying it, so one instance serves many showings. Neither
 * reacts to taps itself: the caller passes a point to HitAt, which finds the topmost graphic there
 * and checks whose hierarchy it belongs to. The caller also drives the countdown text and the
 * close button.
 */
#include "platform/services/TestAdScreen.h"

#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace engine {

namespace {

const Vector2 kReferenceResolution{1080, 1920};
const Color kBackdrop = Color::Hex(0x16324f);
const Color kCreative = Color::Hex(0xf4efe6);
const Color kCreativeText = Color::Hex(0x16324f);
const Color kBadge = Color::Hex(0xffc857);
const Color kBadgeText = Color::Hex(0x2b2118);
const Color kLight = Color::Hex(0xffffff);
const Color kCloseColor{0, 0, 0, 0.45f};
const Color kStripColor = Color::Hex(0x24434f);
const Vector2 kCreativeSize{860, 860};
const Vector2 kCloseSize{120, 120};
const Vector2 kBadgeSize{110, 64};
constexpr float kMargin = 40;
constexpr float kStripHeight = 150;
// The strip's badge starts at 24 and is 90 wide, so it ends at 114 and the text begins 36 further
// on.
constexpr float kStripTextInset = 150;  // clear of the badge

RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

GameObject* MakeCanvas(const char* name, int order) {
    GameObject* root = GameObject::CreateUI(name);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(order);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Sizes and offsets in this code are in units of this reference resolution, not in screen
    // pixels.
    scaler->SetReferenceResolution(kReferenceResolution);
    DontDestroyOnLoad(root);
    return root;
}

Image* AddPanel(GameObject* go, Color color) {
    auto* image = go->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

// A label filling its parent.
Text* AddText(Transform* parent, const char* name, std::string_view text, int size, Color color,
              TextAnchor alignment = TextAnchor::MiddleCenter) {
    GameObject* go = GameObject::CreateUI(name, parent);
    RectOf(go)->Stretch();
    auto* label = go->AddComponent<Text>();
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetColor(color);
    label->SetText(text);
    // Labels stay out of raycasts, so a hit lands on the panel behind the text. The "X", for
    // instance, does not hide the close box from HitAt.
    label->SetRaycastTarget(false);
    return label;
}

// A fixed-size box hung from one corner of its parent.
GameObject* AddCornerBox(Transform* parent, const char* name, Vector2 corner, Vector2 size, Vector2 offset, Color color) {
    GameObject* go = GameObject::CreateUI(name, parent);
    RectTransform* rect = RectOf(go);
    rect->SetAnchors(corner, corner);
    // Anchor and pivot share the corner, so the offset is the gap between the two corners. Corner
    // {1, 1} with offset {-40, -40} puts the box 40 in from the right and 40 down from the top.
    rect->SetPivot(corner);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    AddPanel(go, color);
    return go;
}

// The topmost graphic under the point, or null.
GameObject* TopHit(Vector2 point, std::vector<Graphic*>& hits) {
    // The caller's buffer is reused between calls, so earlier hits must be dropped first. Taking
    // the front entry relies on RaycastAll listing the topmost graphic first.
    hits.clear();
    Graphic::RaycastAll(point, hits);
    return hits.empty() ? nullptr : hits.front()->gameObject();
}

// A point that hits nothing belongs to no root. The close button and the strip carry their own
// panels, so this relies on IsChildOf also accepting the root itself.
bool Within(GameObject* hit, GameObject* root) { return hit && hit->transform()->IsChildOf(root->transform()); }

}  // namespace

TestAdScreen* TestAdScreen::Create() {
    GameObject* root = MakeCanvas("TestAdScreen", kCanvasOrder);
    // Creation order is drawing order among siblings: the backdrop comes first to lie behind
    // everything, and the close button last to stay on top.
    GameObject* backdrop = GameObject::CreateUI("Backdrop", root->transform());
    RectOf(backdrop)->Stretch();
    AddPanel(backdrop, kBackdrop);

    GameObject* creative = GameObject::CreateUI("Creative", root->transform());
    RectOf(creative)->SetSizeDelta(kCreativeSize);
    AddPanel(creative, kCreative);
    AddText(creative->transform(), "Pitch", "Your sponsor here\n\nTap to visit", 64, kCreativeText);

    GameObject* badge = AddCornerBox(root->transform(), "Badge", {0, 1}, kBadgeSize, {kMargin, -kMargin}, kBadge);
    AddText(badge->transform(), "Label", "AD", 44, kBadgeText);

    auto* screen = root->AddComponent<TestAdScreen>();
    GameObject* title = GameObject::CreateUI("Title", root->transform());
    RectOf(title)->SetAnchors({0, 1}, {1, 1});
    RectOf(title)->SetPivot({0.5f, 1});
    RectOf(title)->SetSizeDelta({0, 260});
    // The pivot is on the top edge, so the band runs from 180 to 440 below the top of the screen.
    RectOf(title)->SetAnchoredPosition({0, -180});
    AddText(title->transform(), "Heading", "Test ad", 96, kLight);
    screen->kind_ = AddText(root->transform(), "Kind", "", 52, kLight, TextAnchor::LowerCenter);
    // Replaces the full stretch that AddText applied. The bottom inset of 260 lifts the
    // lower-aligned text that far above the screen's edge.
    RectOf(screen->kind_->gameObject())->Stretch(0, 260, 0, 0);
    screen->countdown_ = AddText(root->transform(), "Countdown", "", 48, kLight, TextAnchor::UpperRight);
    // The right inset is 40 * 2 + 120 = 200. The close box reaches 160 in from the right, so the
    // countdown ends 40 short of it.
    RectOf(screen->countdown_->gameObject())->Stretch(0, 0, kMargin * 2 + kCloseSize.x, kMargin + 30);

    screen->closeButton_ = AddCornerBox(root->transform(), "Close", {1, 1}, kCloseSize, {-kMargin, -kMargin}, kCloseColor);
    AddText(screen->closeButton_->transform(), "Cross", "X", 64, kLight);
    root->SetActive(false);
    return screen;
}

void TestAdScreen::Open(bool rewarded) {
    kind_->SetText(rewarded ? "Rewarded video" : "Interstitial");
    // Clears the text left from the previous showing. The close button is not reset here and stays
    // as the last SetCloseShown left it.
    countdown_->SetText("");
    gameObject()->SetActive(true);
}

void TestAdScreen::Close() { gameObject()->SetActive(false); }

void TestAdScreen::SetCountdown(std::string_view text) { countdown_->SetText(text); }

void TestAdScreen::SetCloseShown(bool shown) { closeButton_->SetActive(shown); }

TestAdScreen::Hit TestAdScreen::HitAt(Vector2 screenPoint) {
    GameObject* hit = TopHit(screenPoint, hits_);
    // Close is tested first because the button also lies within the screen's root and would
    // otherwise count as Ad. If something outside this screen is topmost at the point, the result
    // is None.
    if (Within(hit, closeButton_) && closeButton_->ActiveInHierarchy()) return Hit::Close;
    return Within(hit, gameObject()) ? Hit::Ad : Hit::None;
}

TestBannerStrip* TestBannerStrip::Create() {
    GameObject* root = MakeCanvas("TestBanner", kCanvasOrder);
    auto* banner = root->AddComponent<TestBannerStrip>();
    // The strip is a child of the canvas root so that Show can re-anchor it to either edge while
    // the root itself stays as it is.
    banner->strip_ = GameObject::CreateUI("Strip", root->transform());
    AddPanel(banner->strip_, kStripColor);
    Text* line = AddText(banner->strip_->transform(), "Line", "Test banner - your sponsor here", 46, kLight);
    // Insets the text 150 on the left, past the badge, and 40 on the right.
    RectOf(line->gameObject())->Stretch(kStripTextInset, 0, kMargin, 0);
    GameObject* badge = AddCornerBox(banner->strip_->transform(), "Badge", {0, 0.5f}, {90, 52}, {24, 0}, kBadge);
    RectOf(badge)->SetPivot({0, 0.5f});
    AddText(badge->transform(), "Label", "AD", 36, kBadgeText);
    root->SetActive(false);
    return banner;
}

void TestBannerStrip::Show(BannerPlacement placement) {
    RectTransform* rect = RectOf(strip_);
    // One value sets both anchors and the pivot, so the strip always extends inwards from its
    // edge. At a canvas height of 1920, Top covers 1770 to 1920 and any other placement 0 to 150.
    float edge = placement == BannerPlacement::Top ? 1.f : 0.f;
    rect->SetAnchors({0, edge}, {1, edge});
    rect->SetPivot({0.5f, edge});
    // The anchors already span the width, so 0 means exactly as wide as the canvas.
    rect->SetSizeDelta({0, kStripHeight});
    rect->SetAnchoredPosition({0, 0});
    gameObject()->SetActive(true);
}

void TestBannerStrip::Hide() { gameObject()->SetActive(false); }

// Another canvas's graphic lying over the strip makes this false, even when the point is inside
// the strip's rectangle.
bool TestBannerStrip::HitAt(Vector2 screenPoint) { return Within(TopHit(screenPoint, hits_), strip_); }

}  // namespace engine
