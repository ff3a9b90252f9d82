#include "puzzle/Game.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "analytics/GameDefineRemote.h"
#include "economy/GCurrency.h"
#include "economy/GCurrencyEffect.h"
#include "economy/GCurrencyManager.h"
#include "economy/GLevelLoopHooks.h"
#include "framework/CanvasGroupExtension.h"
#include "framework/GSaveGameManager.h"
#include "framework/GSession.h"
#include "framework/GTrackingManager.h"
#include "platform/Camera.h"
#include "platform/CanvasGroup.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Screenshot.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/BoxWidgetHandler.h"
#include "puzzle/Coordinate.h"
#include "puzzle/GameMode.h"
#include "puzzle/LevelDefinition.h"
#include "puzzle/PackageCatalogue.h"
#include "puzzle/PackageData.h"
#include "puzzle/PackageDefinition.h"
#include "puzzle/PuzzleCtrl.h"
#include "ui/GAudio.h"
#include "ui/GButton.h"
#include "ui/GFlow.h"
#include "ui/GSceneChanger.h"
#include "ui/GScenePopup.h"
#include "ui/HomeData.h"
#include "puzzle/Package.h"

namespace puzzle {

namespace {

using engine::Vector3;

constexpr float kChangeFade = 0.25f;
constexpr float kFreeHintDelay = 0.5f;
constexpr float kFreeHintFade = 0.3f;
constexpr float kFreeHintSlide = 0.7f;
constexpr float kFreeHintSlideUnits = 0.5f;
constexpr float kFreeHintVolume = 0.4f;
constexpr float kFreeHintUseDelay = 0.1f;
constexpr float kFreeHintRingShrink = 0.84f;  // the ring ends at 0.16 of a turn
constexpr float kOutlineFade = 0.3f;
constexpr float kOutlineWaitAfter = 0.1f;
constexpr float kDropTime = 0.5f;
constexpr float kDropUnits = 0.5f;
constexpr float kSlotOutlineFade = 1.f / 6;
constexpr float kSlotPictureFade = 1.f / 3;
constexpr float kLevelCompleteVolume = 0.4f;
constexpr float kPanelFade = 0.5f;
constexpr float kNeedleTime = 1;
constexpr float kShareUnblockDelay = 3;
constexpr float kShareNoticeTime = 3;
constexpr float kFingerBob = 28;  // reference units towards the hint button
constexpr float kFingerBobTime = 0.45f;
// Coin-progress marks of levels cleared in the cycle, and of those still to come.
const engine::Color kProgressOn = engine::Color::White();
const engine::Color kProgressOff{0.55f, 0.45f, 0.4f, 0.45f};

ISaveHandler* Store() {
    auto* manager = GSaveGameManager::Instance();
    return manager ? manager->SyncSave() : nullptr;
}

GCurrency* Currency(const char* name) {
    GCurrencyManager* manager = GCurrencyManager::Instance();
    return manager ? manager->Get(name) : nullptr;
}

int32_t Held(const char* name) {
    GCurrency* currency = Currency(name);
    return currency ? currency->Value() : 0;
}

void Track(const std::string& eventName, GTrackingParameters parameters = {}) {
    if (GTrackingManager* tracking = GTrackingManager::Instance()) tracking->TrackEvent(eventName, std::move(parameters));
}

void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (GAudio* audio = GAudio::Instance()) audio->PlaySfx(clip, volume, 1);
}

float MiddleOf(const engine::RectTransform* step) { return step->AnchoredPosition().x + step->SizeDelta().x * 0.5f; }

// A zone's name as its multiplier; anything but a positive whole number counts 1.
int ZoneMultiplier(const std::string& name) {
    int value = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size() || value <= 0) return 1;
    return value;
}

}  // namespace

// ---- Saved flags ----------------------------------------------------------------------

int32_t Game::RewardCount() {
    ISaveHandler* store = Store();
    return store ? store->Load(GameDefine::USER_DATA_KEY_GAME_REWARD_COUNT, int32_t{0}) : 0;
}

void Game::SetRewardCount(int32_t value) {
    if (ISaveHandler* store = Store()) store->Save(GameDefine::USER_DATA_KEY_GAME_REWARD_COUNT, value);
}

bool Game::HasUseHint() {
    ISaveHandler* store = Store();
    return store && store->Load(GameDefine::USER_DATA_KEY_GAME_HAS_USE_HINT, false);
}

