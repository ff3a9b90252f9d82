/*
 * Boots a small version of the game for tests of reward popups and gives them the tools to drive
 * it. SetUp prepares the clock, data, settings and test services, registers the scenes, starts the
 * services through TestMain and loads a plain Home with a coin counter. Tests then open a popup,
 * tap its objects by name and let everything come to rest before they check. Tracked events gather
 * in one list shared by all tests, and error lines in the fixture, so both can be asked about
 * later. TearDown takes the game apart again, so the next test starts anew.
 */
#include "screens/RewardPopupFixture.h"

#include <algorithm>
#include <functional>

#include "economy/DailyQuestService.h"
#include "economy/DailyRewardService.h"
#include "economy/GCurrencyEffect.h"
#include "economy/GCurrencyManager.h"
#include "economy/GPanelCurrency.h"
#include "economy/StarRewardService.h"
#include "economy/VipDailyRewardService.h"
#include "framework/GBuildSettings.h"
#include "framework/GTrackingManager.h"
#include "framework/GameDefine.h"
#include "monetisation/GAdvertisement.h"
#include "monetisation/MyAppStart.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SaveFile.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/services/Services.h"
#include "platform/Text.h"
#include "screens/DailyQuest.h"
#include "screens/DailyReward.h"
#include "screens/StarChestReward.h"
#include "screens/VipReward.h"
#include "support/RecordingAnalytic.h"
#include "ui/GAudio.h"
#include "ui/GFlow.h"
#include "ui/GFlowVisual.h"
#include "ui/GInputBlocker.h"
#include "ui/GLoadingManager.h"
#include "ui/GLoadingVisual.h"
#include "ui/GScenePopup.h"
#include "ui/GVibrate.h"

