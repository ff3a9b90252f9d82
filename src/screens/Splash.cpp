/*
 * Runs the start-up as coroutines side by side and then picks the first real screen. IEStart
 * launches the minimum wait, the preload and the remote configuration together, and waits for the
 * first two in full but for the third only up to a deadline. IERemoteConfig reports back through
 * m_RemoteConfigInitialized. The progress repair comes after the waits and before GoOn, because
 * GoOn reads the clear counts that it may raise.
 */
#include "screens/Splash.h"

#include <memory>
#include <string>

#include "analytics/GCloudServices.h"
#include "analytics/GRemoteConfigService.h"
#include "framework/GSaveGameManager.h"
#include "framework/GameDefine.h"
#include "monetisation/GAdvertisement.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "puzzle/GameData.h"
#include "puzzle/PackageCatalogue.h"
#include "screens/ScreenLayout.h"
#include "ui/GAudio.h"
#include "ui/GFlow.h"
#include "ui/GSceneChanger.h"

namespace {

// Layout, in units of the 1080 × 1920 reference screen.
const engine::Vector2 kLogoSize{520, 520};
const engine::Vector2 kLogoPosition{0, 180};
const engine::Vector2 kTitleSize{960, 200};
const engine::Vector2 kTitlePosition{0, -170};
constexpr int kTitleFontSize = 150;
const engine::Color kTitleColor = engine::Color::Hex(0x6b4634);

void Build(engine::Scene&) {
    engine::GameObject* root = screens::BuildScreenRoot(GameDefine::SCENE_NAME_SPLASH);
    engine::Transform* content = root->transform()->GetChild(0);
    screens::AddBackdrop(content, "UI/splash_background");
    screens::AddPicture(screens::Node("Logo", content, kLogoSize, kLogoPosition), "UI/logo")->SetPreserveAspect(true);
    screens::AddText(screens::Node("Title", content, kTitleSize, kTitlePosition), "Tilewright", kTitleFontSize, kTitleColor);
    // Music is only stored here; GoOn plays it when the splash is over.
    root->AddComponent<Splash>()->Music = engine::Resources::LoadAudioClip(GameDefine::SPLASH_MUSIC_PATH);
}

int ClearedLevels(const puzzle::PackageDefinition& pack) {
    int cleared = 0;
    // Null level entries are skipped and count as not cleared.
    for (const auto& level : pack.Levels)
        if (level && level->IsClear()) ++cleared;
    return cleared;
}

}  // namespace

void Splash::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_SPLASH, Build); }

void Splash::Start() { StartCoroutine(IEStart()); }

engine::Sequence Splash::IEStart() {
    // Locals at the top and waits named: see GFlow::IEPrepareScene.
    double start = 0;
    engine::SequenceHandle minimumWait, preload;
    // Captures start by reference, so the predicate sees the value assigned after the first frame,
    // not the 0 it holds now.
    engine::WaitUntil configuredOrLate([this, &start] {
        return m_RemoteConfigInitialized ||
               engine::Time::UnscaledTime() - start >= GameDefine::SPLASH_REMOTE_CONFIG_WAIT_TIME;
    });
    co_await engine::NextFrame();

    start = engine::Time::UnscaledTime();
    // Started together so that the times overlap: a 2 second minimum and a 3 second preload take
    // about 3 seconds, not 5.
    minimumWait = StartCoroutine(IEMinimumWait());
    preload = StartCoroutine(IEPreload());
    StartCoroutine(IERemoteConfig());

    co_await minimumWait;
    co_await preload;
    engine::Log::Info("Done Wait Task");

    // The limit counts from start, not from this line. If the preload has already used it up, this
    // passes without more waiting, even with no configuration.
    co_await configuredOrLate;
    engine::Log::Info("Done Waiting");

    RepairPackageProgress();
    GoOn();
}

engine::Sequence Splash::IEMinimumWait() { co_await engine::WaitForSecondsRealtime(GameDefine::SPLASH_MINIMUM_WAIT_TIME); }

