#pragma once
// One entry of the pack catalogue: a pack with its kind, name, star threshold, coin price,
// badge and picture, its state as of the last refresh, and the shown values of its row on
// the pack page. The row itself (a PackageCellView) comes and goes as the list scrolls;
// the entry keeps what the row shows, writes each value into the row while it has one,
// and hands everything to a new row when it gets one.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Object.h"
#include "platform/Tween.h"
#include "puzzle/PackageDefinition.h"

namespace engine {
class Json;
class Sprite;
}

namespace puzzle {

enum class TypeOfPackage { Star = 0, Vip = 1 };
enum class TypeOfState { Normal = 0, Lock = 1, Complete = 2 };

class PackageCellView;

class PackageCellData {
public:
    TypeOfPackage m_Type = TypeOfPackage::Star;
    std::string m_Name;
    // Authored: the stars this pack adds to the threshold; after set-up: its threshold.
    int32_t m_Star = 0;
    // Authored: the coins this pack adds to the price; after set-up: its price.
    int32_t m_Coin = 0;
    bool m_IsNew = false;
    std::string m_Thumbnail;  // sprite path
    std::shared_ptr<PackageDefinition> m_PackageDefinition;

    TypeOfState m_State = TypeOfState::Normal;  // as of the last refresh
    bool m_IsStartUnlock = false;  // open at the first refresh, or its opening announced
    bool m_IsFirstRefresh = false;

    // The row on screen.
    bool m_HasView = false;
    engine::Ref<PackageCellView> m_View;
    bool m_NormalActive = false;
    bool m_NormalVipActive = false;
    bool m_LockByStarActive = false;
    bool m_CompleteActive = false;
    std::string m_ProgressText;
    int32_t m_SliderMaxValue = 0;
    float m_SliderValue = 0;
    std::string m_ProgressNormalVipText;
    int32_t m_SliderNormalVipMaxValue = 0;
    float m_SliderNormalVipValue = 0;
    bool m_IsHighlight = false;
    float m_HighlightAlpha = 0;
    engine::Tween m_HighlightPlayShineSequence;
    engine::Tween m_HighlightFadeTween;

    bool IsUnLock() const;
    // All levels cleared and the completion reward received.
    bool IsComplete() const;
    TypeOfState GetState() const;
    // Stores GetState(); the first refresh also decides whether the opening is news.
    void RefreshState();
    // All levels cleared, the completion reward still waiting.
    bool IsRewardWaiting() const;

    // The state, the face and the progress its row shows.
    void Refresh();
    // Shows the progress one level back, so that the last cleared level can be animated.
    void PrepareCompleteAnimation();
    void SetHighlight(bool isHighlight, bool animated);
    void SetView(PackageCellView* view);
    void RemoveView();
    // Writes every shown value into the row.
    void RefreshView();
    // Ends the highlight's animations (the page does before the catalogue goes).
    void StopAnimations();

    // The thumbnail's picture, loaded on first use.
    const std::shared_ptr<engine::Sprite>& ThumbnailSprite() const;

    // The bar of the entry's kind: the Vip bar for a Vip pack, the normal one otherwise.
    float SliderValueOfKind() const;
    int32_t SliderMaxValueOfKind() const;
    void SetSliderValueOfKind(float value);

    void SetNormalActive(bool value);
    void SetNormalVipActive(bool value);
    void SetLockByStarActive(bool value);
    void SetCompleteActive(bool value);
    void SetProgressText(std::string value);
    void SetSliderMaxValue(int32_t value);
    void SetSliderValue(float value);
    void SetProgressNormalVipText(std::string value);
    void SetSliderNormalVipMaxValue(int32_t value);
    void SetSliderNormalVipValue(float value);
    void SetHighlightAlpha(float value);

    // Null, with the field named in error, when the entry is not a playable pack.
    static std::unique_ptr<PackageCellData> FromJson(const engine::Json& entry, std::string* error);

private:
    template <class T>
    void Set(T& field, T value, void (PackageCellData::*refresh)());
    PackageCellView* View() const;
    // The progress text and bar of the entry's kind.
    void SetProgress(int32_t cleared, float sliderValue);
    void PlayShine();

    void RefreshViewName();
    void RefreshViewThumbnail();
    void RefreshViewPrice();
    void RefreshViewNew();
    void RefreshViewFaces();
    void RefreshViewProgress();
    void RefreshViewSlider();
    void RefreshViewProgressNormalVip();
    void RefreshViewSliderNormalVip();
    void RefreshViewHighlight();

    mutable std::shared_ptr<engine::Sprite> thumbnailSprite_;
};

}  // namespace puzzle
