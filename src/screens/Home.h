#pragma once
// The screen the player returns to between levels: a frame holding five pages side by
// side (shop, packs, main menu, team, leaderboard) with the tab bar and the header over
// them. The flow loads and stacks the pages with it; the home shows one page at a time
// and slides between them. Every entry picks a first page and then offers at most one
// automatic popup.
#include <any>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "ui/GState.h"
#include "ui/HomeData.h"
#include "ui/IHomeShowEnter.h"

namespace engine {
class RectTransform;
}
class Footer;

class Home : public GStateData<HomeData>, public IHomeShowEnter {
public:
    struct ScreenDataClass {
        std::string m_SceneName;
        engine::Ref<GState> m_State;

        // Horizontal anchors of the page's root rectangle at offset .. offset + 1: 0 fills
        // the screen, ±1 lies one screen width to the side.
        void SetPosition(float offset, bool doAnimation, float duration, bool changeActive);
        engine::RectTransform* Root() const;
    };

    engine::Ref<Footer> m_Footer;

    std::vector<std::string> GetDependencyStateList() const override;
    void Enter() override;
    void Active() override;
    void Deactive() override;
    void ShowChildState(const std::string& sceneName) override;

    // False (nothing changes) during a slide, for a name that is not a page, and for the
    // current page unless forced.
    bool SetScreen(const std::string& sceneName, bool doAnimation, bool force, std::any data = {});
    bool SetScreen(int targetIndex, bool doAnimation, bool force, std::any data = {});
    // −1 for a name that is not one of the pages.
    int GetScreenIndex(const std::string& sceneName) const;
    void OnFooterClickEvent(int index);

    // The token of this entry that still allows one automatic popup; the pack page clears
    // it when it shows a popup of its own.
    bool ShowEnter() const override { return m_ShowEnter; }
    void SetShowEnter(bool value) override { m_ShowEnter = value; }
    int CurrentScreenIndex() const { return m_CurrentScreenIndex; }
    bool IsTransitioning() const { return m_IsTransitioning; }

    // When the rating request was last shown ("UserData.Home.RailyDailyCheck"); nullopt
    // when it never was.
    static std::optional<engine::DateTime> RateDate();
    static void SetRateDate(engine::DateTime date);

    // The scene "Home".
    static void RegisterScene();

protected:
    void InitializeView() override;

private:
    static constexpr size_t kPageCount = 5;

    std::string ChooseFirstScreen() const;
    engine::Sequence IEAutoShowPopup();
    void ShowPopup(const char* sceneName, Action afterClose = {});
    void CheckDailyVipReward();
    void CheckRate();
    void CheckDailyReward();
    void CheckSpecialOffer();
    void CheckSpecialOffer2();
    void CheckPiggyBank();
    void EndSlide(int targetIndex, std::any data);
    GState* Page(int index) const;

    int m_CurrentScreenIndex = -1;
    bool m_ShowBannerFlag = false;
    bool m_ShowEnter = false;
    bool m_IsTransitioning = false;
    std::array<ScreenDataClass, kPageCount> m_ScreenDataList;
};
