#pragma once
// Purchase tests: a headless engine at the fixed step with a data folder of the test's own,
// the services purchases stand on booted in the game's order (developer device, so the log
// lines are written), the currencies Coin and Hint, the remove-ads product and the
// products a test declares, over the test store as the scenario scripts it. The log is
// captured from every thread. UseGameStore boots the game's own store instead of the
// test products: the coin packs, bundles, special offer and piggy bank, the Star
// currency, the currency effect and the screen flow.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/GMain.h"
#include "monetisation/GIAP.h"
#include "platform/Log.h"
#include "platform/services/StoreLedger.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

class GCurrency;

namespace monetisation_tests {

// A product source for a test: the product is built by the given function.
class TestProduct : public IIAPHandler {
public:
    explicit TestProduct(std::function<GProduct()> make) : make_(std::move(make)) {}
    GProduct GetProduct() override { return make_(); }

private:
    std::function<GProduct()> make_;
};

class MonetisationFixture : public testing_support::EngineFixture {
public:
    static constexpr const char* kCoins = "Coin 3";       // consumable, 1000 Coin
    static constexpr const char* kCoinsStoreId = "coin.pack3";
    static constexpr const char* kGems = "Gem Pack";      // consumable, a payout nobody takes
    static constexpr const char* kBundle = "Super Bundle";  // BundlePackage, 1000 Coin, 10 Hint

protected:
    void SetUp() override;
    void TearDown() override;

    // Before the first boot: the game's store services instead of the test products.
    void UseGameStore() { gameStore_ = true; }
    // Scripts the store for the next boot (the scenario's "store" member).
    void ScriptStore(const std::string& store);
    // Boots the game's services over the data folder; the store starts when the boot
    // ends and is up after `settle` seconds.
    void Boot(float settle = 1);
    // Ends the run as a process end does (the store and the engine objects first, then
    // the services, nothing saved), then boots again with storeScript.
    void Relaunch(const std::string& storeScript = "{}", float settle = 1);

    // Runs at the start of every boot, after the engine was reset (a test pins its clock here).
    virtual void BeforeBoot() {}

    GIAP* Iap() const { return GIAP::Instance(); }
    static GCurrency* Currency(const std::string& name);
    // Buys with callbacks that count; success and fail count in successes / fails.
    void Buy(const std::string& id);
    // The overlay's text while it shows, "" while hidden.
    std::string OverlayText() const;
    int SessionCounter() const;
    // The ledger and save file as a fresh launch would read them.
    engine::StoreLedger Ledger() const;
    int StoredInt(const std::string& key, int fallback) const;
    bool StoredBool(const std::string& key, bool fallback) const;
    int CountLines(engine::LogLevel level, const std::string& part);

    int successes = 0;
    int fails = 0;
    std::optional<testing_support::ScratchDataFolder> data_;
    std::filesystem::path dataDir_;

private:
    bool gameStore_ = false;
    std::string storeScript_ = "{}";
    std::unique_ptr<GMain> boot_;
    std::vector<std::unique_ptr<TestProduct>> products_;
    std::mutex logMutex_;
    std::vector<std::pair<engine::LogLevel, std::string>> log_;
};

}  // namespace monetisation_tests
