// A paid purchase survives the process being killed: the shipped binary buys "Coin 3"
// through a script, the store answering after 1 s on its worker, and is killed with
// SIGKILL right after the coin effect starts; the next launch finds the coins once. The
// piggy bank bought the same way is found emptied, with its coins in the coin total.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/ChildGame.h"
#include "platform/Device.h"
#include "platform/SaveFile.h"
#include "platform/services/StoreLedger.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

using e2e_tests::ChildGame;

class PurchaseKillTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Device::SetDataFolder(""); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    std::string Read(const std::string& name) {
        std::ifstream in(dir_ / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Args(const std::string& script, const std::string& scenario) {
        return {"--headless", "--fixed-step", "--data-dir", (dir_ / "data").string(), "--script", script, "--scenario", scenario};
    }
    // What a launch would read from the save.
    int StoredCoins() { return Stored().GetInt("Orvellis.Currency.Coin", 0); }
    std::string StoredTransactions() { return Stored().GetString("Orvellis.IAP.Transactions", ""); }
    engine::SaveFile& Stored() {
        engine::Device::SetDataFolder((dir_ / "data").string());
        save_.Load();
        return save_;
    }
    engine::StoreLedger Ledger() {
        engine::StoreLedger ledger;
        ledger.Load((dir_ / "data" / engine::StoreLedger::kFileName).string());
        return ledger;
    }

    testing_support::ScratchFolder scratch_{"tw-kill"};
    const fs::path& dir_ = scratch_.Path();
    engine::SaveFile save_{"SyncData.kvd"};
};

TEST_F(PurchaseKillTest, CoinsGrantedBeforeAKillAreKeptAndNotGrantedAgainWhenTheStoreDeliversAgain) {
    // The store answers the purchase after 1 s and takes 30 s to close a finished
    // transaction, so the kill lands between the save's commit and the store's books.
    std::string slowFinish = Write("slow.json", R"({"store": {"Purchase": {"outcome": "success", "delay": 1}, "Finish": {"outcome": "success", "delay": 30}}})");
    std::string buy = Write("buy.json", R"([{"do": "wait", "seconds": 0.5},
                                            {"do": "call", "command": "buy", "product": "Coin 3"},
                                            {"do": "wait", "seconds": 60}])");
    {
        ChildGame game(Args(buy, slowFinish), dir_ / "first.err");
        ASSERT_TRUE(game.WaitForLine("bought Coin 3: the coin effect starts", 60)) << Read("first.err");
        ASSERT_TRUE(game.Kill());
    }
    EXPECT_EQ(StoredCoins(), 1000);
    engine::StoreLedger ledger = Ledger();
    ASSERT_EQ(ledger.Open().size(), 1u);  // committed to the save, not yet closed by the store
    std::string transaction = ledger.Open()[0].transaction;
    EXPECT_EQ(StoredTransactions(), transaction);
    EXPECT_TRUE(ledger.Finished().empty());

    std::string relaunch = Write("relaunch.json", R"([{"do": "wait", "seconds": 1.5}, {"do": "pause"}])");
    ChildGame again(Args(relaunch, Write("plain.json", "{}")), dir_ / "second.err");
    ASSERT_EQ(again.Wait(), 0) << Read("second.err");
    EXPECT_EQ(StoredCoins(), 1000);
    ledger = Ledger();
    EXPECT_TRUE(ledger.Open().empty());
    ASSERT_EQ(ledger.Finished().size(), 1u);
    EXPECT_EQ(ledger.Finished()[0].transaction, transaction);
    EXPECT_FALSE(ledger.Finished()[0].at.empty());
}

TEST_F(PurchaseKillTest, ThePiggyBankBoughtAt450IsEmptiedAndItsCoinsKeptThroughAKill) {
    std::string store = Write("store.json", R"({"store": {"Purchase": {"outcome": "success", "delay": 0.5}}})");
    std::string buy = Write("piggy.json", R"([{"do": "wait", "seconds": 0.5},
                                              {"do": "call", "command": "piggy_bank", "coin": 450},
                                              {"do": "call", "command": "buy", "product": "Piggy Bank"},
                                              {"do": "wait", "seconds": 60}])");
    ChildGame game(Args(buy, store), dir_ / "piggy.err");
    ASSERT_TRUE(game.WaitForLine("bought Piggy Bank: the coin effect starts", 60)) << Read("piggy.err");
    ASSERT_TRUE(game.Kill());
    EXPECT_EQ(StoredCoins(), 450);
    EXPECT_EQ(Stored().GetInt("UserData.PiggyBank.Coin", -1), 0);
}

}  // namespace
