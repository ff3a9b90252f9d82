#pragma once
// The game screen "Game": one level is played on it. It places and loads the puzzle
// controller, sells hints, offers a free hint for a video when the player seems stuck,
// plays the clear with its star and coin rewards, and decides where to go next: the next
// level, the home screen or the pack page, with or without an interstitial first. It is
// not cached: every level gets a freshly built screen, so every field starts anew.
//
// The flow shows it with a GameData; the layout (GameLayout.cpp) sets the fields marked
// as layout before the screen component is added.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/GTimer.h"
#include "framework/GameDefine.h"
#include "platform/Object.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "puzzle/GameData.h"
#include "ui/GInputBlocker.h"
#include "ui/GState.h"

namespace engine {
class AudioClip;
class SpriteLoad;
class Camera;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine
class GButton;

namespace puzzle {

class LevelDefinition;
class PackageDefinition;
class PuzzleCtrl;

class Game : public GStateData<GameData> {
public:
    // Layout.
    float PuzzleOffset = 0;
    engine::Transform* topDown = nullptr;
    engine::Transform* bottomUp = nullptr;
    PuzzleCtrl* puzzleCtrl = nullptr;
    engine::CanvasGroup* ButtonFreeHint = nullptr;
    engine::Image* FreeHintSlider = nullptr;
    engine::CanvasGroup* Shield = nullptr;
    engine::CanvasGroup* Finger = nullptr;
    engine::Image* ScreenshotImage = nullptr;
    engine::Camera* ScreenshotCamera = nullptr;
    GButton* ButtonHome = nullptr;
    std::shared_ptr<engine::AudioClip> ButtonFreeHintShow, StarCollected, LevelComplete, FadeEmboss;

    std::shared_ptr<PackageDefinition> Package;
    std::shared_ptr<const LevelDefinition> Level;
    // -2 before the reward panel, -1 while it waits, 0 after claim, 1 after claim xN.
    int32_t RewardCoinStatus = -2;

    // Layout.
    engine::CanvasGroup* GameGroup = nullptr;
    engine::CanvasGroup* CompleteGroup = nullptr;
    engine::CanvasGroup* RewardGroup = nullptr;
    engine::Transform* RewardStarPosition = nullptr;
    engine::Transform* RewardCoinPosition = nullptr;
    std::vector<engine::SpriteRenderer*> GameSpriteRendererList;
    engine::Transform* bottom = nullptr;
    engine::Transform* puzzleControl = nullptr;
    engine::Text* TextClaimX = nullptr;
    engine::Text* RewardText = nullptr;
    engine::RectTransform* RewardIndicator = nullptr;
    // Left to right; each named by its multiplier in decimal digits.
    std::vector<engine::RectTransform*> RewardStep;

    bool IsComplete = false;
    // 0 not offered yet, 1 offered (its countdown runs), 2 expired.
    int32_t FreeHintStatus = 0;
    GTimer FreeHintTimer{static_cast<float>(GameDefine::GAME_FREE_HINT_DURATION)};
    float m_PlayTime = 0;

    // Layout, beyond the fields above: the star counter that shows from the clear on, the
    // coin-progress marks (one per level of the cycle), the hint button the tutorial points
    // at, the claim xN control (its tap fixes the multiplier), the level's name in the top
    // bar, the line that says where a shared picture went, and the hidden set-up the
    // screenshot camera renders.
    engine::CanvasGroup* StarCounter = nullptr;
    std::vector<engine::Image*> RewardProgress;
    GButton* ButtonHint = nullptr;
    GButton* ButtonClaimX = nullptr;
    engine::Text* TextLevel = nullptr;
    engine::Text* ShareNotice = nullptr;
    engine::GameObject* ScreenshotRoot = nullptr;
    int ScreenshotWidth = 720, ScreenshotHeight = 900;  // the screenshot camera's target

    // Levels gone on with since the last interstitial closed or rewarded video was earned;
    // for the whole process, not saved.
    static inline int32_t GameCountForInterstitial = 0;
    // Cleared levels in the current coin-progress cycle, saved.
    static int32_t RewardCount();
    static void SetRewardCount(int32_t value);
    // The player has ever bought a hint on this screen, saved.
    static bool HasUseHint();
    static void SetHasUseHint(bool value);

    bool IsCache() const override { return false; }
    // The level is looked up as soon as it is given, and its picture read on a worker
    // while the screen is prepared behind the fade.
    void SetData(const std::any& data) override;
    bool HasOwnPrepare() const override { return true; }
    engine::Sequence IEOwnPrepare() override;
    void Enter() override;
    void Update() override;

    // Handlers of the layout's controls.
    void OnButtonHome();
    void OnButtonRetry();
    void OnButtonHint();
    void OnButtonFreeHint();
    void OnButotnFreeHintFail();
    void OnButtonNext();
    void OnButtonClaim();
    void OnButtonX();
    void OnButtonShare();
    void OnInterstitial();
    void OnRewardVideo(bool result);
    // From the controller.
    void OnMouseCount(int moveCount);
    void OnPuzzleClear(int moveCount);

    void Next();

    // The multiplier of the zone under a needle at x (anchored), 1 under none.
    int MultiplierAt(float x) const;
    // Where the shared picture is written.
    static std::string ScreenshotPath();

    // The scene "Game" (GameLayout.cpp).
    static void RegisterScene();

protected:
    void InitializeView() override;
    void DeInitializeView() override;

private:
    bool LoadData();
    // Reads the picture of the level after this one while the end panel waits.
    void ReadNextPicture();
    engine::Sequence IEGoHome();
    void InitMapInfo();
    void ShowHintTutorial();
    void HideHintTutorial();
    engine::Sequence IEFreeHintOffer(int moveCount);
    engine::Sequence IEFreeHint();
    void CountClear();
    void TrackClear();
    engine::Sequence IEClearAnimation();
    float FadeOutlines();
    void DropControls();
    engine::Sequence IEStarReward();
    engine::Sequence IEPiggyBank();
    void ShowRewardPanel();
    void ShowRewardProgress();
    engine::Sequence IEWaitForClaim();
    engine::Sequence IECoinReward();
    static void Spawn(const char* currency, int32_t amount, engine::Transform* from, bool preAdded, Action complete);
    void StartNeedle();
    void StopNeedle();
    void ShowMultiplier();
    int NeedleMultiplier() const;
    void DoNext();
    bool WriteScreenshot(const std::string& path);
    engine::Sequence IEShareNotice(std::string path);

    // Advertising (GameAds.cpp).
    void SubscribeAds();
    void UnsubscribeAds();
    static bool IsRewardAvailable();
    // False when no interstitial will show: then the caller goes on at once.
    bool ShowInterstitial();
    static void ShowBanner();

    std::shared_ptr<engine::SpriteLoad> picture_;
    engine::SequenceHandle clearSequence_;
    GInputBlockHold clearBlock_;
    engine::Tween needle_;
    engine::Tween fingerTween_;
    int shownMultiplier_ = 0;
    // Fixed at the claim xN tap and paid after the video, with where the needle stood.
    int tapMultiplier_ = 1;
    float tapNeedleX_ = 0;
    bool goingOn_ = false;
    int interstitialListener_ = 0, rewardVideoListener_ = 0;
};

}  // namespace puzzle
