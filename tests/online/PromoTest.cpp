// The promotion in the real game, against a picture server on this machine named by the
// remote value "Promotion": failed tries wait 60 s, then 120 s (real time), a 200 answer
// that is not a picture does not count, and the main menu's promotion button shows the
// logo once one has come (a frame of it is written to promo_menu.png in the build folder). Addresses and ids from outside that do not fit are refused.
#include "online/GPromo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "app/Main.h"
#include "app/SceneList.h"
#include "framework/GameDefine.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RenderBackend.h"
#include "platform/Screen.h"
#include "platform/Screenshot.h"
#include "platform/services/Services.h"
#include "puzzle/PackageCatalogue.h"
#include "puzzle/PackageDefinition.h"
#include "support/EngineFixture.h"
#include "support/FrameCapture.h"
#include "support/LocalHttpServer.h"
#include "support/ScratchFolder.h"
#include "ui/GButtonPromo.h"
#include "ui/GFlow.h"
#include "ui/GState.h"

namespace {

using testing_support::HttpReply;

std::string ShippedPng() {
    const char* content = std::getenv("TW_CONTENT_DIR");
    std::ifstream in(std::string(content ? content : ".") + "/UI/coin.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PromoTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        data_.emplace("tw-promo");
        engine::Screen::SetSize(540, 960);
        engine::Device::SetInternetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        engine::Device::SetInternetReachabilityOverride(std::nullopt);
        engine::Engine::Reset();
        Main::Stop();
        puzzle::PackageCatalogue::ResetShared();
        data_.reset();
        EngineFixture::TearDown();
    }
    // The game past its first pack, with the remote value "Promotion" as given, up to the home.
    void Launch(const std::string& promotion) {
        std::ofstream(engine::Device::DataFilePath("remote_config.json")) << R"({"Promotion": )" << promotion << "}";
        std::string error;
        ASSERT_TRUE(engine::Services::UseScenario("{}", &error)) << error;
        Main::Start();
        engine::Log::SetEnabled(true);
        app::SetSceneList();
        puzzle::PackageDefinition& pack = *puzzle::PackageDefinition::Load("Pack01");
        pack.SetClearCount(pack.GetTotalLevelCount());
        pack.ReceiveReward();
        ASSERT_TRUE(app::LoadFirstScene());
        ASSERT_TRUE(RunUntil([] { return Home() && Home()->IsActive(); }, 20 * 60));
    }
    static GState* Home() { return GFlow::Instance() ? GFlow::Instance()->GetScene(GameDefine::SCENE_NAME_HOME) : nullptr; }
    static GButtonPromo* Button() {
        GState* menu = GFlow::Instance()->GetScene(GameDefine::SCENE_NAME_MAIN_MENU);
        return menu ? menu->GetComponentInChildren<GButtonPromo>(true) : nullptr;
    }
    // Until the picture request that is out has its answer on the main thread, without
    // running frames: the wait for the next try starts with the answer, and so the
    // frames counted from here are the wait's own, however long the network took.
    void AwaitAnswer() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine::HttpClient::InFlight() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(engine::HttpClient::InFlight(), 0u);
        RunFrames(2);
    }
    static std::string Promotion(const std::string& id, const std::string& link) {
        return R"({"Id": ")" + id + R"(", "LogoLink": ")" + link + R"("})";
    }

    std::optional<testing_support::ScratchDataFolder> data_;
};

TEST_F(PromoTest, FailedTriesWaitLongerEachTimeAndTheButtonShowsTheLogoOnceItCame) {
    const std::string png = ShippedPng();
    ASSERT_GT(png.size(), 100u);
    std::atomic<int> served{0};
    // Down for the first try, a page that is no picture for the second, the logo after.
    testing_support::LocalHttpServer server([&](const testing_support::HttpExchange&) {
        HttpReply reply;
        int n = ++served;
        if (n == 1) reply.status = 503;
        if (n == 2) reply.body = "<html>not a picture</html>";
        if (n >= 3) reply.body = png;
        reply.contentType = n >= 3 ? "image/png" : "text/html";
        return reply;
    });
    Launch(Promotion("com.example.other_game", server.Url("/logo.png")));
    // The server sees a request some moments after its frame, on its own thread.
    auto servedOnceMore = [&](int n) {
        RunSeconds(2);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (served.load() < n && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return served.load() == n;
    };
    ASSERT_TRUE(RunUntil([&] { return served.load() == 1; }, 10 * 60));
    AwaitAnswer();
    EXPECT_EQ(GPromo::Instance()->Promo(), nullptr);
    ASSERT_NE(Button(), nullptr);
    EXPECT_FALSE(Button()->Promo.Container->ActiveSelf());

    RunSeconds(59);
    EXPECT_EQ(served.load(), 1);  // 60 s after the first try
    ASSERT_TRUE(servedOnceMore(2));
    AwaitAnswer();
    EXPECT_EQ(GPromo::Instance()->Promo(), nullptr);  // a 200 that is no picture does not count

    RunSeconds(119);
    EXPECT_EQ(served.load(), 2);  // 120 s after the second
    ASSERT_TRUE(servedOnceMore(3));
    AwaitAnswer();
    ASSERT_NE(GPromo::Instance()->Promo(), nullptr);
    EXPECT_EQ(GPromo::Instance()->Promo()->Id, "com.example.other_game");
    RunSeconds(0.3f);
    EXPECT_TRUE(Button()->Promo.Container->ActiveSelf());
    EXPECT_EQ(Button()->Promo.Image->GetSprite(), GPromo::Instance()->Promo()->Texture);
    auto backend = engine::RenderBackend::CreateHeadless(540, 960);
    ASSERT_TRUE(backend);
    EXPECT_TRUE(engine::Screenshot::SavePng(testing_support::CaptureFrame(*backend, 540, 960), "promo_menu.png"));
    RunSeconds(300);
    EXPECT_EQ(served.load(), 3);  // no more tries once it came

    GPromo::Instance()->OnRemoteConfigUpdated();  // a refresh starts over at once
    EXPECT_EQ(GPromo::Instance()->Promo(), nullptr);
    ASSERT_TRUE(servedOnceMore(4));
    AwaitAnswer();
    EXPECT_NE(GPromo::Instance()->Promo(), nullptr);
}

TEST(PromoLinkTest, OnlyHttpAddressesOfReasonableLengthAndPackageIdsAreFollowed) {
    struct Case {
        const char* what;
        std::string id, link;
        bool valid;
    };
    const Case cases[] = {
        {"https", "com.example.game", "https://cdn.example.com/logo.png", true},
        {"http with port and query", "game_2", "http://127.0.0.1:8080/logo.png?v=3", true},
        {"a file address", "com.example.game", "file:///etc/passwd", false},
        {"no scheme", "com.example.game", "cdn.example.com/logo.png", false},
        {"a space inside", "com.example.game", "https://cdn.example.com/lo go.png", false},
        {"too long", "com.example.game", "https://cdn.example.com/" + std::string(2048, 'a'), false},
        {"an id with a slash", "com.example/../x", "https://cdn.example.com/logo.png", false},
        {"an id with markup", "<b>game</b>", "https://cdn.example.com/logo.png", false},
        {"an empty id", "", "https://cdn.example.com/logo.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(GPromo::IsValid({c.id, c.link}, nullptr), c.valid) << c.what;
}

}  // namespace