void Game::SetHasUseHint(bool value) {
    if (ISaveHandler* store = Store()) store->Save(GameDefine::USER_DATA_KEY_GAME_HAS_USE_HINT, value);
}

std::string Game::ScreenshotPath() { return engine::Device::DataFilePath(GameDefine::GAME_SCREENSHOT_FILE); }

// ---- Screen --------------------------------------------------------------------------

void Game::InitializeView() {
    SubscribeAds();
    // The multiplier paid after a claim xN video is the one under the needle at the tap.
    // The button is the screen's own and goes with it.
    if (ButtonClaimX)
        ButtonClaimX->onClick().Add([this] {
            tapMultiplier_ = NeedleMultiplier();
            tapNeedleX_ = RewardIndicator ? RewardIndicator->AnchoredPosition().x : 0;
        });
}

void Game::DeInitializeView() { UnsubscribeAds(); }

// Read ahead for the level after a clear, taken by the next screen when it is that level.
std::shared_ptr<engine::SpriteLoad>& ReadAhead() {
    static std::shared_ptr<engine::SpriteLoad> next;
    return next;
}

void Game::SetData(const std::any& data) {
    GStateData<GameData>::SetData(data);
    if (!data.has_value()) {  // prepared ahead (the splash): the level comes with the entry
        Package.reset();
        Level.reset();
        return;
    }
    if (!LoadData()) return;
    std::string path = PuzzleCtrl::PicturePath(*Package, *Level);
    std::shared_ptr<engine::SpriteLoad>& ahead = ReadAhead();
    picture_ = ahead && ahead->Path() == path ? ahead : engine::Resources::LoadSpriteAsync(path);
    ahead.reset();
}

// Held here as well: a second preparation (a screen change asked for twice) gives the
// screen a new load while this one still waits for its own.
engine::Sequence Game::IEOwnPrepare() {
    std::shared_ptr<engine::SpriteLoad> picture = picture_;
    engine::WaitUntil read([picture] { return !picture || picture->IsSequenceDone(); });
    co_await read;
    if (picture) picture->Get();
}

void Game::ReadNextPicture() {
    int next = Data()->LevelIndex + 1;
    if (next >= Package->GetTotalLevelCount() || !Package->Levels[static_cast<size_t>(next)]) return;
    ReadAhead() = engine::Resources::LoadSpriteAsync(PuzzleCtrl::PicturePath(*Package, *Package->Levels[static_cast<size_t>(next)]));
}

void Game::Enter() {
    GStateData<GameData>::Enter();
    if (!Level) {
        if (!Data()) engine::Log::Error("Game - Enter\n\terror:no level given");
        StartCoroutine(IEGoHome());
        return;
    }
    if (ButtonHome) ButtonHome->SetInteractable(Data()->PackageIndex != 0);
    if (TextLevel) TextLevel->SetText("LEVEL " + std::to_string(Data()->LevelIndex + 1));

    GameMode::gameMode = GameType::HEXA;
    BlocksCoordinate::coordinate() = std::make_unique<BlockHexaCoordinate>();
    InitMapInfo();
    puzzleCtrl->LoadLevel(*Package, Level);
    puzzleCtrl->onPuzzleClear.Add([this](int moves) { OnPuzzleClear(moves); });
    puzzleCtrl->onMouseCount.Add([this](int moves) { OnMouseCount(moves); });
    ShowHintTutorial();
}

// The pack and level of Data, or false (logged) when there is no such level to play.
bool Game::LoadData() {
    Package.reset();
    Level.reset();
    if (!Data() || !puzzleCtrl) return false;  // said at the entry
    const GameData& data = *Data();
    PackageCellData* entry = PackageCatalogue::Shared().At(data.PackageIndex);
    Package = entry ? entry->m_PackageDefinition : nullptr;
    if (Package && data.LevelIndex >= 0 && data.LevelIndex < Package->GetTotalLevelCount())
        Level = Package->Levels[static_cast<size_t>(data.LevelIndex)];
    if (!Level) {
        engine::Log::Error("Game - Enter\n\tPackageIndex:" + std::to_string(data.PackageIndex) +
                           "\n\tLevelIndex:" + std::to_string(data.LevelIndex) + "\n\terror:no such level, going home");
        Package.reset();
        return false;
    }
    return true;
}

