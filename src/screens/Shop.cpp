/*
 * Shows the shop both as a page of the home and as a popup. BuildScene makes the nodes, with
 * ListBuilder creating the rows and their cells, and hands the cells to the Shop component. A
 * parent state decides the mode: SetParentState shows the backdrop for a page and the shop's own
 * top bar for a popup. Rows are placed by Restack, which LateUpdate calls again when a row has
 * been shown or hidden. Active notifies the cells and blocks the ad banner, and Deactive lifts the
 * block.
 */
#include "screens/Shop.h"

#include <array>
#include <string>

#include "framework/GTemplateDefine.h"
#include "framework/GameDefine.h"
#include "monetisation/GAdvertisement.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Mask.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "platform/Tween.h"
#include "screens/ButtonBuyPiggyBank.h"
#include "screens/HeaderPopupAnimation.h"
#include "screens/PackagePopupLayout.h"
#include "screens/ShopBundlePackage.h"
#include "screens/ShopCoinPackage.h"
#include "screens/ShopFreePackage.h"
#include "screens/ShopLayout.h"
#include "screens/ShopRemoveAdPackage.h"
#include "ui/GAnimationUtility.h"
#include "ui/GButton.h"
#include "ui/GLayoutKit.h"
#include "ui/GScenePopup.h"

// Set by Active and cleared by Deactive; static, so that it can be asked without holding the shop.
bool Shop::IsShow = false;

namespace {

using engine::Vector2;
using L = GLayoutKit;
using S = ShopLayout;

// Layout, in units of the 540 × 960 reference. The top is kept for the home's header in
// page mode and for the shop's own top bar in popup mode.
constexpr float kTopSpace = 96;
constexpr float kListWidth = 500;
constexpr float kRowGap = 12;
constexpr float kListPadding = 14;
const Vector2 kTopTitleSize{200, 60};
constexpr int kTopTitleFontSize = 36;
const Vector2 kCounterPosition{-172, -4};
const Vector2 kCloseSize{64, 64};
const Vector2 kCloseGlyphSize{34, 34};
const Vector2 kClosePosition{226, -2};

// A wide cell: its picture at the left, a title over its amounts or a line of detail, the
// price at the right.
constexpr float kWideHeight = 124;
constexpr float kBundleHeight = 140;
const Vector2 kWidePictureSize{104, 104};
constexpr float kWidePictureX = -186;
// The picture spans -238 to -134 (-186 ± 52), so the text starts 11 units to the right of it.
constexpr float kTextLeft = -123;
// From -123 a width of 221 ends at 98, just where the buy button starts: 168 - 140 / 2.
const Vector2 kTitleBox{221, 40};
constexpr int kTitleFontSize = 22;
const Vector2 kDetailBox{230, 48};
constexpr int kDetailFontSize = 18;
constexpr float kAmountIcon = 34, kAmountText = 110;
constexpr int kAmountFontSize = 24;
const Vector2 kWideBuySize{140, 64};
constexpr float kWideBuyX = 168;
constexpr int kPriceFontSize = 26;

// The coin packs: three to a row.
constexpr int kCoinColumns = 3;
const Vector2 kCoinCellSize{158, 214};
const Vector2 kCoinPictureSize{128, 128};
const Vector2 kCoinPicturePosition{0, 34};
const Vector2 kCoinAmountPosition{0, -34};
const Vector2 kCoinBuySize{134, 56};
const Vector2 kCoinBuyPosition{0, -76};
constexpr int kCoinAmountFontSize = 26;

// Indexed by pack number, so there must be at least CoinPackageService::kCount entries.
constexpr const char* kCoinSprites[] = {"UI/coin_pack_1", "UI/coin_pack_2", "UI/coin_pack_3",
                                        "UI/coin_pack_4", "UI/coin_pack_5", "UI/coin_pack_6"};
// Indexed by the value of TypeOfBundlePackage, so the order must follow that enum.
constexpr const char* kBundleSprites[] = {"UI/bundle_novice", "UI/bundle_master", "UI/bundle_super", "UI/bundle_mega",
                                          "UI/bundle_giant", "UI/bundle_legendary", "UI/bundle_special"};

// Adds rows to the list in the order its methods are called, which is also the order on screen
// because Restack walks the children. A cell is made in fixed steps: the card, its graphics, the
// component through Add, then the component's button and texts. Waking the card comes last, so
// that the cell has them by then. The vector is the caller's, held by reference, and must outlive
// the builder.
class ListBuilder {
public:
    ListBuilder(engine::Transform* list, std::vector<engine::Ref<ShopPackageBase>>& cells) : list_(list), cells_(cells) {}

