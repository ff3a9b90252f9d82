#pragma once
// The home's tab bar: five tabs, one per page, and an indicator under the chosen one.
// The chosen tab is wider, its icon raised and its label and border shown; moving to
// another tab lets the highlight travel across the tabs in between. The home listens to
// OnFooterClickEvent and decides whether a tap switches pages.
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class LayoutElement;
class RectTransform;
class Transform;
}  // namespace engine
class GButton;

class FooterIndicator : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> m_RectTransform;

    // Moves to x = FOOTER_INDICATOR_STEP × index.
    void SetIndex(int index, bool doAnimation, float duration);
};

class FooterElement : public engine::Behaviour {
public:
    engine::Ref<engine::LayoutElement> m_LayoutElement;
    engine::Ref<GButton> m_Button;
    engine::Ref<engine::RectTransform> m_Icon;
    engine::Ref<engine::GameObject> m_SelectGameObject;
    engine::Ref<engine::RectTransform> m_SelectTransform;  // its height is the raised icon's
    engine::Ref<engine::CanvasGroup> m_SelectCanvasGroup;
    engine::Ref<engine::CanvasGroup> m_BorderGameObject;

    // Chosen or not: icon height, width, highlight and border. Animated, the icon and the
    // width move over duration; the highlight and border fade in, or vanish at once.
    void SetActive(bool active, bool doAnimation, float duration);
    bool IsSelected() const { return selected_; }

private:
    bool selected_ = false;
};

class Footer : public engine::Behaviour {
public:
    engine::Ref<FooterIndicator> m_Indicator;
    std::vector<engine::Ref<FooterElement>> m_ElementList;
    engine::Event<int> OnFooterClickEvent;  // the tab's index

    void Awake() override;
    // Animated, the highlight steps from tab to tab, HOME_SCREEN_SLIDE_DURATION per tab,
    // and rests on toIndex; the indicator takes duration to get there.
    void SetIndex(int fromIndex, int toIndex, bool doAnimation, float duration);

    // The bar along the bottom of parent, a tab per page of the home, none chosen yet.
    static Footer* Build(engine::Transform* parent);

private:
    FooterElement* Element(int index) const;
    // Runs at once when delay is 0, else after delay of real time unless a later
    // SetIndex comes first.
    void Schedule(float delay, int index, bool active);
};