// A screen change runs while this one is entered: the way home starts once it is done.
engine::Sequence Game::IEGoHome() {
    GFlow* flow = GFlow::Instance();
    engine::WaitWhile changing([flow] { return flow && flow->IsTransitioning(); });
    co_await changing;
    GSceneChanger::Fade(GameDefine::SCENE_NAME_HOME, kChangeFade, kChangeFade);
}

// The puzzle sits halfway between the top bar and the tray, and the board takes the level's size.
void Game::InitMapInfo() {
    auto heightOf = [](const engine::Transform* t) {
        return t->LocalPosition().y + (t->Parent() ? t->Parent()->LocalPosition().y : 0.f);
    };
    engine::Transform* ctrl = puzzleCtrl->transform();
    Vector3 at = ctrl->LocalPosition();
    at.y = (heightOf(topDown) + heightOf(bottomUp)) * 0.5f + PuzzleOffset;
    ctrl->SetLocalPosition(at);
    BlockCoordinate* board = BlocksCoordinate::coordinate()->coordinate();
    board->set_width(Level->Width);
    board->set_height(Level->Height);
    board->set_size(BlocksCoordinate::coordinate()->defaultCoordinate()->size());
}

// The third level of the first pack leads a player who can pay for a hint to the button.
void Game::ShowHintTutorial() {
    const GameData& data = *Data();
    bool canPay = Held(GameDefine::CURRENCY_NAME_HINT) >= 1 || Held(GameDefine::CURRENCY_NAME_COIN) >= GameDefine::GAME_HINT_PRICE;
    if (data.PackageIndex != 0 || data.LevelIndex != 2 || !canPay || HasUseHint()) return;
    CanvasGroupExtension::SetActive(Shield, true);
    CanvasGroupExtension::SetActive(Finger, true);
    if (auto* finger = Finger ? dynamic_cast<engine::RectTransform*>(Finger->transform()) : nullptr)
        fingerTween_ = engine::DOAnchorPosY(finger, kFingerBob, kFingerBobTime)
                           .SetRelative()
                           .SetLoops(-1, engine::LoopType::Yoyo)
                           .SetEase(engine::Ease::InOutSine)
                           .SetRealtime();
}

void Game::HideHintTutorial() {
    fingerTween_.Kill();
    CanvasGroupExtension::SetActive(Shield, false);
    CanvasGroupExtension::SetActive(Finger, false);
}

void Game::Update() {
    if (!IsActive()) return;
    float delta = engine::Time::DeltaTime();
    if (FreeHintStatus == 1) {
        FreeHintTimer.Update(delta);
        if (FreeHintSlider) FreeHintSlider->SetFillAmount(1 - kFreeHintRingShrink * FreeHintTimer.Percent());
        if (FreeHintTimer.JustFinish()) {
            FreeHintStatus = 2;
            CanvasGroupExtension::SetActive(ButtonFreeHint, false);
        }
    }
    if (!IsComplete) m_PlayTime += delta;
}

// ---- Buttons -------------------------------------------------------------------------

void Game::OnButtonHome() {
    if (IsComplete) return;
    GSceneChanger::Fade(GameDefine::SCENE_NAME_HOME, kChangeFade, kChangeFade);
    Track(GameDefine::TRACK_EVENT_HOME_FROM_GAME);
}

void Game::OnButtonRetry() {
    if (IsComplete) return;
    puzzleCtrl->UseReply();
    Track(GameDefine::TRACK_EVENT_USE_RESTART);
}

// A hint costs one hint, or the price in coins when none is left; one that finds nothing
// to place costs nothing.
void Game::OnButtonHint() {
    if (IsComplete) return;
    GCurrency* hint = Currency(GameDefine::CURRENCY_NAME_HINT);
    GCurrency* coin = Currency(GameDefine::CURRENCY_NAME_COIN);
    if (!hint || !coin) return;
    if (hint->Value() <= 0 && coin->Value() < GameDefine::GAME_HINT_PRICE) {
        GScenePopup::Show(GameDefine::SCENE_NAME_SHOP);
        return;
    }
    if (!puzzleCtrl->UseHint()) return;
    SetHasUseHint(true);
    HideHintTutorial();
    if (hint->Value() >= 1) hint->Consume(1);
    else coin->Consume(GameDefine::GAME_HINT_PRICE);
    Track(GameDefine::TRACK_EVENT_USE_HINT);
}

void Game::OnButtonFreeHint() { StartCoroutine(IEFreeHint()); }

