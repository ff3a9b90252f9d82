/*
 * Boots a small game with the economy services for each test, over its own scratch data folder,
 * and tears it down again. SetUp prepares the folder, screen, random seed, log capture and
 * templates, then Boot starts a TestMain that adds the services and currencies. Relaunch repeats
 * the shutdown and boot over the same folder, so a test sees what the save brought back. Pause is
 * what gets state written, so a test that wants its changes back calls it before Relaunch. The
 * remaining helpers reach a currency, build an on-screen counter and count captured log lines.
 */
#include "economy/EconomyFixture.h"

#include "economy/DailyQuestService.h"
#include "economy/DailyRewardService.h"
#include "economy/GCurrencyEffect.h"
#include "economy/GCurrencyManager.h"
#include "economy/GPanelCurrency.h"
#include "economy/StarRewardService.h"
#include "economy/VipDailyRewardService.h"
#include "framework/GBuildSettings.h"
#include "framework/GCheat.h"
#include "framework/GTemplateDefine.h"
#include "framework/GameDefine.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/Image.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SaveFile.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "ui/GAudio.h"
#include "ui/GInputBlocker.h"
#include "ui/GVibrate.h"

namespace economy_tests {

namespace {

const engine::Vector2 kReference{1080, 1920};
const engine::Vector2 kIconSize{120, 120};

engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

class TestMain : public GMain {
protected:
    // The lambdas capture this and run later, so the list must not outlive the TestMain that made
    // it.
    std::vector<ServiceConstructor> ServiceConstructors() override {
        return {
            [this] { AddService<GAudio>(); },
            [this] { InitializeCheat(); },
            [this] { AddService<GCurrencyEffect>(); },
            [this] { AddService<GCurrencyManager>(); },
            [this] { AddService<GInputBlocker>(); },
            [this] { InitializeSaveGame(); },
            [this] { AddService<GVibrate>(); },
        };
    }
    void OnSetup() override {
        AddService<DailyRewardService>();
        // The service gets the address of an event that lives as long as the process, so it stays
        // valid through every relaunch.
        AddService<DailyQuestService>()->SetRewardVideoEvent(&EconomyFixture::RewardVideo());
        AddService<StarRewardService>();
        AddService<VipDailyRewardService>();
        GCurrencyManager* currencies = GCurrencyManager::Instance();
        currencies->Add(GCurrencyData::Collectable(GameDefine::CURRENCY_NAME_COIN, 0, GameDefine::CURRENCY_DISPLAY_DURATION));
        currencies->Add(GCurrencyData::Collectable(GameDefine::CURRENCY_NAME_STAR, 0, GameDefine::CURRENCY_DISPLAY_DURATION));
        // Hints begin at 5 where coins and stars begin at 0, and tests that add up rewards rely on
        // it.
        currencies->Add(GCurrencyData::Collectable(GameDefine::CURRENCY_NAME_HINT, 5, GameDefine::CURRENCY_DISPLAY_DURATION));
        GCurrencyData life;
        life.Name = EconomyFixture::kLife;
        life.Type = CurrencyType::Energy;
        life.MaxValue = 5;
        life.RechargeDuration = 60;
        currencies->Add(life);
    }
};

}  // namespace

void EconomyFixture::SetUp() {
    EngineFixture::SetUp();
    // A fresh folder for each test, made before Boot so that the services find no save from an
    // earlier one.
    dataDir_ = data_.emplace("tw-econ").Data();
    GBuildSettings::SetCurrent({});
    engine::Screen::SetSize(540, 960);
    engine::Haptics::ResetRecord();
    // A fixed seed makes random choices repeat from run to run.
    engine::Random::Seed(11);
    engine::Log::SetEnabled(true);
    // Installed before Boot so that start-up messages are captured too. The text arrives as a view
    // and is copied into a string, since log_ keeps it after the call.
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) { log_.push_back({level, std::string(text)}); });
    GInputBlocker::RegisterTemplate();
    GCurrencyEffect::RegisterTemplates();
    Boot();
}