// Every screen after this one, in the app's scene order, loaded and parked one after the
// other. A screen that has not loaded after SPLASH_PRELOAD_SCENE_TIME_OUT is logged and
// left behind, so one broken screen cannot keep the game on the splash for ever.
engine::Sequence Splash::IEPreload() {
    GFlow* flow = GFlow::Instance();
    const std::vector<std::string> scenes = engine::SceneManager::BuildList();
    engine::SequenceHandle prepared;
    double since = 0;
    engine::WaitUntil loadedOrLate([&prepared, &since] {
        return !prepared.IsRunning() || engine::Time::UnscaledTime() - since >= GameDefine::SPLASH_PRELOAD_SCENE_TIME_OUT;
    });
    // Without a flow nothing is preloaded, and the wait in IEStart ends straight away.
    if (!flow) co_return;
    // Starts at 1 because entry 0 is the splash itself.
    for (size_t i = 1; i < scenes.size(); ++i) {
        prepared = flow->PrepareScene(scenes[i]);
        // Reset for each scene, so each gets the full time-out. With six scenes in the list, the
        // worst case is five time-outs in a row.
        since = engine::Time::UnscaledTime();
        co_await loadedOrLate;
        // Still running means the time-out ended the wait. The preparation is not cancelled here;
        // the loop just moves on to the next scene.
        if (prepared.IsRunning())
            engine::Log::Error("Splash - Preload\n\tsceneName:" + scenes[i] + "\n\terror:not loaded in time, skipped");
    }
}

engine::Sequence Splash::IERemoteConfig() {
    // Shared with the callback, which may come after this screen is gone.
    auto cloudReady = std::make_shared<bool>(false);
    // The raw pointer stays valid while this coroutine exists, as its local cloudReady owns the
    // flag too.
    bool* ready = cloudReady.get();
    engine::WaitUntil cloudAnswered([ready] { return *ready; });
    engine::WaitWhile fetching([] {
        GRemoteConfigService* service = GRemoteConfigService::Instance();
        return service && service->IsFetchingDataAsync();
    });
    // The answer is kept in a flag, so it is not lost if the callback runs before the wait below
    // begins.
    GCloudServices::CheckAndTryInit([cloudReady] { *cloudReady = true; });
    // This wait has no limit of its own. If the cloud never answers, the coroutine stays here and
    // the deadline in IEStart lets the game go on.
    co_await cloudAnswered;
    if (GRemoteConfigService* service = GRemoteConfigService::Instance()) service->FetchDataAsync();
    // The fetch is started first, so there is something to wait for. With no service the condition
    // is false and the wait ends at once; a fetch that fails also counts as done.
    co_await fetching;
    m_RemoteConfigInitialized = true;
}

void Splash::RepairPackageProgress() {
    if (engine::Preferences::GetInt(GameDefine::PREFERENCE_KEY_PATCH1, 0) != 0) return;
    for (puzzle::PackageCellData& entry : puzzle::PackageCatalogue::Shared().m_PackageDataList) {
        puzzle::PackageDefinition& pack = *entry.m_PackageDefinition;
        int cleared = ClearedLevels(pack);
        // Counts only go up: 7 cleared levels against a count of 5 store 7, while 3 against 5
        // leave the 5.
        if (cleared > pack.ClearCount()) pack.SetClearCount(cleared);
    }
    GSaveGameManager* store = GSaveGameManager::Instance();
    ISaveHandler* sync = store ? store->SyncSave() : nullptr;
    // Unchanged data needs no write and does not block the mark below; only a failed commit does.
    if (sync && sync->DataChanged() && !sync->CommitSave()) {
        engine::Log::Error("Splash - RepairPackageProgress\n\terror:the save file was not written; the repair runs again next launch");
        return;
    }
    engine::Preferences::SetInt(GameDefine::PREFERENCE_KEY_PATCH1, 1);
    engine::Preferences::Save();
}

void Splash::GoOn() {
    if (GAudio* audio = GAudio::Instance()) audio->PlayMusic(Music, GameDefine::SPLASH_MUSIC_VOLUME);
    if (GAdvertisement* ads = GAdvertisement::Instance()) ads->ShowBanner(false);
    // No pack at all (a broken catalogue) is no reason to stop here: home shows what there is.
    puzzle::PackageCellData* first = puzzle::PackageCatalogue::Shared().At(0);
    if (!first || first->m_PackageDefinition->IsComplete()) {
        GSceneChanger::Fade(GameDefine::SCENE_NAME_HOME);
        return;
    }
    // The clear count doubles as the zero-based index of the next level: with 4 levels cleared,
    // the game opens at index 4, the fifth level.
    GSceneChanger::Fade(GameDefine::SCENE_NAME_GAME, 0.25f, 0.25f, puzzle::GameData{0, first->m_PackageDefinition->ClearCount()});
}