    void FreePackage() {
        engine::GameObject* card = Wide("FreePackage", kWideHeight, "UI/free_coins", "Free Coins", "UI/shop_cell_free");
        Amount(card, "Coin", "UI/coin", 0)->SetText(std::to_string(GameDefine::SHOP_FREE_COIN_AMOUNT));
        S::PriceButton buy = Buy(card, "UI/button_orange");
        auto* cell = Add<ShopFreePackage>(card);
        cell->m_Button = buy.button;
        cell->m_Text = buy.price;
        S::Wake(card);
    }

    void Bundle(TypeOfBundlePackage type, std::string_view frame = "UI/shop_cell") {
        // The type indexes the data table and the sprite table alike, and data.Id serves both as
        // the node's name and as the title.
        const auto& data = GameDefine::BUNDLE_PACKAGE_DATA[static_cast<size_t>(type)];
        engine::GameObject* card = Wide(data.Id, kBundleHeight, kBundleSprites[static_cast<size_t>(type)], data.Id, frame);
        engine::Text* coins = Amount(card, "Coin", "UI/coin", 4);
        engine::Text* hints = Amount(card, "Hint", "UI/hint", -36);
        S::PriceButton buy = Buy(card);
        auto* cell = Add<ShopBundlePackage>(card);
        cell->m_Type = type;
        // A bundle that can be bought only so often leaves once it is used up.
        cell->m_CheckRefreshActive = data.Limit > 0;
        cell->m_Button = buy.button;
        cell->m_TextAmount = coins;
        cell->m_TextHint = hints;
        cell->m_TextPrice = buy.price;
        S::Wake(card);
    }

    void RemoveAd() {
        engine::GameObject* card = Wide("RemoveAds", kWideHeight, "UI/remove_ads", "Remove Ads");
        Detail(card, "No more ads between levels");
        S::PriceButton buy = Buy(card);
        auto* cell = Add<ShopRemoveAdPackage>(card);
        cell->m_CheckRefreshActive = true;
        cell->m_Button = buy.button;
        cell->m_TextPrice = buy.price;
        S::Wake(card);
    }

    void PiggyBank() {
        engine::GameObject* card = Wide("PiggyBank", kWideHeight, "UI/piggy_bank", "Piggy Bank");
        Detail(card, "Break it open from " + std::to_string(GameDefine::PIGGY_BANK_BUYABLE) + " coins");
        S::PriceButton buy = Buy(card);
        auto* cell = Add<ButtonBuyPiggyBank>(card);
        cell->m_Button = buy.button;
        cell->m_TextPrice = buy.price;
        // This click is wired here, while the other cells are only handed their button.
        buy.button->onClick().Add([cell] { cell->OnClick(); });
        S::Wake(card);
    }