engine::Sequence Game::IEFreeHint() {
    co_await engine::WaitForSecondsRealtime(kFreeHintUseDelay);
    puzzleCtrl->UseHint();
    CanvasGroupExtension::SetActive(ButtonFreeHint, false);
}

void Game::OnButotnFreeHintFail() { CanvasGroupExtension::SetActive(ButtonFreeHint, false); }

void Game::OnButtonNext() { Next(); }

void Game::OnButtonClaim() {
    if (RewardCoinStatus == -1) RewardCoinStatus = 0;
}

void Game::OnButtonX() {
    if (RewardCoinStatus == -1) RewardCoinStatus = 1;
}

void Game::OnInterstitial() { GameCountForInterstitial = 0; }

void Game::OnRewardVideo(bool result) {
    if (result) GameCountForInterstitial = 0;
}

// ---- Free hint -----------------------------------------------------------------------

// After every release: a player who has made twice as many moves as the level has pieces
// (or four times, six times ...) and is still not done is offered a hint for a video,
// once per level and never in the first pack.
void Game::OnMouseCount(int moveCount) {
    if (FreeHintStatus != 0 || Data()->PackageIndex == 0 || puzzleCtrl->NumberOfUnSetBox() <= 1) return;
    StartCoroutine(IEFreeHintOffer(moveCount));
}

engine::Sequence Game::IEFreeHintOffer(int moveCount) {
    co_await engine::WaitForSeconds(kFreeHintDelay);
    int period = 2 * Level->Blockcount;
    bool due = moveCount != 0 && period > 0 && moveCount % period == 0;
    if (!ButtonFreeHint || ButtonFreeHint->Alpha() >= 1 || !due || IsComplete || !IsRewardAvailable()) co_return;
    FreeHintTimer.Reset();
    engine::Tweens::Kill(ButtonFreeHint);
    engine::Tweens::Kill(ButtonFreeHint->transform());
    engine::DOFade(ButtonFreeHint, 1.f, kFreeHintFade).OnComplete([this] {
        CanvasGroupExtension::SetInteractive(ButtonFreeHint, true);
        FreeHintStatus = 1;
    });
    engine::DOMove(ButtonFreeHint->transform(), {kFreeHintSlideUnits, 0, 0}, kFreeHintSlide).SetRelative();
    PlaySfx(ButtonFreeHintShow, kFreeHintVolume);
}

// ---- Clear ---------------------------------------------------------------------------

void Game::OnPuzzleClear(int /*moveCount*/) {
    if (IsComplete) return;  // a level is counted and rewarded once
    IsComplete = true;
    CountClear();
    TrackClear();
    clearSequence_ = StartCoroutine(IEClearAnimation());
}

// The clear's progress, the star with it: what is saved from here on holds the cleared
// level and its star together, whatever happens before the star has landed.
void Game::CountClear() {
    puzzle::Package::IsDirty = true;  // the pack page refreshes its rows at its next entry
    if (GLevelLoopHooks::DailyQuest) GLevelLoopHooks::DailyQuest->LevelClear();
    Package->Clear();
    if (GCurrency* star = Currency(GameDefine::CURRENCY_NAME_STAR)) star->TryAddHidden(1);
}

void Game::TrackClear() {
    const GameData& data = *Data();
    PackageCellData* entry = PackageCatalogue::Shared().At(data.PackageIndex);
    Track(GameDefine::TRACK_EVENT_COMPLETE_LEVEL,
          {{"name", entry ? entry->m_Name : Package->name()}, {"levelIndex", int32_t{data.LevelIndex}}});
    if (Package->IsComplete()) Track(GameDefine::TRACK_EVENT_PACK_COMPLETED, {{"name", Package->name()}});
    const char* timing = GameDefine::GAME_TRACK_OUTSIDE_DATA;
    for (const GameDefine::GameTrackData& track : GameDefine::GAME_TRACK_DATA)
        if (static_cast<float>(track.Time) > m_PlayTime) {
            timing = track.EventName;
            break;
        }
    Track(timing, {{"name", Package->name() + "_" + Level->name()}});
}

