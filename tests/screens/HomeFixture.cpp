/*
 * Starts a small game around the home screen and drives it frame by frame. SetUp clears shared
 * state and registers templates and scenes, Boot starts the services and opens the first screen,
 * and EnterHome fades to the home. This order matters, because screen lookups and waits go through
 * GFlow, a service that exists only after Boot. TearDown takes it all apart again, so a test may
 * run the pair several times.
 */
#include "screens/HomeFixture.h"

#include "economy/GCurrencyEffect.h"
#include "economy/GCurrencyManager.h"
#include "framework/GBuildSettings.h"
#include "framework/GSaveGameManager.h"
#include "framework/GameDefine.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "puzzle/PackageCatalogue.h"
#include "screens/Footer.h"
#include "screens/Home.h"
#include "ui/GAudio.h"
#include "ui/GFlow.h"
#include "ui/GFlowVisual.h"
#include "ui/GInputBlocker.h"
#include "ui/GLoadingManager.h"
#include "ui/GLoadingVisual.h"
#include "ui/GSceneChanger.h"
#include "ui/GVibrate.h"
#include "ui/HomeHooks.h"

namespace screens_tests {

namespace {

// The services the home stands on, in the game's order, and the game's currencies.
class TestMain : public GMain {
protected:
    std::vector<ServiceConstructor> ServiceConstructors() override {
        return {
            [this] { AddService<GAudio>(); },
            [this] { AddService<GCurrencyEffect>(); },
            [this] { AddService<GCurrencyManager>(); },
            [this] { AddService<GFlow>(); },
            [this] { AddService<GInputBlocker>(); },
            [this] { AddService<GLoadingManager>(); },
            [this] { InitializeSaveGame(); },
            [this] { InitializeSession(); },
            [this] { AddService<GVibrate>(); },
        };
    }
    // Needs GCurrencyManager from the list above, as the instance is used unchecked. All three
    // currencies start at 0.
    void OnSetup() override {
        GCurrencyManager* currencies = GCurrencyManager::Instance();
        for (const char* name : {GameDefine::CURRENCY_NAME_COIN, GameDefine::CURRENCY_NAME_STAR, GameDefine::CURRENCY_NAME_HINT})
            currencies->Add(GCurrencyData::Collectable(name, 0, GameDefine::CURRENCY_DISPLAY_DURATION));
    }
};

}  // namespace

void HomeFixture::SetUp() {
    EngineFixture::SetUp();
    // Created before any service can save, and held as an optional so that TearDown can end its
    // life before the fixture's own.
    data_.emplace("tw-home");
    GBuildSettings::SetCurrent({});
    engine::Screen::SetSize(540, 960);
    engine::Haptics::ResetRecord();
    engine::Log::SetEnabled(true);
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors_.emplace_back(text);
    });
    // The log is shared between tests, so lines from an earlier one are dropped.
    CallLog().clear();
    HomeHooks::Reset();
    puzzle::PackageCatalogue::ResetShared();
    GInputBlocker::RegisterTemplate();
    GFlowVisual::RegisterTemplates();
    GLoadingVisual::RegisterScene();
    GCurrencyEffect::RegisterTemplates();
    Home::RegisterScene();
    for (const char* name : {"Boot", GameDefine::SCENE_NAME_SHOP, GameDefine::SCENE_NAME_PACKAGE, GameDefine::SCENE_NAME_MAIN_MENU,
                             GameDefine::SCENE_NAME_TEAM, GameDefine::SCENE_NAME_LEADER_BOARD})
        RegisterTestScreen(name);
}

void HomeFixture::TearDown() {
    // The scene objects go first, while the services they use still exist.
    engine::Engine::Reset();
    boot_.reset();
    engine::Log::SetSink({});
    HomeHooks::Reset();
    puzzle::PackageCatalogue::ResetShared();
    GBuildSettings::Unload();
    // Released after the services that save into it.
    data_.reset();
    EngineFixture::TearDown();
}

// A failed ASSERT here leaves only Boot; the calling test runs on.
void HomeFixture::Boot() {
    boot_ = std::make_unique<TestMain>();
    boot_->StartService();
    engine::SceneManager::LoadSceneAsync("Boot");
    // Loading takes some frames, so the screen is first missing and then not yet active.
    ASSERT_TRUE(RunUntil([this] { return Screen("Boot") && Screen("Boot")->IsActive(); }));
    Settle();
}

void HomeFixture::EnterHome(std::any data) {
    GSceneChanger::Fade(GameDefine::SCENE_NAME_HOME, 0.25f, 0.25f, std::move(data));
    Settle();
}

// The first frame lets a change that was just requested begin. Without it nothing would be
// blocking or in transition yet, and the wait would end at once.
void HomeFixture::Settle() {
    RunFrames(1);
    RunUntil([] { return !GInputBlocker::IsBlocking() && !GFlow::Instance()->IsTransitioning(); });
    RunFrames(1);
}

void HomeFixture::SaveInt(const std::string& key, int value) { GSaveGameManager::Instance()->SyncSave()->Save(key, value); }

// Null when the home is not loaded or the screen of that name is of another type.
Home* HomeFixture::home() const { return dynamic_cast<Home*>(Screen(GameDefine::SCENE_NAME_HOME)); }

GState* HomeFixture::Screen(const std::string& name) const { return GFlow::Instance()->GetScene(name); }

// Null without a home or footer, but the index is not checked and must be that of an existing tab.
FooterElement* HomeFixture::Tab(int index) const {
    return home() && home()->m_Footer ? home()->m_Footer->m_ElementList[static_cast<size_t>(index)].Get() : nullptr;
}

void HomeFixture::Tap(const engine::GameObject* go) {
    auto* rect = static_cast<const engine::RectTransform*>(go->transform());
    engine::Canvas* canvas = go->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // Layout is brought up to date first, or the corners could be those of an earlier arrangement.
    canvas->RootCanvas()->UpdateLayout();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite, so half their sum is the middle: (0,0) and (100,60) give
    // (50,30).
    input.Tap(canvas->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
    RunFrames(3);
}

}  // namespace screens_tests
