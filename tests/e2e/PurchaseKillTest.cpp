// A paid purchase survives the process being killed: the shipped binary buys "Coin 3"
// through a script, the store answering after 1 s on its worker, and is killed with
// SIGKILL right after the coin effect starts; the next launch finds the coins once. The
// piggy bank bought the same way is found emptied, with its coins in the coin total.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/SaveFile.h"
#include "platform/services/StoreLedger.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// The game as a child process, its stdout read line by line.
class Game {
public:
    // The child's error lines go to errors.
    Game(std::vector<std::string> args, const fs::path& errors) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(out[1], STDOUT_FILENO);
            int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, STDERR_FILENO);
            close(out[0]);
            std::vector<char*> argv{const_cast<char*>(TW_GAME_BINARY)};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(TW_GAME_BINARY, argv.data());
            _exit(127);
        }
        close(out[1]);
        out_ = out[0];
    }
    ~Game() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }
    // Reads until a line holds text; false after seconds of real time or at the end.
    bool WaitForLine(const std::string& text, int seconds) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (;;) {
            for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
                if (pending_.substr(0, end).find(text) != std::string::npos) return true;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{out_, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            char buffer[512];
            ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0) return false;
            pending_.append(buffer, static_cast<size_t>(n));
        }
    }
    // Kills with SIGKILL; true when that is how the process ended.
    bool Kill() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    // The exit code, at most after the run's own end.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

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
        Game game(Args(buy, slowFinish), dir_ / "first.err");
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
    Game again(Args(relaunch, Write("plain.json", "{}")), dir_ / "second.err");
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
    Game game(Args(buy, store), dir_ / "piggy.err");
    ASSERT_TRUE(game.WaitForLine("bought Piggy Bank: the coin effect starts", 60)) << Read("piggy.err");
    ASSERT_TRUE(game.Kill());
    EXPECT_EQ(StoredCoins(), 450);
    EXPECT_EQ(Stored().GetInt("UserData.PiggyBank.Coin", -1), 0);
}

}  // namespace