    void CoinPackages() {
        // Rounds up to whole rows: six packs give (6 + 2) / 3 = 2, seven would give 3.
        int rows = (static_cast<int>(CoinPackageService::kCount) + kCoinColumns - 1) / kCoinColumns;
        float height = rows * kCoinCellSize.y + (rows - 1) * kRowGap;
        // The whole grid is one child of the list, so Restack moves it as a single row and relies
        // on this height to cover all its cells.
        engine::GameObject* grid = L::Node("CoinPackages", list_, {kListWidth, height});
        // (500 - 158) / 2 = 171 puts the outer cells flush with the list's edges and leaves 13
        // units between neighbours.
        float step = (kListWidth - kCoinCellSize.x) / (kCoinColumns - 1);
        for (int i = 0; i < static_cast<int>(CoinPackageService::kCount); ++i) {
            int column = i % kCoinColumns, row = i / kCoinColumns;
            // Measured from the grid's middle. With two rows the height is 440, so index 4 (column
            // 1, row 1) lands at x -250 + 79 + 171 = 0 and y 220 - 107 - 226 = -113.
            Vector2 position{-kListWidth / 2 + kCoinCellSize.x / 2 + column * step,
                             height / 2 - kCoinCellSize.y / 2 - row * (kCoinCellSize.y + kRowGap)};
            CoinPackage(grid->transform(), i, position);
        }
    }

private:
    engine::GameObject* Wide(const std::string& name, float height, std::string_view picture, std::string_view title,
                             std::string_view frame = "UI/shop_cell") {
        engine::GameObject* card = S::Card(name, list_, {kListWidth, height}, {}, frame);
        S::Picture(card->transform(), picture, kWidePictureSize, {kWidePictureX, 0});
        // One line, whatever the name's length.
        S::Title(card->transform(), title, kTitleFontSize, kTitleBox, {kTextLeft + kTitleBox.x / 2, height / 2 - 34})
            ->SetOverflow(engine::TextOverflow::Overflow);
        return card;
    }
    static engine::Text* Amount(engine::GameObject* card, const std::string& name, std::string_view icon, float y) {
        float centre = kTextLeft + (kAmountIcon + kAmountText) / 2;
        return S::Amount(name, card->transform(), icon, kAmountFontSize, {centre, y}, kAmountIcon, kAmountText);
    }
    static void Detail(engine::GameObject* card, std::string_view text) {
        L::Label(L::Node("Detail", card->transform(), kDetailBox, {kTextLeft + kDetailBox.x / 2, -14}), text, kDetailFontSize,
                 S::kTextColor.WithAlpha(0.75f), engine::TextAnchor::MiddleLeft);
    }
    static S::PriceButton Buy(engine::GameObject* card, std::string_view sprite = "UI/button_green") {
        return S::Price(card->transform(), kWideBuySize, {kWideBuyX, 0}, kPriceFontSize, sprite);
    }
    void CoinPackage(engine::Transform* grid, int index, Vector2 position) {
        engine::GameObject* card = S::Card("CoinPackage" + std::to_string(index + 1), grid, kCoinCellSize, position);
        S::Picture(card->transform(), kCoinSprites[index], kCoinPictureSize, kCoinPicturePosition);
        engine::Text* amount = S::Amount("Amount", card->transform(), "UI/coin", kCoinAmountFontSize, kCoinAmountPosition, 30, 86);
        S::PriceButton buy = S::Price(card->transform(), kCoinBuySize, kCoinBuyPosition, kPriceFontSize);
        auto* cell = Add<ShopCoinPackage>(card);
        cell->m_Type = static_cast<TypeOfCoinPackage>(index);
        cell->m_Button = buy.button;
        cell->m_TextAmount = amount;
        cell->m_TextPrice = buy.price;
        S::Wake(card);
    }
    template <class Cell>
    Cell* Add(engine::GameObject* card) {
        auto* cell = card->AddComponent<Cell>();
        // This vector becomes m_ShopPackageList, through which Active reaches the cells.
        cells_.emplace_back(cell);
        return cell;
    }

