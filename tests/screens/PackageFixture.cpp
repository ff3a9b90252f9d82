#include "screens/PackageFixture.h"

#include "economy/GCurrencyEffect.h"
#include "economy/GCurrencyManager.h"
#include "framework/GBuildSettings.h"
#include "framework/GTrackingManager.h"
#include "framework/GameDefine.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "puzzle/PackageCellView.h"
#include "screens/BuyPackage.h"
#include "screens/PackageReward.h"
#include "screens/PackageUnlock.h"
#include "support/RecordingAnalytic.h"
#include "support/ScratchFolder.h"
#include "ui/GAudio.h"
#include "ui/GFlow.h"
#include "ui/GFlowVisual.h"
#include "ui/GInputBlocker.h"
#include "ui/GLayoutKit.h"
#include "ui/GLoadingManager.h"
#include "ui/GLoadingVisual.h"
#include "ui/GSceneChanger.h"
#include "ui/GVibrate.h"
#include "ui/IHomeShowEnter.h"

namespace screens_tests {

namespace {

// A screen with nothing on it; "Game" keeps what it was asked to play, "Home" holds the
// automatic-popup token.
class PlainScreen : public GState {};
class GameScreen : public GStateData<puzzle::GameData> {
public:
    // Records when the argument is handed over, not when the screen is entered. The base call
    // comes first because Data() reads what it stored.
    void SetData(const std::any& data) override {
        GStateData<puzzle::GameData>::SetData(data);
        PackageFixture::Started() = Data();
    }
};
class HomeScreen : public GState, public IHomeShowEnter {
public:
    // The token is kept in the fixture and not in the screen, so a test can set or read it without
    // a pointer to the home screen.
    bool ShowEnter() const override { return PackageFixture::HomeShowEnter(); }
    void SetShowEnter(bool value) override { PackageFixture::HomeShowEnter() = value; }
};

template <class Screen>
void RegisterPlain(const char* name) {
    // The builder runs later, when the scene is loaded, and captures the pointer and not the text,
    // so name must outlive the registration.
    engine::SceneManager::RegisterBuilder(name, [name](engine::Scene&) {
        engine::GameObject* content = nullptr;
        engine::GameObject* root = GLayoutKit::ScreenRoot(name, content);
        root->AddComponent<Screen>();
    });
}

class TestMain : public GMain {
protected:
    // The steps capture this, so they may run only while the TestMain lives; boot_ keeps it until
    // TearDown.
    std::vector<ServiceConstructor> ServiceConstructors() override {
        return {
            [this] { AddService<GAudio>(); },
            [this] { InitializeCheat(); },
            [this] { AddService<GCurrencyEffect>(); },
            [this] { AddService<GCurrencyManager>(); },
            [this] { AddService<GFlow>(); },
            [this] { AddService<GInputBlocker>(); },
            [this] { AddService<GLoadingManager>(); },
            [this] { InitializeSaveGame(); },
            [this] { InitializeTracking(); },
            [this] { AddService<GVibrate>(); },
        };
    }
    void InitializeTracking() override {
        AddService<GTrackingManager>([] {
            // Keeps the event's name and drops its second string, so tests can check which events
            // came and in what order, but not their details.
            return std::make_unique<testing_support::RecordingAnalytic>(
                [](const std::string& name, const std::string&) { PackageFixture::Tracked().push_back(name); });
        });
    }
    void OnSetup() override {
        GCurrencyManager* currencies = GCurrencyManager::Instance();
        for (const char* name : {GameDefine::CURRENCY_NAME_COIN, GameDefine::CURRENCY_NAME_STAR})
            currencies->Add(GCurrencyData::Collectable(name, 0, GameDefine::CURRENCY_DISPLAY_DURATION));
        currencies->Add(GCurrencyData::Collectable(GameDefine::CURRENCY_NAME_HINT, 5, GameDefine::CURRENCY_DISPLAY_DURATION));
    }
};

}  // namespace

// A function static, as are the two below: it lasts from one test to the next, which is why SetUp
// has to clear it.
std::vector<std::string>& PackageFixture::Tracked() {
    static std::vector<std::string> names;
    return names;
}

std::optional<puzzle::GameData>& PackageFixture::Started() {
    static std::optional<puzzle::GameData> data;
    return data;
}

bool& PackageFixture::HomeShowEnter() {
    static bool token = true;
    return token;
}

void PackageFixture::SetUp() {
    EngineFixture::SetUp();
    data_.emplace("tw-packs");
    GBuildSettings::SetCurrent({});
    engine::Screen::SetSize(540, 960);
    engine::Haptics::ResetRecord();
    // A fixed seed makes random choices the same on each run.
    engine::Random::Seed(7);
    // The sink holds a pointer to this fixture, so TearDown must replace it before the fixture is
    // gone.
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Info) errors_.emplace_back(text);
    });
    Tracked().clear();
    HomeShowEnter() = true;
    Started().reset();
    // Sprites named inside texts are looked up below "UI/": "star" loads "UI/star".
    engine::Text::SetSpriteLookup([](std::string_view name) { return engine::Resources::LoadSprite("UI/" + std::string(name)); });
    engine::Text::SetIndexedSprites({"star"});
    GInputBlocker::RegisterTemplate();
    GFlowVisual::RegisterTemplates();
    GLoadingVisual::RegisterScene();
    GCurrencyEffect::RegisterTemplates();
    puzzle::Package::RegisterScene();
    BuyPackage::RegisterScene();
    PackageReward::RegisterScene();
    PackageUnlock::RegisterScene();
    RegisterPlain<HomeScreen>(GameDefine::SCENE_NAME_HOME);
    RegisterPlain<GameScreen>(GameDefine::SCENE_NAME_GAME);
    RegisterPlain<PlainScreen>(GameDefine::SCENE_NAME_SHOP);
    // The catalogue and the page's three flags are static, so a new fixture does not renew them;
    // without this a test would start from what the one before it left.
    puzzle::PackageCatalogue::ResetShared();
    puzzle::Package::IsDirty = puzzle::Package::IsFirstScroll = puzzle::Package::ScrollToPlayablePack = true;
}

