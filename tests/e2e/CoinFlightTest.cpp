// The booted game's coins: what a fresh data folder holds, and a grant of 101 coins flying
// from the middle of the screen to the dev scene's counter. A frame in mid-flight is
// written to economy_coin_flight.png in the build folder for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/Main.h"
#include "economy/GCurrency.h"
#include "economy/GCurrencyEffect.h"
#include "economy/GCurrencyManager.h"
#include "economy/GDefaultPattern.h"
#include "economy/GDefaultPatternVisual.h"
#include "economy/GPanelCurrency.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RenderBackend.h"
#include "platform/SaveFile.h"
#include "platform/Screen.h"
#include "platform/Screenshot.h"
#include "platform/Text.h"
#include "puzzle/PuzzleDevScene.h"
#include "support/EngineFixture.h"
#include "support/FrameCapture.h"
#include "support/ScratchFolder.h"
#include "ui/GInputBlocker.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// Boots the whole game for each test on a scratch data folder, so coins granted in one test cannot
// become the starting balance of another.
class CoinFlightTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The folder has to be in place before Main::Start, because the tests expect the balances
        // of a first launch.
        dir_ = data_.emplace("tw-coins").Data();
        engine::Screen::SetSize(kWidth, kHeight);
        Main::Start();
        engine::Log::SetEnabled(true);
        RunFrames(1);
    }
    void TearDown() override {
        // Goes down in the reverse order of SetUp: the engine's objects first, then the game, and
        // the data folder only once neither is running.
        engine::Engine::Reset();
        Main::Stop();
        data_.reset();
        EngineFixture::TearDown();
    }
    static GCurrency* Currency(const char* name) { return GCurrencyManager::Instance()->Get(name); }
    // Counts the active icons and not the pool's size, since the pool may also hold empty entries
    // and inactive icons. The cast requires the default pattern to be a GDefaultPattern.
    static int IconsInFlight() {
        auto* pattern = static_cast<GDefaultPattern*>(GCurrencyEffect::Instance()->DefaultPattern());
        int n = 0;
        for (const auto& icon : pattern->Instance()->ImagePool().Items())
            if (icon && icon->gameObject()->ActiveSelf()) ++n;
        return n;
    }
    engine::PixelBuffer Shot() { return testing_support::CaptureFrame(*backend_, kWidth, kHeight); }
    // Optional so that SetUp and TearDown decide when the folder comes and goes, rather than the
    // fixture's construction and destruction.
    std::optional<testing_support::ScratchDataFolder> data_;
    std::filesystem::path dir_;
    // Created with the fixture, before SetUp runs. It can be null, so the test that draws checks
    // it first.
    std::unique_ptr<engine::RenderBackend> backend_ = engine::RenderBackend::CreateHeadless(kWidth, kHeight);
};

TEST_F(CoinFlightTest, AFreshDataFolderHoldsNoCoinsNoStarsAndFiveHints) {
    EXPECT_EQ(Currency("Coin")->Value(), 0);
    EXPECT_EQ(Currency("Star")->Value(), 0);
    EXPECT_EQ(Currency("Hint")->Value(), 5);
    Currency("Coin")->Add(24);
    // A price one above the balance is refused whole: the 24 coins stay, with no part payment and
    // no negative balance.
    EXPECT_FALSE(Currency("Coin")->Consume(25));
    EXPECT_EQ(Currency("Coin")->Value(), 24);
}

// Follows one grant through three stages: in flight, landed, and read back from disk.
TEST_F(CoinFlightTest, AGrantOf101FliesNineIconsToTheCounterAndIsSaved) {
    ASSERT_TRUE(backend_);
    ASSERT_NE(puzzle::BuildPuzzleDevScene("Pack01/Level01"), nullptr);
    RunFrames(2);
    GPanelCurrency* counter = GCurrencyEffect::Instance()->GetPanelCurrency("Coin");
    ASSERT_NE(counter, nullptr);
    engine::Text* number = counter->TextValue.Get();
    EXPECT_EQ(number->GetText(), "0");

    bool landed = false;
    // Starts at the centre, (270, 480). The callback writes to the local landed, so the flight has
    // to finish within this test.
    puzzle::GrantDevCoins(101, {kWidth / 2.f, kHeight / 2.f}, [&] { landed = true; });
    RunSeconds(0.75f);  // the first icons are on their way up, none has landed
    // Nine icons carry 101 coins, so the number of icons is not the amount granted.
    EXPECT_EQ(IconsInFlight(), 9);
    EXPECT_EQ(number->GetText(), "0");
    EXPECT_TRUE(GInputBlocker::IsBlocking());
    ASSERT_TRUE(engine::Screenshot::SavePng(Shot(), "economy_coin_flight.png"));

    ASSERT_TRUE(RunUntil([&] { return landed; }));
    // The callback alone is not the end of the check: the counter and the input blocker get
    // another 0.3 s before they are read.
    RunSeconds(0.3f);
    EXPECT_EQ(number->GetText(), "101");
    EXPECT_FALSE(GInputBlocker::IsBlocking());
    ASSERT_TRUE(engine::Screenshot::SavePng(Shot(), "economy_coin_landed.png"));

    // The pause comes before the read because the check below looks at the file on disk and not at
    // the running game's balance.
    engine::Engine::SendApplicationPause(true);
    engine::SaveFile sync("SyncData.kvd");
    // Source::MainFile makes the test fail if the values came from any other source.
    ASSERT_EQ(sync.Load(), engine::SaveFile::Source::MainFile);
    // The default of 0 turns a missing key into a failure, as it differs from 101.
    EXPECT_EQ(sync.GetInt("Orvellis.Currency.Coin", 0), 101);
}

}  // namespace
