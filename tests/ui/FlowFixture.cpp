/*
 * Boots the screen services without a real game around them and supplies screens built in code.
 * RegisterTestScreen stores a builder under a scene name; when the scene manager loads that name,
 * the builder creates the objects and adds a TestScreen, which then writes its calls to the shared
 * log. The log and the build counts are static and outlive a single test, so they are reset on
 * set-up and on registration. Templates and scenes are registered before the services start, and
 * StartWithHome may run only after that.
 */
#include "ui/FlowFixture.h"

#include <map>

#include "framework/GBuildSettings.h"
#include "framework/GUpdateManager.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "ui/GAnimationUtility.h"
#include "ui/GAudio.h"
#include "ui/GFlow.h"
#include "ui/GFlowVisual.h"
#include "ui/GInputBlocker.h"
#include "ui/GLoadingManager.h"
#include "ui/GLoadingVisual.h"
#include "ui/GSceneCamera.h"
#include "ui/GVibrate.h"

namespace ui_tests {

namespace {

const engine::Vector2 kPanelSize{400, 300};
const engine::Color kScreenColor = engine::Color::Hex(0x3f6f8f);

// Created on first use and kept for the whole run. RegisterTestScreen sets its own entry back to
// 0.
std::map<std::string, int>& BuildCounts() {
    static std::map<std::string, int> counts;
    return counts;
}

// The cast is unchecked, so the object must come from CreateUI.
engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

engine::Image* AddImage(engine::GameObject* go, const char* sprite, engine::Color color) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(engine::Resources::LoadSprite(sprite));
    image->SetType(engine::Image::Type::Sliced);
    image->SetColor(color);
    return image;
}

// The game's boot order for the screen kit's services and the framework ones they use.
class TestMain : public GMain {
protected:
    // Nothing is created here: the list holds functions for GMain to call later. They capture
    // this, so TestMain has to stay alive while they can still run.
    std::vector<ServiceConstructor> ServiceConstructors() override {
        return {
            [this] { AddService<GAudio>(); },
            [this] { AddService<GFlow>(); },
            [this] { AddService<GInputBlocker>(); },
            [this] { AddService<GLoadingManager>(); },
            [this] { InitializeSaveGame(); },
            [this] { InitializeSession(); },
            [this] { AddService<GVibrate>(); },
        };
    }
};

}  // namespace

// One log for all screens, so a test can check the order of calls between two screens and not only
// within one.
std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

void TestScreen::Record(const std::string& what) { CallLog().push_back(GetSceneName() + ":" + what); }

void TestScreen::SetData(const std::any& data) {
    // The base class goes first because it decides whether Data() holds an int. With the value 2
    // the line is "SetData=2"; without a value it is plain "SetData".
    GStateData<int>::SetData(data);
    Record(Data() ? "SetData=" + std::to_string(*Data()) : "SetData");
}

void TestScreen::Enter() {
    GStateData<int>::Enter();
    Record("Enter");
}

// The base class is not called, so a back press leaves a line in the log and does nothing else.
void TestScreen::Back() { Record("Back"); }

void TestScreen::Deactive() {
    GStateData<int>::Deactive();
    Record("Deactive");
}

void TestScreen::InitializeView() {
    if (setup_.popup) GAnimationUtility::Popup::AddDefaultAnimations(*this);
}

void RegisterTestScreen(const std::string& name, ScreenSetup setup) {
    // Registering a name again starts its count from 0, so builds from an earlier test are not
    // included.
    BuildCounts()[name] = 0;
    // Name and setup are captured by value, because the builder runs after this function has
    // returned and may run several times.
    engine::SceneManager::RegisterBuilder(name, [name, setup](engine::Scene&) {
        ++BuildCounts()[name];
        engine::GameObject* root = engine::GameObject::CreateUI(name);
        root->AddComponent<engine::Canvas>();
        // The content is the first child of the canvas; the animation tests fetch it by that
        // position.
        engine::GameObject* content = engine::GameObject::CreateUI("Content", root->transform());
        if (setup.popup) {
            Rect(content)->SetSizeDelta(kPanelSize);
            // Only popups get a group on their content, so a plain screen has no content opacity
            // to animate.
            content->AddComponent<engine::CanvasGroup>();
            AddImage(content, "UI/panel", engine::Color::White());
        } else {
            Rect(content)->Stretch();
            AddImage(content, "UI/white", kScreenColor);
        }
        // The markers and the popup data are added only on request, so tests can also cover
        // screens that lack them.
        if (setup.separate) root->AddComponent<GSeparateElement>();
        if (setup.selfOrder) root->AddComponent<GSelfOrderElement>();
        if (setup.hasPopupData) {
            auto* data = root->AddComponent<GPopupData>();
            data->UseShield = setup.useShield;
            data->EnterAnimation = setup.enterAnimation;
        }
        // Added last, when the canvas, the content and the optional components are already in
        // place.
        root->AddComponent<TestScreen>(setup);
    });
}

// A name that was not registered gives 0, since the lookup adds an empty entry.
int BuildCount(const std::string& name) { return BuildCounts()[name]; }

void FlowFixture::SetUp() {
    EngineFixture::SetUp();
    // The scratch folder comes before the services, because starting them also sets up the save
    // game.
    data_.emplace("tw-ui");
    GBuildSettings::SetCurrent({});
    engine::Screen::SetSize(540, 960);
    engine::Haptics::ResetRecord();
    engine::Log::SetEnabled(true);
    // Keeps error lines only and copies the text, since the view need not outlive the call. The
    // function holds this, so TearDown has to remove it before the fixture goes away.
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors_.emplace_back(text);
    });
    CallLog().clear();

    GInputBlocker::RegisterTemplate();
    GFlowVisual::RegisterTemplates();
    GLoadingVisual::RegisterScene();
    RegisterTestScreen("Home");
    boot_ = std::make_unique<TestMain>();
    // Comes last: by now the templates and scenes that the services may ask for are registered.
    boot_->StartService();
}

void FlowFixture::TearDown() {
    // The engine is reset while the services' owner still exists, and the owner goes next. The log
    // sink stays until both are done, so errors during shutdown still reach errors_. The scratch
    // folder goes after everything that might write to it.
    engine::Engine::Reset();
    boot_.reset();
    engine::Log::SetSink({});
    GBuildSettings::Unload();
    data_.reset();
    EngineFixture::TearDown();
}

void FlowFixture::StartWithHome() {
    engine::SceneManager::LoadSceneAsync("Home");
    ASSERT_TRUE(RunUntil([] {
        // The state can be null until the scene has loaded, so it is checked before use.
        GState* home = GFlow::Instance()->GetScene("Home");
        return home && home->IsActive() && !GInputBlocker::IsBlocking();
    }));
    Settle();
    // Drops the lines from Home's own start, so a test sees only the calls it causes.
    CallLog().clear();
}

void FlowFixture::Settle() {
    // Gives a change that was just requested one frame to begin. Without it the wait below could
    // find nothing running and end at once.
    RunFrames(1);
    RunUntil([] { return !GInputBlocker::IsBlocking() && !GFlow::Instance()->IsTransitioning(); });
    RunFrames(1);
}

GState* FlowFixture::Screen(const std::string& name) const { return GFlow::Instance()->GetScene(name); }

int FlowFixture::Order(const std::string& name) const {
    GState* state = Screen(name);
    // -1 stands for a screen that is not loaded or has no canvas.
    return state && state->Canvas() ? state->Canvas()->SortingOrder() : -1;
}

bool FlowFixture::HasErrorLine(const std::string& part) const {
    for (const std::string& line : errors_)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace ui_tests