void PackageFixture::TearDown() {
    // A part a screen looks for and does not find, a missing sprite or sound: all logged.
    for (const std::string& line : errors_) ADD_FAILURE() << "logged: " << line;
    // The failures are reported before this point, so what is logged during the shutdown still
    // reaches errors_ but fails nothing.
    engine::Engine::Reset();
    boot_.reset();
    puzzle::PackageCatalogue::ResetShared();
    engine::Log::SetSink({});
    engine::Log::SetEnabled(true);
    engine::Text::SetSpriteLookup(nullptr);
    engine::Text::SetIndexedSprites({});
    GBuildSettings::Unload();
    data_.reset();
    EngineFixture::TearDown();
}

void PackageFixture::Boot() {
    boot_ = std::make_unique<TestMain>();
    boot_->StartService();
    // Set again after the services have started, so that whatever the start did to logging,
    // errors_ sees what the screens log from here on.
    engine::Log::SetEnabled(true);
    // "Home" is the app's first screen; the page comes over it as the game brings it.
    engine::SceneManager::LoadSceneAsync(GameDefine::SCENE_NAME_HOME);
    // Waits for free input too, so the next screen change does not begin during this one. A failed
    // assert leaves Boot but not the calling test.
    ASSERT_TRUE(RunUntil([] {
        GState* home = GFlow::Instance()->GetScene(GameDefine::SCENE_NAME_HOME);
        return home && home->IsActive() && !GInputBlocker::IsBlocking();
    }));
}

void PackageFixture::OpenPage(int packIndex, int levelIndex) {
    std::any data;
    // Pack 0 is a valid index, so a negative one means no data: OpenPage() enters the page with an
    // empty any, OpenPage(0, 3) with the first pack and level index 3.
    if (packIndex >= 0) data = puzzle::PackageData{packIndex, levelIndex};
    GSceneChanger::Fade(GameDefine::SCENE_NAME_PACKAGE, 0.1f, 0.1f, data);
    ASSERT_TRUE(RunUntil([this] { return Page() != nullptr; }));
    Settle();
}

// The page blocks itself while its entry runs, and an entry that waits on a popup keeps it
// blocked. A shown popup therefore counts as settled; otherwise the wait would run to its limit.
void PackageFixture::Settle() {
    auto settled = [this] {
        if (GInputBlocker::IsBlocking() || GFlow::Instance()->IsTransitioning()) return false;
        puzzle::Package* page = Page();
        bool popup = Shown(GameDefine::SCENE_NAME_PACKAGE_REWARD) || Shown(GameDefine::SCENE_NAME_PACKAGE_UNLOCK) ||
                     Shown(GameDefine::SCENE_NAME_BUY_PACKAGE);
        return !page || !page->IsBlock() || popup;
    };
    // One frame first, so that a change just asked for can begin; the condition might otherwise
    // hold before anything has moved.
    RunFrames(1);
    // The result is dropped: if the limit of 1200 is reached, the test carries on and its own
    // checks have to show it.
    RunUntil(settled, 1200);
    RunFrames(1);
}

GCurrency* PackageFixture::Currency(const std::string& name) { return GCurrencyManager::Instance()->Get(name); }

void PackageFixture::SetClearCount(const std::string& packAsset, int count) {
    puzzle::PackageDefinition::Load(packAsset)->SetClearCount(count);
}

void PackageFixture::SetStars(int stars) {
    GCurrency* star = Currency(GameDefine::CURRENCY_NAME_STAR);
    // Add takes a difference, so the count can go down as well: from 7 stars, SetStars(4) adds -3.
    star->Add(stars - star->Value());
}

// The entry is dereferenced unchecked, so index must be one the catalogue holds.
puzzle::PackageCellData& PackageFixture::Entry(int index) { return *puzzle::PackageCatalogue::Shared().At(index); }

puzzle::Package* PackageFixture::Page() const {
    return dynamic_cast<puzzle::Package*>(Shown(GameDefine::SCENE_NAME_PACKAGE));
}

GState* PackageFixture::Shown(const std::string& name) const {
    GState* state = GFlow::Instance()->GetScene(name);
    return state && state->IsActive() ? state : nullptr;
}

engine::GameObject* PackageFixture::Find(const std::string& screen, const std::string& path) const {
    GState* state = Shown(screen);
    // The path starts below the screen's root. A screen that is not shown gives null just as an
    // unknown path does.
    engine::Transform* t = state ? state->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

puzzle::PackageCellView* PackageFixture::Row(int index) const {
    puzzle::Package* page = Page();
    engine::ScrollListCell* cell = page ? page->m_Scroller->GetCellViewAtDataIndex(index) : nullptr;
    return dynamic_cast<puzzle::PackageCellView*>(cell);
}

void PackageFixture::Tap(engine::GameObject* go) {
    ASSERT_TRUE(go);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    engine::Canvas* canvas = go->GetComponentInParent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    // Layout runs before the corners are read; an object placed since the last layout would
    // otherwise be tapped at its old position.
    canvas->RootCanvas()->UpdateLayout();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the middle: (10, 20) and (110,
    // 60) give (60, 40).
    input.Tap(canvas->RootCanvas()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
    RunFrames(3);
}

}  // namespace screens_tests