namespace screens_tests {

namespace {

const engine::Vector2 kReference{1080, 1920};
const engine::Color kHomeColor = engine::Color::Hex(0x6bb8e8);
const engine::Vector2 kCounterSize{110, 110};
const engine::Vector2 kCounterPosition{-380, 860};

// The cast is unchecked: pass only objects that have a RectTransform, such as those made by
// CreateUI.
engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

class PlainScreen : public GState {};

// A full screen of one colour; Home also shows the coin counter.
void RegisterPlainScreen(const std::string& name, bool counter) {
    // The builder runs later, when the scene is loaded, so it holds copies of the name and the
    // flag. References to the arguments would be dangling by then.
    engine::SceneManager::RegisterBuilder(name, [name, counter](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::CreateUI(name);
        root->AddComponent<engine::Canvas>();
        auto* scaler = root->AddComponent<engine::CanvasScaler>();
        // The test screen of 540 x 960 is exactly half the reference of 1080 x 1920 on both axes,
        // so the layout scales by 0.5 without distortion.
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(kReference);
        engine::GameObject* backdrop = engine::GameObject::CreateUI("Backdrop", root->transform());
        Rect(backdrop)->Stretch();
        auto* image = backdrop->AddComponent<engine::Image>();
        image->SetSprite(engine::Resources::LoadSprite("UI/white"));
        image->SetColor(kHomeColor);
        if (counter) {
            engine::GameObject* icon = engine::GameObject::CreateUI("CoinIcon", root->transform());
            Rect(icon)->SetSizeDelta(kCounterSize);
            Rect(icon)->SetAnchoredPosition(kCounterPosition);
            auto* coin = icon->AddComponent<engine::Image>();
            coin->SetSprite(engine::Resources::LoadSprite("UI/coin"));
            auto* text = engine::GameObject::CreateUI("CoinText", root->transform())->AddComponent<engine::Text>();
            auto* panel = root->AddComponent<GPanelCurrency>();
            panel->CurrencyName = GameDefine::CURRENCY_NAME_COIN;
            panel->Image = coin;
            panel->TextValue = text;
        }
        // IsOpen looks a screen up as a GState, so even an empty screen needs a state of its own.
        root->AddComponent<PlainScreen>();
    });
}

// A rewarded video ends in success 1 s after it is shown.
constexpr const char* kAdScenario = R"({"ads": {"ShowRewardedVideo": {"outcome": "success", "delay": 1}}})";

// Starts the game with a chosen list of services. Those a popup reaches through Instance() have to
// be in this list or be added in OnSetup.
class TestMain : public GMain {
protected:
    std::vector<ServiceConstructor> ServiceConstructors() override {
        return {
            [this] { AddService<GAdvertisement>(); },
            [this] { AddService<GAudio>(); },
            [this] { InitializeCheat(); },
            [this] { AddService<GCurrencyEffect>(); },
            [this] { AddService<GCurrencyManager>(); },
            [this] { AddService<GFlow>(); },
            [this] { AddService<GInputBlocker>(); },
            [this] { AddService<GLoadingManager>(); },
            [this] { InitializeSaveGame(); },
            [this] { InitializeSession(); },
            [this] { AddService<GTrackingManager>([] {
            // Tracked events go into a list instead of to an analytics service. Only the name is
            // kept; the second argument is dropped.
            return std::make_unique<testing_support::RecordingAnalytic>(
                [](const std::string& name, const std::string&) { RewardPopupFixture::Tracked().push_back(name); });
        }); },
            [this] { AddService<GVibrate>(); },
        };
    }
    void OnSetup() override {
        AddService<DailyRewardService>();
        // Hands over the address of an event that lives inside the advertisement service, so that
        // service must exist by now and outlive the use of the pointer.
        AddService<DailyQuestService>()->SetRewardVideoEvent(&GAdvertisement::Instance()->OnRewardVideo);
        AddService<StarRewardService>();
        AddService<VipDailyRewardService>();
        GCurrencyManager* currencies = GCurrencyManager::Instance();
        currencies->Add(GCurrencyData::Collectable(GameDefine::CURRENCY_NAME_COIN, 0, GameDefine::CURRENCY_DISPLAY_DURATION));
        currencies->Add(GCurrencyData::Collectable(GameDefine::CURRENCY_NAME_STAR, 0, GameDefine::CURRENCY_DISPLAY_DURATION));
        currencies->Add(GCurrencyData::Collectable(GameDefine::CURRENCY_NAME_HINT, 5, GameDefine::CURRENCY_DISPLAY_DURATION));
    }
};

}  // namespace

// Static, because the recorder is created inside TestMain, which has no fixture object to write
// to. The list therefore lives on from test to test and SetUp has to clear it.
std::vector<std::string>& RewardPopupFixture::Tracked() {
    static std::vector<std::string> tracked;
    return tracked;
}

// The order matters: the test scenario, screen size, log sink and scene builders are in place
// before the services start, and Home is loaded last. A failed ASSERT leaves this function early,
// and the test framework then skips the test body.
void RewardPopupFixture::SetUp() {
    EngineFixture::SetUp();
    engine::Clock::Pin(start_);
    data_.emplace("tw-rewards");
    GBuildSettings settings;
    settings.AdAppKey = "5e1f0a2b";
    GBuildSettings::SetCurrent(settings);
    std::string error;
    ASSERT_TRUE(engine::Services::UseScenario(kAdScenario, &error)) << error;
    engine::Screen::SetSize(540, 960);
    engine::Haptics::ResetRecord();
    // A fixed seed gives the same random choices on each run.
    engine::Random::Seed(5);
    // Keeps error lines only, for HasErrorLine. The sink holds a pointer to this fixture, so
    // TearDown must replace it before the fixture is gone.
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors_.emplace_back(text);
    });
    // Cleared before the boot, so events tracked while the game starts are still counted for this
    // test.
    Tracked().clear();
    GInputBlocker::RegisterTemplate();
    GCurrencyEffect::RegisterTemplates();
    GFlowVisual::RegisterTemplates();
    GLoadingVisual::RegisterScene();
    RegisterPlainScreen("Home", true);
    RegisterPlainScreen(GameDefine::SCENE_NAME_SHOP, false);
    DailyQuest::RegisterScene();
    DailyReward::RegisterScene();
    StarChestReward::RegisterScene();
    VipReward::RegisterScene();
    boot_ = std::make_unique<TestMain>();
    boot_->StartService();
    engine::Log::SetEnabled(true);  // the developer switch silences a non-developer device
    MyAppStart::Create();

    engine::SceneManager::LoadSceneAsync("Home");
    ASSERT_TRUE(RunUntil([this] { return IsOpen("Home") && !GInputBlocker::IsBlocking(); }));
    Settle();
}