engine::Sequence Game::IEClearAnimation() {
    // 1. The coin-progress counter goes round in cycles of GAME_REWARD_COUNT levels.
    if (RewardCount() == GameDefine::GAME_REWARD_COUNT - 1) {
        SetRewardCount(0);
        Track(GameDefine::TRACK_EVENT_COMPLETE_COIN_PROGRESS);
    } else {
        SetRewardCount(RewardCount() + 1);
    }
    // 2.–3. The pieces' outlines fade into the picture.
    clearBlock_.Hold();
    PlaySfx(FadeEmboss, 1);
    co_await engine::WaitForSecondsRealtime(FadeOutlines());
    // 4.–5. The controls and the tray go.
    DropControls();
    co_await engine::WaitForSecondsRealtime(kDropTime);
    CanvasGroupExtension::SetActive(GameGroup, false);
    clearBlock_.Release();
    // 6.–8. The star, the fanfare, the piggy bank.
    co_await IEStarReward();
    PlaySfx(LevelComplete, kLevelCompleteVolume);
    co_await IEPiggyBank();
    // 9.–10. The coins, as claimed.
    ShowRewardPanel();
    co_await IEWaitForClaim();
    co_await IECoinReward();
    // 11.–12. The end panel.
    engine::DOFade(CompleteGroup, 1.f, kPanelFade).SetRealtime();
    engine::DOMove(CompleteGroup->transform(), {0, -kDropUnits, 0}, kPanelFade).SetRelative().SetRealtime();
    co_await engine::WaitForSecondsRealtime(kPanelFade);
    CanvasGroupExtension::SetInteractive(CompleteGroup, true);
    ReadNextPicture();
}

// The wait after the outline fade: longer when there was something to fade.
float Game::FadeOutlines() {
    bool faded = false;
    for (BoxRootWidgetHandler* piece : puzzleCtrl->boxRootWidgets) {
        if (!piece || piece->GetBlockType() != BlockType::NORMAL) continue;
        for (SubBoxWidgetHandler* sub : piece->SubBoxWidgets) {
            if (!sub) continue;
            for (engine::SpriteRenderer* edge : sub->Outlines)
                if (edge && edge->gameObject()->ActiveInHierarchy()) {
                    engine::DOFade(edge, 0.f, kOutlineFade).SetEase(engine::Ease::InFlash).SetRealtime();
                    faded = true;
                }
        }
    }
    return faded ? kOutlineFade + kOutlineWaitAfter : kOutlineWaitAfter;
}

// The playing controls and the tray fade and sink; the picture stays.
void Game::DropControls() {
    engine::DOFade(GameGroup, 0.f, kDropTime).SetRealtime();
    for (engine::Transform* t : {bottom, puzzleControl, GameGroup ? GameGroup->transform() : nullptr})
        if (t) engine::DOMove(t, {0, -kDropUnits, 0}, kDropTime).SetRelative().SetRealtime();
    for (engine::SpriteRenderer* sprite : GameSpriteRendererList)
        if (sprite) engine::DOFade(sprite, 0.f, kDropTime).SetRealtime();
    for (BoxRootWidgetHandler* slot : puzzleCtrl->boxInitRootWidgets) {
        if (!slot) continue;
        for (BoxWidgetHandler* cell : slot->BoxWidgets) {
            if (!cell) continue;
            if (cell->Outline) engine::DOFade(cell->Outline, 0.f, kSlotOutlineFade).SetRealtime();
            if (cell->SpriteRenderer)
                engine::DOFade(cell->SpriteRenderer, 0.f, kSlotPictureFade).SetDelay(kSlotOutlineFade).SetRealtime();
        }
    }
    for (BoxRootWidgetHandler* piece : puzzleCtrl->boxRootWidgets)
        if (piece && !piece->IsSet && piece->SpriteRenderer) engine::DOFade(piece->SpriteRenderer, 0.f, kDropTime).SetRealtime();
    if (StarCounter) {
        StarCounter->gameObject()->SetActive(true);
        engine::DOFade(StarCounter, 1.f, kDropTime).SetRealtime();
    }
}

// The star was added at the clear; now it flies to its counter, which climbs as it lands.
engine::Sequence Game::IEStarReward() {
    auto landed = std::make_shared<bool>(false);
    bool* done = landed.get();
    engine::WaitUntil arrived([done] { return *done; });
    if (GCurrency* star = Currency(GameDefine::CURRENCY_NAME_STAR)) star->ConsumeFake(1);
    Spawn(GameDefine::CURRENCY_NAME_STAR, 1, RewardStarPosition, true, [clip = StarCollected, landed] {
        PlaySfx(clip, 1);
        *landed = true;
    });
    co_await arrived;
}

