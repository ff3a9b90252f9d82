/*
 * Builds the tab bar and moves its highlight. A tap goes from a tab's button to OnFooterClickEvent
 * with the tab's index and changes nothing here; the look follows only when the owner calls
 * Footer::SetIndex. That moves the indicator and hands each affected tab its own change, at once
 * or as a chain of delayed steps. The delayed steps have the footer as their target and a tab's
 * tweens have the tab, so each can be cancelled without touching the other. All of it runs in real
 * time, whatever the game's time scale.
 */
#include "screens/Footer.h"

#include <cstdlib>

#include "framework/GameDefine.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/HorizontalLayoutGroup.h"
#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "screens/ScreenLayout.h"
#include "ui/GButton.h"

namespace {

// Layout. The bar is 230 units of the 1080 × 1920 reference screen high. The tabs sit in a
// row 622 units wide (four tabs of 105 and the chosen one of 202, which is what the
// preferred widths come to once the row's spare width is shared out), scaled up to the
// reference width; sizes inside the row are in the row's units.
constexpr float kBarHeight = 230;
constexpr float kRowWidth = 622;
// About 1.736, so a tab 105 units wide in the row covers about 182 on the reference screen.
constexpr float kRowScale = 1080 / kRowWidth;
// As wide as the chosen tab, 202, so that it fills that tab exactly when at rest.
const engine::Vector2 kIndicatorSize{202, 124};
const engine::Vector2 kIconSize{62, 62};
constexpr float kRaisedIconY = 15;
const engine::Vector2 kLabelSize{190, 28};
const engine::Vector2 kLabelPosition{0, -33};
constexpr int kLabelFontSize = 20;
const engine::Color kCocoa = engine::Color::Hex(0x6b4634);

struct TabArt {
    const char* name;
    const char* icon;
    const char* label;
};
// A tab's place here is the index it reports, and Home uses that index for its pages. The order
// must therefore match Home's page names: shop, packs, main menu, team, leaderboard.
constexpr TabArt kTabs[] = {
    {"TabShop", "UI/tab_shop", "Shop"},       {"TabPackage", "UI/tab_packs", "Packs"},
    {"TabMainMenu", "UI/tab_menu", "Play"},   {"TabTeam", "UI/tab_team", "Team"},
    {"TabLeaderBoard", "UI/tab_leaderboard", "Leaderboard"},
};

engine::CanvasGroup* Group(engine::GameObject* go) { return go->AddComponent<engine::CanvasGroup>(); }

// A tab: a cocoa icon with a white copy over it (the border, shown while chosen), the
// raised place of the icon, and the label under it (the highlight).
FooterElement* BuildTab(const TabArt& art, engine::Transform* row) {
    engine::GameObject* tab = engine::GameObject::CreateUI(art.name, row);
    auto* layout = tab->AddComponent<engine::LayoutElement>();
    // An invisible picture over the whole tab gives taps something to hit; without it only the
    // drawn parts could catch them.
    auto* hit = tab->AddComponent<engine::Image>();
    hit->SetColor(engine::Color::Clear());
    engine::GameObject* icon = screens::Node("Icon", tab->transform(), kIconSize);
    screens::AddPicture(icon, art.icon, kCocoa);
    // A child of the icon, so the white copy rises with it and needs no movement of its own.
    engine::GameObject* border = screens::Node("Border", icon->transform(), kIconSize);
    screens::AddPicture(border, art.icon);
    // Draws nothing: only its height of 15 is read, as the target for the icon when the tab is
    // chosen.
    engine::GameObject* raised = screens::Node("Raised", tab->transform(), kIconSize, {0, kRaisedIconY});
    engine::GameObject* highlight = screens::Node("Highlight", tab->transform(), kLabelSize, kLabelPosition);
    screens::AddText(highlight, art.label, kLabelFontSize, engine::Color::White());
    auto* button = tab->AddComponent<GButton>();
    // The home decides whether a tap switches pages, and only then clicks.
    button->ClickSound.Enable = false;
    // The tab's own feedback stays off for refused taps as well, so a tap on the page already
    // showing is silent.
    button->DisableSound.Enable = false;
    button->Vibrate.Enable = false;

    auto* element = tab->AddComponent<FooterElement>();
    element->m_LayoutElement = layout;
    element->m_Button = button;
    element->m_Icon = screens::Rect(icon);
    element->m_SelectGameObject = highlight;
    element->m_SelectTransform = screens::Rect(raised);
    element->m_SelectCanvasGroup = Group(highlight);
    element->m_BorderGameObject = Group(border);
    // Must follow the assignments above, since SetActive passes over references that are not set.
    // It leaves the tab narrow, its icon down and its highlight hidden.
    element->SetActive(false, false, 0);
    return element;
}

}  // namespace

