/*
 * Boots a small game around the purchase service on a temporary data directory and gives tests a
 * view of its overlay, session, save, store ledger and log. SetUp prepares the templates and
 * product definitions but starts nothing; Boot hands the store script to the services and starts
 * the game. Relaunch tears the running game down and boots again on the same directory, as a new
 * process would. The save and ledger helpers read the files from disk, so they show what was
 * really written and not what the game holds in memory.
 */
#include "monetisation/MonetisationFixture.h"

#include <algorithm>

#include "economy/GCurrencyEffect.h"
#include "economy/GCurrencyManager.h"
#include "framework/GBuildSettings.h"
#include "framework/GCheat.h"
#include "framework/GSaveGameManager.h"
#include "framework/GSession.h"
#include "framework/GUtility.h"
#include "framework/GameDefine.h"
#include "monetisation/BundlePackageService.h"
#include "monetisation/CoinPackageService.h"
#include "monetisation/GIAPVisual.h"
#include "monetisation/PiggyBankService.h"
#include "monetisation/RemoveAdPackage.h"
#include "monetisation/SpecialOfferService.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/SaveFile.h"
#include "platform/Text.h"
#include "platform/services/Services.h"
#include "ui/GAudio.h"
#include "ui/GFlow.h"
#include "ui/GFlowVisual.h"
#include "ui/GInputBlocker.h"
#include "ui/GVibrate.h"

namespace monetisation_tests {
namespace {

// The main object of the test game, in two sizes. The small one has the services a purchase needs
// and sells the handed-in products; with gameStore it runs the larger set of services and the
// package services.
class TestMain : public GMain {
public:
    TestMain(std::vector<IIAPHandler*> products, bool gameStore) : products_(std::move(products)), gameStore_(gameStore) {}

protected:
    std::vector<ServiceConstructor> ServiceConstructors() override {
        if (!gameStore_) {
            return {
                [this] { InitializeCheat(); },
                [this] { AddService<GCurrencyManager>(); },
                [this] { AddService<GIAP>(); },
                [this] { InitializeSaveGame(); },
                [this] { InitializeSession(); },
            };
        }
        return {
            [this] { AddService<GAudio>(); },
            [this] { InitializeCheat(); },
            [this] { AddService<GCurrencyEffect>(); },
            [this] { AddService<GCurrencyManager>(); },
            [this] { AddService<GFlow>(); },
            [this] { AddService<GIAP>(); },
            [this] { AddService<GInputBlocker>(); },
            [this] { InitializeSaveGame(); },
            [this] { InitializeSession(); },
            [this] { AddService<GVibrate>(); },
        };
    }
    // The package services and currencies are added before OnInitialize passes the test products
    // to GIAP. Their payouts refer to those currencies.
    void OnSetup() override {
        if (gameStore_) {
            AddService<CoinPackageService>();
            AddService<BundlePackageService>();
        }
        AddService<RemoveAdPackage>();
        if (gameStore_) {
            AddService<SpecialOfferService>();
            AddService<PiggyBankService>();
        }
        GCurrencyManager::Instance()->Add(GCurrencyData::Collectable(GameDefine::CURRENCY_NAME_COIN, 0, 0));
        if (gameStore_) GCurrencyManager::Instance()->Add(GCurrencyData::Collectable(GameDefine::CURRENCY_NAME_STAR, 0, 0));
        // The 5 is why hint checks read 5 before a bundle is bought and 15 after it.
        GCurrencyManager::Instance()->Add(GCurrencyData::Collectable(GameDefine::CURRENCY_NAME_HINT, 5, 0));
    }
    void OnInitialize() override {
        for (IIAPHandler* product : products_) GIAP::Instance()->Add(product);
    }

private:
    // Borrowed pointers: the fixture owns the products and must outlive this object.
    std::vector<IIAPHandler*> products_;
    bool gameStore_;
};

}  // namespace

void MonetisationFixture::SetUp() {
    EngineFixture::SetUp();
    dataDir_ = data_.emplace("tw-iap").Data();
    GUtility::ResetUDID();
    GBuildSettings settings;
    // The id is read after the reset above, so the list holds the one this run uses and the device
    // counts as a cheat user.
    settings.CheatUserList = {GUtility::GetUDID()};
    GBuildSettings::SetCurrent(settings);
    engine::Log::SetEnabled(true);
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        // The sink may be called from another thread than the one that counts lines, so both sides
        // take the same lock.
        std::lock_guard lock(logMutex_);
        log_.emplace_back(level, std::string(text));
    });
    GIAPVisual::RegisterTemplate();
    GInputBlocker::RegisterTemplate();
    GCurrencyEffect::RegisterTemplates();
    GFlowVisual::RegisterTemplates();
    // Called only when a product is built, because the currency manager exists only once the game
    // has booted; SetUp runs before that.
    auto coins = [] { return GCurrencyManager::Instance()->AddPayout(GameDefine::CURRENCY_NAME_COIN, 1000); };
    products_.push_back(std::make_unique<TestProduct>([coins] {
        return GIAP::Instance()->CreateProduct(kCoins).SetGoogleId(kCoinsStoreId).SetAppleId("coin.qmx.pack3").AddPayout(coins());
    }));
    // No currency named Gem is registered in OnSetup, which makes this a product whose payout
    // nobody takes.
    products_.push_back(std::make_unique<TestProduct>([] { return GIAP::Instance()->CreateProduct(kGems).AddPayout("Currency", 5, "Gem"); }));
    products_.push_back(std::make_unique<TestProduct>([coins] {
        return GIAP::Instance()
            ->CreateProduct(kBundle)
            .SetGoogleId("bundle.pack3")
            .AddPayout("BundlePackage", 1, kBundle)
            .AddPayout(coins())
            .AddPayout(GCurrencyManager::Instance()->AddPayout(GameDefine::CURRENCY_NAME_HINT, 10));
    }));
}