engine::Sequence Game::IEPiggyBank() {
    auto closed = std::make_shared<bool>(false);
    bool* done = closed.get();
    engine::WaitUntil shut([done] { return *done; });
    IPiggyBankHook* piggyBank = GLevelLoopHooks::PiggyBank;
    if (!piggyBank || Held(GameDefine::CURRENCY_NAME_STAR) < GameDefine::GAME_PIGGY_BANK_STAR || !piggyBank->CanReceive())
        co_return;
    GScenePopup::Show(GameDefine::SCENE_NAME_PIGGY_BANK_RECEIVE, {}, std::nullopt, "IEEnter", {}, {}, {},
                      [closed] { *closed = true; });
    co_await shut;
}

void Game::ShowRewardPanel() {
    if (RewardText) RewardText->SetText("+" + std::to_string(GameDefine::GAME_REWARD_AMOUNT));
    ShowRewardProgress();
    CanvasGroupExtension::SetInteractive(RewardGroup, true);
    engine::DOFade(RewardGroup, 1.f, kPanelFade).SetRealtime();
    RewardCoinStatus = -1;
    StartNeedle();
}

// One mark per level of the cycle; a cycle just completed shows them all.
void Game::ShowRewardProgress() {
    int count = RewardCount();
    if (count == 0) count = GameDefine::GAME_REWARD_COUNT;
    for (size_t i = 0; i < RewardProgress.size(); ++i)
        if (RewardProgress[i]) RewardProgress[i]->SetColor(static_cast<int>(i) < count ? kProgressOn : kProgressOff);
}

engine::Sequence Game::IEWaitForClaim() {
    engine::WaitWhile waiting([this] { return RewardCoinStatus < 0; });
    co_await waiting;
    StopNeedle();
    if (RewardCoinStatus == 1 && RewardIndicator) {
        // The needle goes back to where it was at the tap, under what is paid.
        engine::Vector2 at = RewardIndicator->AnchoredPosition();
        RewardIndicator->SetAnchoredPosition({tapNeedleX_, at.y});
        ShowMultiplier();
    }
    CanvasGroupExtension::SetInteractive(RewardGroup, false);
    engine::DOFade(RewardGroup, 0.f, kPanelFade).SetRealtime();
}

engine::Sequence Game::IECoinReward() {
    auto landed = std::make_shared<bool>(false);
    bool* done = landed.get();
    engine::WaitUntil arrived([done] { return *done; });
    int multiplier = RewardCoinStatus == 1 ? tapMultiplier_ : 1;
    Spawn(GameDefine::CURRENCY_NAME_COIN, GameDefine::GAME_REWARD_AMOUNT * multiplier, RewardCoinPosition, false,
          [landed] { *landed = true; });
    co_await arrived;
}

void Game::Spawn(const char* currency, int32_t amount, engine::Transform* from, bool preAdded, Action complete) {
    GCurrencyEffect* effect = GCurrencyEffect::Instance();
    if (!effect) {
        if (GCurrency* c = Currency(currency); c && !preAdded) c->Add(amount);
        GActionExtension::Execute(complete);
        return;
    }
    effect->Spawn(currency, amount, from, "", "", HapticType::LightImpact, preAdded, std::move(complete));
}

// ---- Multiplier needle ---------------------------------------------------------------

int Game::MultiplierAt(float x) const {
    for (const engine::RectTransform* step : RewardStep) {
        if (!step) continue;
        float left = step->AnchoredPosition().x;
        if (x >= left && x < left + step->SizeDelta().x) return ZoneMultiplier(step->gameObject()->Name());
    }
    return 1;
}

int Game::NeedleMultiplier() const { return RewardIndicator ? MultiplierAt(RewardIndicator->AnchoredPosition().x) : 1; }

void Game::StartNeedle() {
    if (!RewardIndicator || RewardStep.empty() || !RewardStep.front() || !RewardStep.back()) return;
    engine::Vector2 at = RewardIndicator->AnchoredPosition();
    RewardIndicator->SetAnchoredPosition({MiddleOf(RewardStep.front()), at.y});
    ShowMultiplier();
    needle_ = engine::DOAnchorPosX(RewardIndicator, MiddleOf(RewardStep.back()), kNeedleTime)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1, engine::LoopType::Yoyo)
                  .SetRealtime()
                  .OnUpdate([this] { ShowMultiplier(); });
}