    engine::Transform* list_;
    std::vector<engine::Ref<ShopPackageBase>>& cells_;
};

void BuildList(engine::Transform* list, std::vector<engine::Ref<ShopPackageBase>>& cells) {
    ListBuilder build(list, cells);
    build.FreePackage();
    build.Bundle(TypeOfBundlePackage::NoviceBundle, "UI/shop_cell_best");
    build.RemoveAd();
    build.PiggyBank();
    build.CoinPackages();
    for (TypeOfBundlePackage type : {TypeOfBundlePackage::MasterBundle, TypeOfBundlePackage::SuperBundle,
                                     TypeOfBundlePackage::MegaBundle, TypeOfBundlePackage::GiantBundle,
                                     TypeOfBundlePackage::LegendaryBundle})
        build.Bundle(type);
}

void BuildTop(engine::Transform* root) {
    engine::GameObject* top = engine::GameObject::CreateUI("Top", root);
    // Anchored along the whole top edge, so a size delta of zero means full width, and the pivot
    // at the top lets the 96 units hang down from that edge.
    L::Rect(top)->SetAnchors({0, 1}, {1, 1});
    L::Rect(top)->SetPivot({0.5f, 1});
    L::Rect(top)->SetSizeDelta({0, kTopSpace});
    top->AddComponent<engine::CanvasGroup>();
    L::Picture(top, "UI/header", engine::Color::White(), true, PackagePopupLayout::kBorderScale)->SetRaycastTarget(true);
    L::Label(L::Node("Title", top->transform(), kTopTitleSize, {0, -4}), "Shop", kTopTitleFontSize, S::kTextColor);
    S::CoinCounter(top->transform(), kCounterPosition);
    engine::GameObject* close = L::Node("Close", top->transform(), kCloseSize, kClosePosition);
    L::Picture(close, "UI/button_coral", engine::Color::White(), true, PackagePopupLayout::kBorderScale);
    L::Picture(L::Node("Cross", close->transform(), kCloseGlyphSize, {0, 3}), "UI/close");
    L::Button(close);
}

void BuildScene(engine::Scene&) {
    engine::GameObject* content = nullptr;
    engine::GameObject* root = L::ScreenRoot(GameDefine::SCENE_NAME_SHOP, content);
    content->AddComponent<engine::CanvasGroup>();  // the popup's content fades as it grows
    L::Picture(L::Fill("Background", content->transform()), "UI/background");

    engine::GameObject* view = L::Fill("ScrollView", content->transform(), 0, GameDefine::SHOP_PAGE_BOTTOM_SPACE, 0, kTopSpace);
    // An invisible surface, so that a drag between cells still scrolls.
    view->AddComponent<engine::Image>()->SetColor(engine::Color::White().WithAlpha(0));
    view->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    engine::GameObject* list = engine::GameObject::CreateUI("List", view->transform());
    // Hung from the top middle, so that Restack can lengthen the list downwards without moving its
    // first row.
    L::Rect(list)->SetAnchors({0.5f, 1}, {0.5f, 1});
    L::Rect(list)->SetPivot({0.5f, 1});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(L::Rect(list));

    BuildTop(root->transform());
    // The list is built before the Shop exists, so the cells wait here and are moved in
    // afterwards; InitializeView does not read them.
    std::vector<engine::Ref<ShopPackageBase>> cells;
    BuildList(list->transform(), cells);
    auto* shop = root->AddComponent<Shop>();
    shop->m_ShopPackageList = std::move(cells);
    root->transform()->Find("Top/Close")->gameObject()->GetComponent<GButton>()->onClick().Add([shop] { shop->Back(); });
}

}  // namespace

void Shop::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_SHOP, BuildScene); }

void Shop::InitializeView() {
    // The lookups here are used without a null check, so the names must match the nodes made by
    // BuildScene and BuildTop.
    m_Background = transform()->Find("Content/Background")->gameObject();
    m_Top = transform()->Find("Top")->gameObject();
    Header = m_Top->GetComponent<engine::CanvasGroup>();
    m_ScrollViewRTf = static_cast<engine::RectTransform*>(transform()->Find("Content/ScrollView"));
    ScrollRect = m_ScrollViewRTf->gameObject()->GetComponent<engine::ScrollRect>();
    m_List = ScrollRect->Content();
    SetAnimation("IEEnter", [](GState& s) { return static_cast<Shop&>(s).IEEnter(); });
    SetAnimation("IEHide", [](GState& s) { return screens::HeaderPopupAnimation::IEPlay(&s, static_cast<Shop&>(s).Header, false); });
    // A parent set before the nodes were known could not change them, so the mode is applied again
    // now.
    SetParentState(ParentState());
    Restack();
}