// Takes things down roughly in reverse: the engine's objects go first, then the boot object, and
// the data folder is released only when neither can use it any longer.
void RewardPopupFixture::TearDown() {
    engine::Engine::Reset();
    boot_.reset();
    engine::Log::SetSink({});
    GBuildSettings::Unload();
    data_.reset();
    EngineFixture::TearDown();
}

// Returns once the popup is active and its opening has come to rest. The result is null when the
// scene is not loaded, so a caller should check it before using it.
GState* RewardPopupFixture::Open(const std::string& sceneName) {
    GScenePopup::Show(sceneName);
    RunUntil([&] { return IsOpen(sceneName); });
    Settle();
    return Screen(sceneName);
}

// Waits until input is free, no scene change is running, no coins are flying and the coin counter
// stands still. The first frame lets an action just requested begin; without it the game could
// still look idle and the wait would end at once.
void RewardPopupFixture::Settle() {
    RunFrames(1);
    RunUntil([] {
        GCurrencyEffect* effect = GCurrencyEffect::Instance();
        // The effect service may be absent, which counts as no flights.
        return !GInputBlocker::IsBlocking() && !GFlow::Instance()->IsTransitioning() && (!effect || effect->FlightCount() == 0) &&
               !Currency(GameDefine::CURRENCY_NAME_COIN)->IsAnimating();
    });
    RunFrames(1);
}

GState* RewardPopupFixture::Screen(const std::string& name) const { return GFlow::Instance()->GetScene(name); }

// Being loaded is not enough: a scene that is prepared but not active counts as closed.
bool RewardPopupFixture::IsOpen(const std::string& name) const {
    GState* state = Screen(name);
    return state && state->IsActive();
}

// Searches depth first, starting with the root itself, and returns the first object of that name.
// Inactive objects are found too, so callers that need a visible one must check. A null root gives
// null.
engine::GameObject* RewardPopupFixture::Find(const engine::Component* root, const std::string& name) {
    engine::GameObject* found = nullptr;
    // A std::function, since a lambda cannot call itself by name.
    std::function<void(engine::Transform*)> search = [&](engine::Transform* t) {
        if (found) return;
        if (t->gameObject()->Name() == name) found = t->gameObject();
        for (int i = 0; i < t->ChildCount() && !found; ++i) search(t->GetChild(i));
    };
    if (root) search(root->transform());
    return found;
}

// Sends real input to the middle of the object. False means that it was not found or is inactive.
// True means only that the taps were sent: something lying in front may have received them.
bool RewardPopupFixture::Tap(const engine::Component* root, const std::string& name, int times) {
    engine::GameObject* target = Find(root, name);
    if (!target || !target->ActiveInHierarchy()) return false;
    engine::Canvas* canvas = target->GetComponentInParent<engine::Canvas>();
    // The layout is brought up to date first, or the corners could be those of an earlier frame
    // and the tap would miss.
    canvas->RootCanvas()->UpdateLayout();
    engine::Vector3 corners[4];
    Rect(target)->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so half their sum is the centre, wherever the pivot
    // is.
    engine::Vector2 point = canvas->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    for (int i = 0; i < times; ++i) input.Tap(point);
    // Two frames for each tap and one more: 3 for a single tap, 5 for a double one.
    RunFrames(2 * times + 1);
    return true;
}

GCurrency* RewardPopupFixture::Currency(const std::string& name) { return GCurrencyManager::Instance()->Get(name); }

// Counts exact names, so an event that merely begins the same way is not included.
int RewardPopupFixture::CountTracked(const std::string& name) const {
    return static_cast<int>(std::count(Tracked().begin(), Tracked().end(), name));
}

// Matches any part of a line, so a test need not repeat the whole message.
bool RewardPopupFixture::HasErrorLine(const std::string& part) const {
    for (const std::string& line : errors_)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

bool RewardPopupFixture::WaitForVideo() {
    return RunUntil([] { return GAdvertisement::Instance()->IsRewardAvailable(); }, 900);
}

// Sends a pause so that the game saves, then reads the file through a separate SaveFile. The
// answer comes from disk, not from values the game holds in memory. A key that was not saved gives
// -1000.
int RewardPopupFixture::SavedInt(const std::string& key) {
    engine::Engine::SendApplicationPause(true);
    engine::SaveFile file("SyncData.kvd");
    file.Load();
    return file.GetInt(key, -1000);
}

}  // namespace screens_tests