// The engine is reset while the main object still exists, and the log sink, which captures this
// fixture, is removed before the fixture goes. The data directory is dropped after the game that
// writes to it.
void MonetisationFixture::TearDown() {
    engine::Engine::Reset();
    boot_.reset();
    engine::Log::SetSink({});
    engine::Log::SetEnabled(true);
    GBuildSettings::Unload();
    GUtility::ResetUDID();
    data_.reset();
    EngineFixture::TearDown();
}

// Only stores the text. It takes effect at the next Boot, so a running store is not changed by it.
void MonetisationFixture::ScriptStore(const std::string& store) { storeScript_ = store; }

void MonetisationFixture::Boot(float settle) {
    BeforeBoot();
    std::string error;
    // The script becomes the "store" part of the scenario: {} gives {"store": {}}. A script that
    // can't be parsed stops the boot here and prints the error.
    ASSERT_TRUE(engine::Services::UseScenario("{\"store\": " + storeScript_ + "}", &error)) << error;
    std::vector<IIAPHandler*> products;
    if (!gameStore_)
        for (auto& p : products_) products.push_back(p.get());
    boot_ = std::make_unique<TestMain>(products, gameStore_);
    boot_->StartService();
    RunSeconds(settle);
}

// Ends the game without asking it to save first, which lets a test stand for a killed process. The
// log and the data directory are kept; the counters start again at zero.
void MonetisationFixture::Relaunch(const std::string& storeScript, float settle) {
    engine::Engine::Reset();
    boot_.reset();
    // Set again after the engine reset, so that the new run advances by the same step as the
    // first.
    engine::Time::SetFixedStep(kStep);
    engine::Log::SetEnabled(true);
    successes = fails = 0;
    ScriptStore(storeScript);
    Boot(settle);
}

GCurrency* MonetisationFixture::Currency(const std::string& name) { return GCurrencyManager::Instance()->Get(name); }

void MonetisationFixture::Buy(const std::string& id) {
    Iap()->PurchaseProduct(id, [this] { ++successes; }, [this] { ++fails; });
}

std::string MonetisationFixture::OverlayText() const {
    GIAPVisual* visual = Iap()->Visual.Get();
    // A hidden overlay reads as empty text, so tests can compare with "" to check that it is gone.
    if (!visual || !visual->gameObject()->ActiveInHierarchy()) return "";
    return visual->Text ? visual->Text->GetText() : "";
}

int MonetisationFixture::SessionCounter() const { return GSession::Instance()->Counter(); }

// Loads the file anew on each call and returns a copy. A test that waits for a change has to call
// it again.
engine::StoreLedger MonetisationFixture::Ledger() const {
    engine::StoreLedger ledger;
    ledger.Load((dataDir_ / engine::StoreLedger::kFileName).string());
    return ledger;
}

// The fallback comes back when the key is not in the file, so a test picks one that can't be
// mistaken for a stored value.
int MonetisationFixture::StoredInt(const std::string& key, int fallback) const {
    engine::SaveFile sync("SyncData.kvd");
    sync.Load();
    return sync.GetInt(key, fallback);
}

bool MonetisationFixture::StoredBool(const std::string& key, bool fallback) const {
    engine::SaveFile sync("SyncData.kvd");
    sync.Load();
    return sync.GetBool(key, fallback);
}

// Matches any part of a line at exactly the given level and counts from SetUp on, over all
// launches of the test.
int MonetisationFixture::CountLines(engine::LogLevel level, const std::string& part) {
    std::lock_guard lock(logMutex_);
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const auto& l) {
        return l.first == level && l.second.find(part) != std::string::npos;
    }));
}

}  // namespace monetisation_tests