void FooterIndicator::SetIndex(int index, bool doAnimation, float duration) {
    if (!m_RectTransform) return;
    // Works as a plain multiple because every tab before the chosen one has the narrow width. The
    // indicator is anchored and pivoted at its left edge, so index 0 is x = 0.
    float x = GameDefine::FOOTER_INDICATOR_STEP * static_cast<float>(index);
    // Stops a move still under way, which would otherwise go on writing x against the new one.
    engine::Tweens::Kill(m_RectTransform.Get());
    if (doAnimation) {
        engine::DOAnchorPosX(m_RectTransform.Get(), x, duration).SetRealtime();
    } else {
        // Only x belongs to the indicator's movement; the height it was laid out with is kept.
        engine::Vector2 position = m_RectTransform->AnchoredPosition();
        m_RectTransform->SetAnchoredPosition({x, position.y});
    }
}

void FooterElement::SetActive(bool active, bool doAnimation, float duration) {
    selected_ = active;
    // The tweens below all take this element as their target, so a new state replaces whatever the
    // last one left running.
    engine::Tweens::Kill(this);
    // Without a raised place the icon stays at height 0 even when chosen.
    float iconY = active && m_SelectTransform ? m_SelectTransform->AnchoredPosition().y : 0;
    float width = active ? GameDefine::FOOTER_ELEMENT_ACTIVE_WIDTH : GameDefine::FOOTER_ELEMENT_INACTIVE_WIDTH;
    float alpha = active ? 1.f : 0.f;
    engine::LayoutElement* layout = m_LayoutElement.Get();
    if (!doAnimation) {
        if (m_Icon) m_Icon->SetAnchoredPosition({m_Icon->AnchoredPosition().x, iconY});
        if (layout) layout->SetPreferredWidth(width);
        if (m_SelectCanvasGroup) m_SelectCanvasGroup->SetAlpha(alpha);
        if (m_BorderGameObject) m_BorderGameObject->SetAlpha(alpha);
        return;
    }
    if (m_Icon) engine::DOAnchorPosY(m_Icon.Get(), iconY, duration).SetRealtime().SetTarget(this);
    // The width goes through the layout element, so the row moves the neighbouring tabs along as
    // this one grows or shrinks.
    if (layout)
        engine::Tween::To([layout] { return layout->PreferredWidth(); }, [layout](float w) { layout->SetPreferredWidth(w); },
                          width, duration)
            .SetRealtime()
            .SetTarget(this);
    // A tab being left loses its label and border at once, so while the highlight travels two
    // labels do not fade across each other.
    for (engine::CanvasGroup* group : {m_SelectCanvasGroup.Get(), m_BorderGameObject.Get()}) {
        if (!group) continue;
        if (active) engine::DOFade(group, 1.f, duration).SetRealtime().SetTarget(this);
        else group->SetAlpha(0);
    }
}

void Footer::Awake() {
    for (size_t i = 0; i < m_ElementList.size(); ++i) {
        FooterElement* element = m_ElementList[i].Get();
        // A gap in the list is skipped but still counts, so the tabs after it keep their indices.
        if (!element || !element->m_Button) continue;
        int index = static_cast<int>(i);
        element->m_Button->onClick().Add([this, index] { OnFooterClickEvent(index); });
    }
}

FooterElement* Footer::Element(int index) const {
    // Null for an index outside the list. Home passes -1 as the previous tab when it first shows,
    // and SetIndex relies on getting null for it.
    if (index < 0 || index >= static_cast<int>(m_ElementList.size())) return nullptr;
    return m_ElementList[static_cast<size_t>(index)].Get();
}

