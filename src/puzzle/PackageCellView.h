#pragma once
// A row of the pack page's list: the pack's name and thumbnail and one of four faces
// (open, open in the VIP style, locked with its star threshold and coin price, complete),
// a highlight frame with a shine, and the "new" badge. Rows are pooled by the scroll list
// and handed from pack to pack; the pack's entry (PackageCellData) writes what they show.
// The open faces raise the normal click and the locked face the lock click, each with the
// row's data index; the complete face has no control.
#include <functional>

#include "platform/Object.h"
#include "platform/ScrollList.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class ShineEffect;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace puzzle {

class PackageCellView : public engine::ScrollListCell {
public:
    using ClickEvent = std::function<void(int dataIndex)>;

    engine::Ref<engine::Text> m_TextName;
    engine::Ref<engine::Image> m_Thumbnail;
    engine::Ref<engine::GameObject> m_Normal;
    engine::Ref<engine::GameObject> m_NormalVip;
    engine::Ref<engine::GameObject> m_LockByStar;
    engine::Ref<engine::GameObject> m_Complete;
    engine::Ref<engine::Text> m_Progress;
    engine::Ref<engine::Text> m_ProgressNormalVip;
    engine::Ref<engine::Text> m_TextStar;
    engine::Ref<engine::Text> m_TextCoin;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::Slider> m_SliderNormalVip;
    engine::Ref<engine::CanvasGroup> m_Highlight;
    engine::Ref<engine::ShineEffect> m_Shine;
    engine::Ref<engine::GameObject> m_New;
    ClickEvent m_OnClickNormalEvent;
    ClickEvent m_OnClickLockByStarEvent;

    void OnNormalClickEvent();
    void OnNormalVipClickEvent();
    void OnLockByStarClickEvent();

    static constexpr const char* kTemplatePath = "widgets/PackageCellView";
    static constexpr const char* kComingSoonTemplatePath = "widgets/ComingSoonCellView";
    // The pack row and the last row, "Coming Soon".
    static void RegisterTemplates();
};

}  // namespace puzzle
