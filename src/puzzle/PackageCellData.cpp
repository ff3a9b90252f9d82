/*
 * Works out a pack's state from its definition and the current stars, and keeps a row on screen in
 * step with it. Refresh takes the state, turns on one face and sets the progress; each setter
 * stores its value first and then writes it out through a refresh method that does nothing while
 * no row is attached. SetView replays the stored values, which brings a recycled row up to date.
 * The highlight animations capture the entry's address, so it must neither move nor be destroyed
 * before StopAnimations.
 */
#include "puzzle/PackageCellData.h"

#include <algorithm>
#include <cstdio>

#include "economy/GCurrencyManager.h"
#include "framework/GStringExtension.h"
#include "framework/GameDefine.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/ShineEffect.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/TweenSequence.h"
#include "puzzle/PackageCellView.h"

namespace puzzle {

namespace {

// Counts as zero without a currency manager or a star currency; packs with a threshold of 0 are
// then still open.
int32_t StarValue() {
    GCurrencyManager* currencies = GCurrencyManager::Instance();
    GCurrency* star = currencies ? currencies->Get(GameDefine::CURRENCY_NAME_STAR) : nullptr;
    return star ? star->Value() : 0;
}

std::string ProgressText(int32_t cleared, int32_t levels) {
    return GStringExtension::Format(GameDefine::FORMAT_PACKAGE_PROGRESS, {std::to_string(cleared), std::to_string(levels)});
}

// A locked pack's picture is shown dimmed.
const engine::Color kLockedThumbnail{0.62f, 0.58f, 0.56f, 1};

// Compares with the object's own flag first, so that repeated refreshes do not switch an object to
// the state it already has.
void Show(engine::GameObject* go, bool active) {
    if (go && go->ActiveSelf() != active) go->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetBar(const engine::Ref<engine::Slider>& slider, int32_t max, float value) {
    if (!slider) return;
    // The maximum goes in before the value, so the value is placed on the new range.
    slider->SetMaxValue(static_cast<float>(max));
    slider->SetValueWithoutNotify(value);
}

}  // namespace

// The pack's own unlock flag wins over the star count, and a Vip pack is open without either.
// Reaching the threshold exactly is enough: with m_Star at 25, 25 stars open the pack and 24 do
// not.
bool PackageCellData::IsUnLock() const {
    if (m_PackageDefinition->IsUnlock()) return true;
    if (m_Type == TypeOfPackage::Vip) return true;
    return StarValue() >= m_Star;
}

bool PackageCellData::IsComplete() const { return m_PackageDefinition->IsComplete() && m_PackageDefinition->RewardReceived(); }

// The other half of a cleared pack: IsComplete and this differ only in whether the reward was
// received, so they are never true together.
bool PackageCellData::IsRewardWaiting() const {
    return m_PackageDefinition->IsComplete() && !m_PackageDefinition->RewardReceived();
}

TypeOfState PackageCellData::GetState() const {
    // Tested before the lock, so a finished pack stays Complete even if the stars are below its
    // threshold. A cleared pack with its reward waiting falls through to the tests below.
    if (IsComplete()) return TypeOfState::Complete;
    if (!IsUnLock()) return TypeOfState::Lock;
    return TypeOfState::Normal;
}

void PackageCellData::RefreshState() {
    m_State = GetState();
    // The flag means that the first refresh has happened. Later calls update m_State but leave
    // m_IsStartUnlock alone, and that difference is how FindUnlockCellItem notices a pack that
    // opened in between.
    if (m_IsFirstRefresh) return;
    m_IsFirstRefresh = true;
    m_IsStartUnlock = m_State != TypeOfState::Lock;
}

void PackageCellData::Refresh() {
    RefreshState();
    bool normal = m_State == TypeOfState::Normal;
    SetNormalActive(normal && m_Type == TypeOfPackage::Star);
    SetNormalVipActive(normal && m_Type == TypeOfPackage::Vip);
    SetLockByStarActive(m_State == TypeOfState::Lock);
    SetCompleteActive(m_State == TypeOfState::Complete);
    // A locked face has no bar, so the progress values stay as they were. Only Star packs get
    // here, since IsUnLock is true for every Vip pack.
    if (m_State == TypeOfState::Lock) return;
    int32_t cleared = m_PackageDefinition->GetClearCount();
    // The last step of a finished pack is animated when its reward is handed out.
    float bar = normal && IsRewardWaiting() ? static_cast<float>(m_PackageDefinition->GetTotalLevelCount() - 1)
                                            : static_cast<float>(cleared);
    // With 25 levels cleared and the reward waiting, the text is given 25 of 25 while the bar
    // stands at 24.
    SetProgress(cleared, bar);
}

void PackageCellData::PrepareCompleteAnimation() {
    // Refresh has already left this bar one step short, so only the other cases are set back.
    // Relies on m_State being fresh.
    if (m_State == TypeOfState::Normal && IsRewardWaiting()) return;
    // With 25 cleared, both text and bar go back to 24; a pack with nothing cleared stays at 0.
    int32_t back = std::max(0, m_PackageDefinition->GetClearCount() - 1);
    SetProgress(back, static_cast<float>(back));
}

// Fills only the text and bar of the entry's kind; the other pair keeps its old values, on a face
// that Refresh keeps hidden.
void PackageCellData::SetProgress(int32_t cleared, float sliderValue) {
    int32_t levels = m_PackageDefinition->GetTotalLevelCount();
    if (m_Type == TypeOfPackage::Vip) {
        SetProgressNormalVipText(ProgressText(cleared, levels));
        SetSliderNormalVipMaxValue(levels);
        SetSliderNormalVipValue(sliderValue);
    } else {
        SetProgressText(ProgressText(cleared, levels));
        // Setting the maximum already writes the bar once with the old value; the next call puts
        // the new value in.
        SetSliderMaxValue(levels);
        SetSliderValue(sliderValue);
    }
}

float PackageCellData::SliderValueOfKind() const {
    return m_Type == TypeOfPackage::Vip ? m_SliderNormalVipValue : m_SliderValue;
}

int32_t PackageCellData::SliderMaxValueOfKind() const {
    return m_Type == TypeOfPackage::Vip ? m_SliderNormalVipMaxValue : m_SliderMaxValue;
}

void PackageCellData::SetSliderValueOfKind(float value) {
    if (m_Type == TypeOfPackage::Vip) SetSliderNormalVipValue(value);
    else SetSliderValue(value);
}

// Safe to repeat with the same argument: a running shine loop is kept, and only the fade starts
// again. The loop and the fade are separate, so turning the highlight off stops the shine at once
// while the frame may still fade out.
void PackageCellData::SetHighlight(bool isHighlight, bool animated) {
    m_IsHighlight = isHighlight;
    if (!isHighlight) {
        m_HighlightPlayShineSequence.Kill();
    } else if (!m_HighlightPlayShineSequence.IsActive()) {
        // Each round tries a shine and then waits, without end, until Kill. The loop belongs to
        // the entry, not the row, so it goes on while the row is scrolled away.
        m_HighlightPlayShineSequence = engine::TweenSequence::Create()
                                           .AppendCallback([this] { PlayShine(); })
                                           .AppendInterval(GameDefine::PACKAGE_HIGHLIGHT_SHINE_INTERVAL)
                                           .SetLoops(-1)
                                           .SetRealtime();
    }
    // An earlier fade has to end first, or it would go on overwriting the alpha set below.
    m_HighlightFadeTween.Kill();
    float alpha = isHighlight ? 1.f : 0.f;
    if (!animated) {
        SetHighlightAlpha(alpha);
        return;
    }
    // Starts from the current alpha, so a fade reversed at 0.4 goes on from 0.4 instead of
    // jumping.
    m_HighlightFadeTween = engine::Tween::To([this] { return m_HighlightAlpha; }, [this](float a) { SetHighlightAlpha(a); },
                                             alpha, GameDefine::PACKAGE_HIGHLIGHT_FADE_DURATION)
                               .SetRealtime();
}

void PackageCellData::PlayShine() {
    PackageCellView* view = View();
    // Checked on every round, because between two rounds the row can be detached, replaced or
    // hidden.
    if (!view || !m_IsHighlight || !view->m_Shine || !view->m_Shine->gameObject()->ActiveInHierarchy()) return;
    view->m_Shine->Play(GameDefine::PACKAGE_HIGHLIGHT_SHINE_DURATION);
}

// Leaves m_IsHighlight and the alpha as they are; a fade cut short stays at the alpha it had
// reached.
void PackageCellData::StopAnimations() {
    m_HighlightPlayShineSequence.Kill();
    m_HighlightFadeTween.Kill();
}

PackageCellView* PackageCellData::View() const { return m_HasView ? m_View.Get() : nullptr; }

// Passing null detaches like RemoveView, and the refresh then finds no row to write to.
void PackageCellData::SetView(PackageCellView* view) {
    m_View = view;
    m_HasView = view != nullptr;
    RefreshView();
}

// Leaves the row's contents alone and keeps the entry's values for the next SetView. A row given
// to another entry must be detached here first, or both entries would write into it.
void PackageCellData::RemoveView() {
    m_View = nullptr;
    m_HasView = false;
}

void PackageCellData::RefreshView() {
    RefreshViewName();
    RefreshViewThumbnail();
    RefreshViewPrice();
    RefreshViewNew();
    RefreshViewFaces();
    RefreshViewProgress();
    RefreshViewSlider();
    RefreshViewProgressNormalVip();
    RefreshViewSliderNormalVip();
    RefreshViewHighlight();
}

// Cached in a mutable member, so a const call can load. An empty path gives a null sprite, and a
// load that yields null is tried again on the next call.
const std::shared_ptr<engine::Sprite>& PackageCellData::ThumbnailSprite() const {
    if (!thumbnailSprite_ && !m_Thumbnail.empty()) thumbnailSprite_ = engine::Resources::LoadSprite(m_Thumbnail);
    return thumbnailSprite_;
}

// Each setter keeps the value and writes it into the row when there is one.
template <class T>
void PackageCellData::Set(T& field, T value, void (PackageCellData::*refresh)()) {
    // Stored before the refresh runs, because the refresh methods take no argument and read the
    // field.
    field = std::move(value);
    (this->*refresh)();
}

// The four face setters share one refresh that rewrites all faces, so halfway through Refresh two
// faces or none can be on; the last of the four calls settles it.
void PackageCellData::SetNormalActive(bool value) {
    Set(m_NormalActive, std::move(value), &PackageCellData::RefreshViewFaces);
}
void PackageCellData::SetNormalVipActive(bool value) {
    Set(m_NormalVipActive, std::move(value), &PackageCellData::RefreshViewFaces);
}
void PackageCellData::SetLockByStarActive(bool value) {
    Set(m_LockByStarActive, std::move(value), &PackageCellData::RefreshViewFaces);
}
void PackageCellData::SetCompleteActive(bool value) {
    Set(m_CompleteActive, std::move(value), &PackageCellData::RefreshViewFaces);
}
void PackageCellData::SetProgressText(std::string value) {
    Set(m_ProgressText, std::move(value), &PackageCellData::RefreshViewProgress);
}
void PackageCellData::SetSliderMaxValue(int32_t value) {
    Set(m_SliderMaxValue, std::move(value), &PackageCellData::RefreshViewSlider);
}
void PackageCellData::SetSliderValue(float value) {
    Set(m_SliderValue, std::move(value), &PackageCellData::RefreshViewSlider);
}
void PackageCellData::SetProgressNormalVipText(std::string value) {
    Set(m_ProgressNormalVipText, std::move(value), &PackageCellData::RefreshViewProgressNormalVip);
}
void PackageCellData::SetSliderNormalVipMaxValue(int32_t value) {
    Set(m_SliderNormalVipMaxValue, std::move(value), &PackageCellData::RefreshViewSliderNormalVip);
}
void PackageCellData::SetSliderNormalVipValue(float value) {
    Set(m_SliderNormalVipValue, std::move(value), &PackageCellData::RefreshViewSliderNormalVip);
}
void PackageCellData::SetHighlightAlpha(float value) {
    Set(m_HighlightAlpha, std::move(value), &PackageCellData::RefreshViewHighlight);
}

void PackageCellData::RefreshViewName() {
    if (PackageCellView* view = View()) SetText(view->m_TextName, m_Name);
}

void PackageCellData::RefreshViewThumbnail() {
    PackageCellView* view = View();
    if (view && view->m_Thumbnail) view->m_Thumbnail->SetSprite(ThumbnailSprite());
}

void PackageCellData::RefreshViewPrice() {
    PackageCellView* view = View();
    if (!view) return;
    // Formatted on the stack: a recycled row gets its figures without touching the heap.
    char figure[16];
    // 16 characters hold any 32-bit value: the longest, -2147483648, takes 11 plus the terminator.
    std::snprintf(figure, sizeof figure, "%d", m_Star);
    if (view->m_TextStar) view->m_TextStar->SetText(figure);
    std::snprintf(figure, sizeof figure, "%d", m_Coin);
    if (view->m_TextCoin) view->m_TextCoin->SetText(figure);
}

void PackageCellData::RefreshViewNew() {
    if (PackageCellView* view = View()) Show(view->m_New.Get(), m_IsNew);
}

void PackageCellData::RefreshViewFaces() {
    PackageCellView* view = View();
    if (!view) return;
    Show(view->m_Normal.Get(), m_NormalActive);
    Show(view->m_NormalVip.Get(), m_NormalVipActive);
    Show(view->m_LockByStar.Get(), m_LockByStarActive);
    Show(view->m_Complete.Get(), m_CompleteActive);
    // White is written back for an open pack, since a recycled row may still carry the dimmed
    // colour of a locked one.
    if (view->m_Thumbnail) view->m_Thumbnail->SetColor(m_LockByStarActive ? kLockedThumbnail : engine::Color::White());
}

void PackageCellData::RefreshViewProgress() {
    if (PackageCellView* view = View()) SetText(view->m_Progress, m_ProgressText);
}

void PackageCellData::RefreshViewSlider() {
    if (PackageCellView* view = View()) SetBar(view->m_Slider, m_SliderMaxValue, m_SliderValue);
}

void PackageCellData::RefreshViewProgressNormalVip() {
    if (PackageCellView* view = View()) SetText(view->m_ProgressNormalVip, m_ProgressNormalVipText);
}

void PackageCellData::RefreshViewSliderNormalVip() {
    if (PackageCellView* view = View()) SetBar(view->m_SliderNormalVip, m_SliderNormalVipMaxValue, m_SliderNormalVipValue);
}

void PackageCellData::RefreshViewHighlight() {
    PackageCellView* view = View();
    if (!view || !view->m_Highlight) return;
    // The alpha is set before the frame is shown, so it does not appear with an old one. At 0 the
    // frame is switched off, which also makes PlayShine skip its round.
    view->m_Highlight->SetAlpha(m_HighlightAlpha);
    Show(view->m_Highlight->gameObject(), m_HighlightAlpha > 0);
}

// Stops at the first field that fails, and error names that one. On success m_PackageDefinition is
// never null, which the state and progress methods rely on when they use it unchecked. The stars
// and coins are still the authored amounts here; the catalogue sums them later.
std::unique_ptr<PackageCellData> PackageCellData::FromJson(const engine::Json& entry, std::string* error) {
    auto fail = [error](std::string text) {
        if (error) *error = std::move(text);
        return nullptr;
    };
    auto cell = std::make_unique<PackageCellData>();
    std::string_view type = entry.Find("m_Type").AsString();
    if (type == "Star") cell->m_Type = TypeOfPackage::Star;
    else if (type == "Vip") cell->m_Type = TypeOfPackage::Vip;
    else return fail("field m_Type: expected \"Star\" or \"Vip\"");
    if (!entry.Find("m_Name").IsString()) return fail("field m_Name: expected a text");
    if (!entry.Find("m_Star").IsInt() || !entry.Find("m_Coin").IsInt()) return fail("fields m_Star and m_Coin: expected whole numbers");
    cell->m_Name = std::string(entry.Find("m_Name").AsString());
    cell->m_Star = entry.Find("m_Star").AsInt();
    cell->m_Coin = entry.Find("m_Coin").AsInt();
    // The badge and the picture are optional: neither is checked, and neither can reject the
    // entry.
    cell->m_IsNew = entry.Find("m_IsNew").AsBool();
    cell->m_Thumbnail = std::string(entry.Find("m_Thumbnail").AsString());
    std::string asset(entry.Find("m_PackageDefinition").AsString());
    cell->m_PackageDefinition = asset.empty() ? nullptr : PackageDefinition::Load(asset);
    if (!cell->m_PackageDefinition) return fail("field m_PackageDefinition: no pack \"" + asset + "\"");
    return cell;
}

}  // namespace puzzle