void Footer::Schedule(float delay, int index, bool active) {
    if (delay <= 0) {
        if (FooterElement* element = Element(index)) element->SetActive(active, true, GameDefine::HOME_SCREEN_SLIDE_DURATION);
        return;
    }
    // The call comes back with a delay of 0 and so takes the branch above. The footer as target is
    // what lets SetIndex cancel steps still waiting.
    engine::Tweens::DelayedCall(delay, [this, index, active] { Schedule(0, index, active); }, true).SetTarget(this);
}

void Footer::SetIndex(int fromIndex, int toIndex, bool doAnimation, float duration) {
    // Drops the waiting steps of an earlier move, which would otherwise light or clear tabs after
    // this one has settled.
    engine::Tweens::Kill(this);
    if (m_Indicator) m_Indicator->SetIndex(toIndex, doAnimation, duration);
    // With no valid tab to start from there is no path to travel, so every tab is set directly,
    // even when animation was asked for.
    if (!doAnimation || !Element(fromIndex)) {
        for (int i = 0; i < static_cast<int>(m_ElementList.size()); ++i)
            if (FooterElement* element = Element(i)) element->SetActive(i == toIndex, false, 0);
        return;
    }
    const float step = GameDefine::HOME_SCREEN_SLIDE_DURATION;
    int direction = toIndex > fromIndex ? 1 : -1;
    int steps = std::abs(toIndex - fromIndex);
    // From tab 0 to tab 2 with a step of s: at 0 tab 0 goes off and tab 1 on; at s tab 1 goes off
    // and tab 2 on. The last change starts at s and takes s, so it ends at 2s, the duration Home
    // passes for the indicator.
    Schedule(0, fromIndex, false);
    for (int k = 1; k <= steps; ++k) {
        int index = fromIndex + k * direction;
        Schedule(static_cast<float>(k - 1) * step, index, true);
        // The target is left out here, so it stays lit.
        if (index != toIndex) Schedule(static_cast<float>(k) * step, index, false);
    }
}

Footer* Footer::Build(engine::Transform* parent) {
    engine::GameObject* bar = engine::GameObject::CreateUI("Footer", parent);
    // Built whole before it wakes, so that Awake finds its tabs.
    bar->SetActive(false);
    screens::Rect(bar)->SetAnchors({0, 0}, {1, 0});
    screens::Rect(bar)->SetPivot({0.5f, 0});
    // The anchors span the parent's width, so a width of 0 means no difference from it; the height
    // is a plain 230 up from the bottom edge.
    screens::Rect(bar)->SetSizeDelta({0, kBarHeight});
    // The bar catches taps itself, so one that misses the tabs does not reach the page behind.
    screens::AddPicture(bar, "UI/footer", engine::Color::White(), true)->SetRaycastTarget(true);

    // The height is divided by the scale that the next line applies, so the tabs still come out
    // 230 high on the screen.
    engine::GameObject* tabs = screens::Node("Tabs", bar->transform(), {kRowWidth, kBarHeight / kRowScale});
    tabs->transform()->SetLocalScale({kRowScale, kRowScale, 1});
    // Created before the row so that it is drawn beneath the tabs.
    engine::GameObject* indicator = screens::Node("Indicator", tabs->transform(), kIndicatorSize);
    screens::Rect(indicator)->SetAnchors({0, 0.5f}, {0, 0.5f});
    screens::Rect(indicator)->SetPivot({0, 0.5f});
    screens::AddPicture(indicator, "UI/tab_selected", engine::Color::White(), true);
    engine::GameObject* row = engine::GameObject::CreateUI("Row", tabs->transform());
    screens::Rect(row)->Stretch();

    auto* footer = bar->AddComponent<Footer>();
    footer->m_Indicator = indicator->AddComponent<FooterIndicator>();
    footer->m_Indicator->m_RectTransform = screens::Rect(indicator);
    for (const TabArt& art : kTabs) footer->m_ElementList.emplace_back(BuildTab(art, row->transform()));
    // Shares the row's spare width among the tabs, so the preferred widths need not add up to 622.
    row->AddComponent<engine::HorizontalLayoutGroup>()->SetChildForceExpandWidth(true);
    bar->SetActive(true);
    return footer;
}