void Game::StopNeedle() { needle_.Kill(); }

// "CLAIM X{0}" with the zone under the needle, written only when it changes.
void Game::ShowMultiplier() {
    int multiplier = NeedleMultiplier();
    if (!TextClaimX || multiplier == shownMultiplier_) return;
    shownMultiplier_ = multiplier;
    char text[32];
    std::snprintf(text, sizeof text, "CLAIM X%d", multiplier);
    TextClaimX->SetText(text);
}

// ---- Going on ------------------------------------------------------------------------

// An interstitial first when the level took long, or, once the player has enough stars,
// every few levels; never in the first pack. The next screen comes when it has closed.
void Game::Next() {
    if (!Data() || goingOn_) return;  // one way on per level
    goingOn_ = true;
    bool tookLong = m_PlayTime >= static_cast<float>(GameDefine::INTERSTITIAL_INTERVAL_SHOW_NEXT_GAME.Value());
    bool countedOut = false;
    if (Held(GameDefine::CURRENCY_NAME_STAR) > GameDefine::NUMBER_OF_GAME_TO_SHOW_INTERSTITIAL_STAR_CONDITION.Value()) {
        ++GameCountForInterstitial;
        countedOut = GameCountForInterstitial > GameDefine::NUMBER_OF_GAME_TO_SHOW_INTERSTITIAL.Value();
    }
    if ((tookLong || countedOut) && ShowInterstitial()) return;
    DoNext();
}

void Game::DoNext() {
    const GameData& data = *Data();
    int next = data.LevelIndex + 1;
    if (next < Package->GetTotalLevelCount()) {
        if (GLevelLoopHooks::StarReward && GLevelLoopHooks::StarReward->Receivable())
            GSceneChanger::Fade(GameDefine::SCENE_NAME_HOME, kChangeFade, kChangeFade);
        else
            GSceneChanger::Fade(GameDefine::SCENE_NAME_GAME, kChangeFade, kChangeFade, GameData{data.PackageIndex, next});
        return;
    }
    HomeData home{GameDefine::SCENE_NAME_PACKAGE, PackageData{data.PackageIndex, data.LevelIndex}};
    GSceneChanger::Fade(GameDefine::SCENE_NAME_HOME, kChangeFade, kChangeFade, home);
    if (data.PackageIndex == 0) ShowBanner();
}

// ---- Sharing -------------------------------------------------------------------------

void Game::OnButtonShare() {
    std::string path = ScreenshotPath();
    if (ScreenshotImage && puzzleCtrl) ScreenshotImage->SetSprite(puzzleCtrl->LevelSprite);
    if (!WriteScreenshot(path)) return;
    GSession* session = GSession::Instance();
    if (session) session->Block();
    engine::Device::ShareFile(path, Package ? Package->name() : "");
    // Coming back from the share sheet is no new session.
    if (session)
        engine::Tweens::DelayedCall(kShareUnblockDelay, [] {
            if (GSession* s = GSession::Instance()) s->UnBlock();
        }, true);
    Track(GameDefine::TRACK_EVENT_USE_SHARE);
    engine::Log::Info("Game - Share\n\tfile:" + path);
    StartCoroutine(IEShareNotice(path));
}

// The picture as the screenshot camera sees it, written as an opaque PNG.
bool Game::WriteScreenshot(const std::string& path) {
    if (!ScreenshotCamera || !ScreenshotRoot || !engine::Device::EnsureDataFolder()) {
        engine::Log::Error("Game - Share\n\terror:no screenshot set-up or data folder");
        return false;
    }
    ScreenshotRoot->SetActive(true);
    ScreenshotCamera->SetEnabled(true);
    engine::PixelBuffer pixels = ScreenshotCamera->RenderToPixels(ScreenshotWidth, ScreenshotHeight);
    ScreenshotCamera->SetEnabled(false);
    ScreenshotRoot->SetActive(false);
    for (size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
    return engine::Screenshot::SavePng(pixels, path);
}

engine::Sequence Game::IEShareNotice(std::string path) {
    if (!ShareNotice) co_return;
    ShareNotice->SetText("Picture saved to " + path);
    ShareNotice->gameObject()->SetActive(true);
    co_await engine::WaitForSecondsRealtime(kShareNoticeTime);
    ShareNotice->gameObject()->SetActive(false);
}

}  // namespace puzzle
