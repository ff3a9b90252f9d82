/*
 * Runs purchases through the store service and checks what the listener hears, on which thread,
 * and what the ledger file holds afterwards. A purchase opens a transaction that is written to the
 * ledger, delivered to the listener, and stays open until the game finishes it; an open one is
 * delivered again at the next start. The tests imitate a new launch by resetting the services
 * while keeping the data folder, so the ledger is the only memory between launches. Answers
 * normally need frames to run, so most requests are followed by some seconds of engine time.
 */
#include "platform/services/StoreStandIn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/Clock.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Json.h"
#include "platform/Scene.h"
#include "platform/services/ServicesFixture.h"
#include "platform/services/StoreSheet.h"

namespace services_tests {
namespace {

using engine::StorePurchaseFailure;

// What the store told the game, and on which thread.
class Listener : public engine::IStoreListener {
public:
    // The thread is noted with each message because deliveries can come from the worker or from
    // inside the request.
    struct Heard {
        std::string what;  // "initialized", "init failed: <reason>", "purchase <id> <transaction>[ restored]", "failed <id> <reason>"
        std::thread::id thread;
    };
    // The pointers are stored before the message is noted, so a test that has taken "initialized"
    // can use them. They are not owned and are set anew at every successful start.
    void OnInitialized(engine::IStoreController& c, engine::IStoreExtensions& e) override {
        controller = &c;
        extensions = &e;
        Hear("initialized");
    }
    void OnInitializeFailed(engine::StoreInitFailure reason, std::optional<std::string>) override {
        Hear(std::string("init failed: ") + engine::StoreInitFailureName(reason));
    }
    void ProcessPurchase(engine::StorePurchase p) override {
        Hear("purchase " + p.product.definition.id + " " + p.transactionId + (p.restored ? " restored" : ""));
    }
    void OnPurchaseFailed(engine::StoreProduct product, StorePurchaseFailure reason) override {
        Hear("failed " + product.definition.id + " " + engine::StorePurchaseFailureName(reason));
    }
    // Empties the list while returning it, so each check sees only what was heard since the
    // previous one.
    std::vector<Heard> Taken() {
        std::lock_guard lock(mutex_);
        return std::exchange(heard_, {});
    }
    // Takes the messages too, so a second call straight after the first returns nothing.
    std::vector<std::string> What() {
        std::vector<std::string> out;
        for (const Heard& h : Taken()) out.push_back(h.what);
        return out;
    }
    engine::IStoreController* controller = nullptr;
    engine::IStoreExtensions* extensions = nullptr;

private:
    void Hear(std::string what) {
        std::lock_guard lock(mutex_);
        heard_.push_back({std::move(what), std::this_thread::get_id()});
    }
    std::mutex mutex_;
    std::vector<Heard> heard_;
};

class StoreStandInTest : public ServicesFixture {
protected:
    // Starts the store with a coin pack and the remove-ads product; waits for its answer.
    void Start() {
        // Two of the four entries are valid, so the store is expected to offer two products. The
        // remove-ads product has an id for one store only.
        engine::StoreCatalog catalog;
        catalog.Add("Coin 3").storeIds = {{"AppleAppStore", "coin.qmx.pack3"}, {"GooglePlay", "coin.pack3"}};
        engine::StoreCatalogItem& ads = catalog.Add("Remove Ads");
        ads.type = engine::StoreProductType::NonConsumable;
        ads.storeIds = {{"GooglePlay", "com.removead"}};
        catalog.Add("");       // not valid: no id
        catalog.Add("Coin 3");  // not valid: the id again
        // The store keeps talking to this listener after the call, so it is a fixture member and
        // not a local.
        Store().Initialize(listener, engine::StoreConfiguration::FromCatalog(catalog));
        RunSeconds(0.5f);
    }
    static engine::StoreStandIn& Store() { return static_cast<engine::StoreStandIn&>(engine::Services::Store()); }
    // The store ends as the process does; the next Start is the next launch.
    void Relaunch(const std::string& scenario) {
        // The old store ends first, then the new scenario is set and messages from the old run are
        // thrown away, so what is heard afterwards belongs to the new launch.
        engine::Services::Reset();
        Script(scenario);
        listener.Taken();
        Start();
    }
    // Returns null while no sheet is open, which the tests use to tell that it was closed or never
    // shown.
    static engine::GameObject* Sheet() {
        for (engine::GameObject* go : engine::SceneManager::PersistentScene()->RootObjects())
            if (go->Name() == engine::StoreSheet::kName) return go;
        return nullptr;
    }
    // Read anew from disk on each call, so the checks see what was really saved and not the
    // store's state in memory.
    engine::StoreLedger Ledger() const {
        engine::StoreLedger ledger;
        ledger.Load(DataFile(engine::StoreLedger::kFileName).string());
        return ledger;
    }