void EconomyFixture::Boot() {
    boot_ = std::make_unique<TestMain>();
    boot_->StartService();
    engine::Log::SetEnabled(true);  // the developer switch silences a non-developer device
}

// Does not send a pause itself, so anything not yet saved may be lost. The edit runs between
// shutdown and boot, when no running game can overwrite the file and the next one has still to
// read it. Without an edit the save is left as it is.
void EconomyFixture::Relaunch(const std::function<void(engine::SaveFile&)>& editSave) {
    // The next run starts at the moment this one ended, on a clock that stands still.
    engine::DateTime now = engine::Clock::UtcNow();
    // The time was read first, because the shutdown resets the engine. The clock and the fixed
    // step are then set again before Boot, so that the services start under them.
    Shutdown();
    engine::Clock::Pin(now);
    if (editSave) {
        engine::SaveFile file(GTemplateDefine::SAVE_GAME_SYNC_SAVE_PATH);
        file.Load();
        editSave(file);
        file.Save();
    }
    engine::Time::SetFixedStep(kStep);
    Boot();
}

void EconomyFixture::TearDown() {
    // The game goes first, while its data folder and the log sink still exist. The sink holds a
    // pointer to this fixture and so must be removed before the fixture is gone.
    Shutdown();
    engine::Log::SetSink({});
    engine::Log::SetEnabled(true);
    GBuildSettings::Unload();
    data_.reset();
    EngineFixture::TearDown();
}

// The engine is reset while the TestMain still exists, and only then is the TestMain destroyed.
void EconomyFixture::Shutdown() {
    engine::Engine::Reset();
    boot_.reset();
}

// Created on first use and shared by all tests in the process. Calling it with true plays the part
// of an earned reward video.
engine::Event<bool>& EconomyFixture::RewardVideo() {
    static engine::Event<bool> event;
    return event;
}

GCurrency* EconomyFixture::Currency(const std::string& name) { return GCurrencyManager::Instance()->Get(name); }

GPanelCurrency* EconomyFixture::AddCounter(const std::string& currency, engine::Vector2 iconPosition, int order,
                                           const std::function<void(GPanelCurrency&)>& setup) {
    engine::GameObject* root = engine::GameObject::CreateUI("Counter" + currency);
    // Built while inactive, so that the panel has its currency, image and text, and whatever setup
    // changes, before it is switched on. Setup runs last and can therefore override the fields set
    // here.
    root->SetActive(false);
    root->AddComponent<engine::Canvas>()->SetSortingOrder(order);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // On the 540 by 960 screen this reference gives a scale of one half, so the 120-unit icon
    // covers 60 pixels and iconPosition is halved too.
    scaler->SetReferenceResolution(kReference);
    engine::GameObject* icon = engine::GameObject::CreateUI("Icon", root->transform());
    Rect(icon)->SetSizeDelta(kIconSize);
    Rect(icon)->SetAnchoredPosition(iconPosition);
    auto* image = icon->AddComponent<engine::Image>();
    image->SetSprite(engine::Resources::LoadSprite("UI/coin"));
    auto* text = engine::GameObject::CreateUI("Number", root->transform())->AddComponent<engine::Text>();
    auto* panel = root->AddComponent<GPanelCurrency>();
    panel->CurrencyName = currency;
    panel->Image = image;
    panel->TextValue = text;
    if (setup) setup(*panel);
    root->SetActive(true);
    return panel;
}

void EconomyFixture::Pause() {
    // One frame lets pending updates run before the pause is sent.
    RunFrames(1);
    engine::Engine::SendApplicationPause(true);
}

// Counts lines, not occurrences, with exactly this level. An empty part matches every line of the
// level, and lines from before a relaunch are still included.
int EconomyFixture::CountLines(engine::LogLevel level, const std::string& part) const {
    int n = 0;
    for (const LogLine& line : log_)
        if (line.level == level && line.text.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace economy_tests