void Shop::SetParentState(GState* state) {
    GState::SetParentState(state);
    bool page = state != nullptr;
    if (m_Background) m_Background->SetActive(page);
    if (m_Top) m_Top->SetActive(!page);
    // A page keeps room at the bottom, while a popup runs down to the edge. The top space stays in
    // both, for the home's header or the shop's own bar.
    if (m_ScrollViewRTf) m_ScrollViewRTf->Stretch(0, page ? GameDefine::SHOP_PAGE_BOTTOM_SPACE : 0, 0, kTopSpace);
}

void Shop::Active() {
    GState::Active();
    IsShow = true;
    // Deactive lifts the block with the same flag, so the two calls must stay paired.
    if (GAdvertisement* ads = GAdvertisement::Instance()) ads->BlockBanner(m_BannerShowFlag);
    for (const auto& cell : m_ShopPackageList)
        if (cell) cell->OnActive();
    // Comes after the cells, since OnActive may show or hide rows.
    Restack();
}

void Shop::Deactive() {
    GState::Deactive();
    IsShow = false;
    if (GAdvertisement* ads = GAdvertisement::Instance()) ads->UnBlockBanner(m_BannerShowFlag);
    // A closed popup must not leave its faded, shrunk look to the page it becomes next,
    // which the home slides in before entering it.
    if (!HasParentState()) ResetLook();
}

void Shop::Back() { GScenePopup::Close(this, "IEHide"); }

void Shop::ResetView() {
    GState::ResetView();
    ResetLook();
}

void Shop::ResetLook() {
    if (engine::CanvasGroup* header = Header.Get()) {
        // A fade still running would overwrite the alpha set next, so it is ended first.
        engine::Tweens::Kill(header);
        header->SetAlpha(1);
    }
    GAnimationUtility::Popup::ResetView(this);
}

engine::Sequence Shop::IEEnter() {
    if (ScrollRect) {
        // Stopped first, so that leftover scrolling speed does not carry the list off again; a
        // vertical position of 1 is the top.
        ScrollRect->StopMovement();
        ScrollRect->SetVerticalNormalizedPosition(1);
    }
    co_await screens::HeaderPopupAnimation::IEPlay(this, Header, true);
}

void Shop::LateUpdate() {
    // A row can be hidden while the shop is open, and comparing one number is enough to notice
    // without placing the rows again each frame.
    if (ShownRows() != m_ShownRows) Restack();
}

// Packs the visible rows into bits, child i in bit i: with children 0, 1 and 3 active the result
// is 1 + 2 + 8 = 11. BuildList makes ten rows. The loop stops at 64 because a longer shift is
// undefined, so a row beyond that would not be watched.
uint64_t Shop::ShownRows() const {
    uint64_t shown = 0;
    engine::Transform* list = m_List.Get();
    if (!list) return shown;
    for (int i = 0; i < list->ChildCount() && i < 64; ++i)
        if (list->GetChild(i)->gameObject()->ActiveSelf()) shown |= uint64_t{1} << i;
    return shown;
}

// Places the active rows from the top down, with y as the next free edge. For rows of 124 and 140,
// y starts at -14, the first row is centred at -76, y moves to -150, the second is centred at -220
// and y ends at -302.
void Shop::Restack() {
    engine::RectTransform* list = m_List.Get();
    if (!list) return;
    m_ShownRows = ShownRows();
    float y = -kListPadding;
    for (int i = 0; i < list->ChildCount(); ++i) {
        auto* row = static_cast<engine::RectTransform*>(list->GetChild(i));
        // A hidden row takes no space, so those below it move up.
        if (!row->gameObject()->ActiveSelf()) continue;
        float height = row->SizeDelta().y;
        // Rows hang from the top of the list, as otherwise a change in its height would shift
        // them.
        row->SetAnchors({0.5f, 1}, {0.5f, 1});
        row->SetAnchoredPosition({0, y - height / 2});
        y -= height + kRowGap;
    }
    // The last row adds a gap too many, which is taken off before the bottom padding goes on: 302
    // - 12 + 14 = 304 for the two rows in the example, and 16 when no row is shown.
    list->SetSizeDelta({kListWidth, -y - kRowGap + kListPadding});
}