    Listener listener;
};

TEST_F(StoreStandInTest, APurchaseIsAnsweredOnTheWorkerAndStaysOpenUntilFinishedWithItsTime) {
    engine::Clock::Pin(engine::DateTime(std::chrono::seconds(1'780'000'000)));
    Start();
    ASSERT_EQ(listener.What(), std::vector<std::string>{"initialized"});
    EXPECT_EQ(listener.controller->Products().size(), 2u);
    // The game's id "Coin 3" maps to a different id in each store; here the GooglePlay one is in
    // use.
    EXPECT_EQ(listener.controller->WithId("Coin 3")->definition.storeSpecificId, "coin.pack3");

    listener.controller->InitiatePurchase("Coin 3");
    EXPECT_TRUE(listener.Taken().empty());  // not inside the request
    RunSeconds(0.6f);
    std::vector<Listener::Heard> heard = listener.Taken();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].what, "purchase Coin 3 txn-000001");
    EXPECT_NE(heard[0].thread, std::this_thread::get_id());
    ASSERT_EQ(Ledger().Open().size(), 1u);
    // The ledger records the store's product id, not the id the game used in its request.
    EXPECT_EQ(Ledger().Open()[0].product, "coin.pack3");

    // Time moves on between purchase and finish, so the recorded time must be that of the finish:
    // 1,780,000,000 s is 20:26:40, and 5 s more gives 20:26:45.
    engine::Clock::Advance(std::chrono::seconds(5));
    listener.controller->FinishTransaction("txn-000001");
    RunSeconds(0.1f);
    engine::StoreLedger ledger = Ledger();
    EXPECT_TRUE(ledger.Open().empty());
    ASSERT_EQ(ledger.Finished().size(), 1u);
    EXPECT_EQ(ledger.Finished()[0].at, "2026-05-28T20:26:45Z");
    // No temporary file may remain beside the ledger once it has been saved.
    EXPECT_FALSE(std::filesystem::exists(DataFile("store_ledger.json.tmp")));
    // Returns the clock to normal, since a pinned time would carry over into later tests in the
    // same process.
    engine::Clock::Reset();
}

TEST_F(StoreStandInTest, AnUnfinishedTransactionIsDeliveredAgainAtEveryStartUntilFinished) {
    Start();
    listener.controller->InitiatePurchase("Coin 3");
    RunSeconds(1);
    listener.Taken();
    // Two launches show that delivering a transaction again does not close it; only finishing it
    // does.
    for (int launch = 0; launch < 2; ++launch) {
        Relaunch("{}");
        EXPECT_EQ(listener.What(), (std::vector<std::string>{"initialized", "purchase Coin 3 txn-000001"})) << launch;
    }
    listener.controller->FinishTransaction("txn-000001");
    RunSeconds(0.1f);
    Relaunch("{}");
    EXPECT_EQ(listener.What(), std::vector<std::string>{"initialized"});
    listener.controller->InitiatePurchase("Coin 3");
    RunSeconds(1);
    // The counter outlives both the finish and the relaunch, so the next purchase gets number 2
    // although no transaction is open.
    EXPECT_EQ(listener.What(), std::vector<std::string>{"purchase Coin 3 txn-000002"});  // ids are never reused
}

TEST_F(StoreStandInTest, ScriptedPurchaseOutcomes) {
    struct Case {
        const char* scenario;
        const char* product;
        std::vector<std::string> heard;
        size_t open;  // transactions the ledger holds open afterwards
    };
    // A refused or hanging purchase leaves nothing open. A "Pending" failure is different: it
    // opens a transaction and tells the listener nothing until "Resolve" decides. If that hangs,
    // the transaction stays open; if it fails, the listener hears PaymentDeclined and it closes;
    // if it succeeds, the purchase is delivered and stays open until finished. A reason the store
    // does not know is reported as Unknown.
    const Case cases[] = {
        {R"({"store": {"Purchase": {"outcome": "failure", "reason": "UserCancelled"}}})", "Coin 3", {"failed Coin 3 UserCancelled"}, 0},
        {R"({"store": {"Purchase": {"outcome": "failure", "reason": "PaymentDeclined"}}})", "Coin 3", {"failed Coin 3 PaymentDeclined"}, 0},
        {R"({"store": {"Purchase": {"outcome": "failure", "reason": "Misspelt"}}})", "Coin 3", {"failed Coin 3 Unknown"}, 0},
        {R"({"store": {"Purchase": {"outcome": "hang"}}})", "Coin 3", {}, 0},
        {"{}", "Coin 99", {"failed Coin 99 ProductUnavailable"}, 0},
        {R"({"store": {"Purchase": {"outcome": "failure", "reason": "Pending"}, "Resolve": {"outcome": "hang"}}})", "Coin 3", {}, 1},
        {R"({"store": {"Purchase": {"outcome": "failure", "reason": "Pending"}, "Resolve": {"outcome": "failure", "delay": 1}}})", "Coin 3",
         {"failed Coin 3 PaymentDeclined"}, 0},
        {R"({"store": {"Purchase": {"outcome": "failure", "reason": "Pending"}, "Resolve": {"outcome": "success", "delay": 1}}})", "Coin 3",
         {"purchase Coin 3 txn-000001"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        // Each case needs empty books: the last one expects txn-000001 although earlier cases also
        // opened transactions.
        std::filesystem::remove_all(dir_);
        Relaunch(c.scenario);
        listener.Taken();
        listener.controller->InitiatePurchase(c.product);
        // Long enough for the purchase's own delay and the 1 s that the resolving step adds in the
        // last cases.
        RunSeconds(2);
        EXPECT_EQ(listener.What(), c.heard);
        EXPECT_EQ(Ledger().Open().size(), c.open);
    }
}

TEST_F(StoreStandInTest, ASuccessWithoutDelayIsDeliveredInsideTheRequest) {
    Script(R"({"store": {"Purchase": {"outcome": "success", "delay": 0}}})");
    Start();
    listener.Taken();
    listener.controller->InitiatePurchase("Coin 3");
    // No frame runs between the request and this check, so the delivery must have happened within
    // the call, on the calling thread. Game code has to cope with a callback before its request
    // returns.
    std::vector<Listener::Heard> heard = listener.Taken();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].thread, std::this_thread::get_id());
}

TEST_F(StoreStandInTest, AnOwnedNonConsumableIsRefusedAsADuplicateAndComesBackOnRestore) {
    Start();
    listener.Taken();
    listener.controller->InitiatePurchase("Remove Ads");
    RunSeconds(1);
    EXPECT_EQ(listener.What(), std::vector<std::string>{"purchase Remove Ads txn-000001"});
    listener.controller->FinishTransaction("txn-000001");
    RunSeconds(0.1f);
    // The refusal must hold after a relaunch, so ownership has to come from the saved ledger,
    // where the transaction is already finished.
    Relaunch("{}");
    listener.Taken();
    listener.controller->InitiatePurchase("Remove Ads");
    RunSeconds(1);
    EXPECT_EQ(listener.What(), std::vector<std::string>{"failed Remove Ads DuplicateTransaction"});
    bool restored = false;
    listener.extensions->RestoreTransactions([&restored](bool ok) { restored = ok; });
    RunSeconds(1);
    EXPECT_TRUE(restored);
    // A restore delivers the original transaction again under its old id, marked as restored, and
    // makes no new one.
    EXPECT_EQ(listener.What(), std::vector<std::string>{"purchase Remove Ads txn-000001 restored"});
}

TEST_F(StoreStandInTest, AStoreThatKnowsNoneOfTheProductsFailsToStartAndAProductMayLackItsPrice) {
    // The single outcome applies to both products, so none is left and the start itself fails.
    Script(R"({"store": {"Product": {"outcome": "failure", "reason": "Unknown"}}})");
    Start();
    EXPECT_EQ(listener.What(), std::vector<std::string>{"init failed: NoProductsAvailable"});

    // With a list, products take entries in catalog order: "Coin 3" succeeds and "Remove Ads" gets
    // NoMetadata, which keeps the product but leaves its price text empty.
    Relaunch(R"({"store": {"Product": [{"outcome": "success"}, {"outcome": "failure", "reason": "NoMetadata"}]}})");
    ASSERT_EQ(listener.What(), std::vector<std::string>{"initialized"});
    EXPECT_EQ(listener.controller->WithId("Coin 3")->metadata.localizedPriceString, "$4.99");
    EXPECT_EQ(listener.controller->WithId("Remove Ads")->metadata.localizedPriceString, "");
}

TEST_F(StoreStandInTest, ALedgerThatDoesNotReadIsKeptAsidAndTheStoreStartsWithEmptyBooks) {
    // Valid JSON of the wrong shape: the transaction is a number and the other fields are absent.
    // The store must still start, with the old file kept under another name and one error logged.
    WriteDataFile("store_ledger.json", R"({"next": 2, "open": [{"transaction": 7}]})");
    Start();
    EXPECT_EQ(listener.What(), std::vector<std::string>{"initialized"});
    EXPECT_TRUE(std::filesystem::exists(DataFile("store_ledger.json.corrupt")));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("kept as store_ledger.json.corrupt"), std::string::npos);
}

TEST_F(StoreStandInTest, InAWindowThePlayerAnswersOnTheSheetUnlessTheScenarioDecides) {
    std::string error;
    ASSERT_TRUE(engine::Services::Configure({"", "", true}, &error)) << error;
    engine::GameObject::Create("Events")->AddComponent<engine::EventSystem>();
    engine::ScriptedInput input;
    // Set before the store starts; in this mode a purchase waits for the player's choice on the
    // sheet.
    Store().SetUiMode(engine::StoreUiMode::StandardUser);
    Start();
    listener.Taken();
    // The sheet lies across the bottom of the 540 × 960 screen: Cancel left, Buy right.
    const engine::Vector2 cancel{150, 55}, buy{390, 55};

    listener.controller->InitiatePurchase("Coin 3");
    // One frame is enough to bring up the sheet, and it has to be there before the tap is sent.
    RunFrames(1);
    ASSERT_NE(Sheet(), nullptr);
    input.Tap(cancel);
    RunSeconds(1);
    EXPECT_EQ(Sheet(), nullptr);
    EXPECT_EQ(listener.What(), std::vector<std::string>{"failed Coin 3 UserCancelled"});

    listener.controller->InitiatePurchase("Coin 3");
    RunFrames(1);
    input.Tap(buy);
    RunSeconds(1);
    // The cancelled attempt used up no number, so the first real purchase is txn-000001.
    EXPECT_EQ(listener.What(), std::vector<std::string>{"purchase Coin 3 txn-000001"});

    Store().SetUiMode(engine::StoreUiMode::Default);
    listener.controller->InitiatePurchase("Coin 3");
    RunFrames(1);
    // In the default mode no sheet appears and the purchase succeeds by itself. The first
    // transaction is still unfinished, yet the same product can be bought again under a new
    // number.
    EXPECT_EQ(Sheet(), nullptr);
    RunSeconds(1);
    EXPECT_EQ(listener.What(), std::vector<std::string>{"purchase Coin 3 txn-000002"});
}

}  // namespace
}  // namespace services_tests
