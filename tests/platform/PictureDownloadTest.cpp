// Pictures from the network: what decodes and what is refused before it is decoded, and a
// download from a server on this machine.
#include "platform/PictureDownload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/HttpClient.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "support/LocalHttpServer.h"

namespace {

using engine::PictureDownload;
using engine::PictureLimits;

// Reads the whole file as raw bytes, from the current folder when the variable is unset. A file
// that cannot be opened gives an empty string, not an error, so callers have to check the size.
std::string ShippedPng() {
    const char* content = std::getenv("TW_CONTENT_DIR");
    std::ifstream in(std::string(content ? content : ".") + "/UI/coin.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The start of a JPEG whose frame claims width × height.
std::string JpegClaiming(int width, int height) {
    std::string b = "\xFF\xD8\xFF\xE0";
    // The explicit length keeps the zero bytes; built from the bare literal, the string would end
    // at the first of them.
    b += std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
    b += std::string("\xFF\xC0\x00\x11\x08", 5);
    // Height goes before width, each as two bytes with the high one first: 4000 becomes 0x0F,
    // 0xA0.
    b += static_cast<char>(height >> 8);
    b += static_cast<char>(height & 0xFF);
    b += static_cast<char>(width >> 8);
    b += static_cast<char>(width & 0xFF);
    b += std::string(12, '\x01');
    return b;
}

TEST(PictureDownloadTest, OnlyPngAndJpegWithinTheLimitsDecode) {
    const std::string png = ShippedPng();
    // Stops here if the file was not found. It also keeps the size minus one from wrapping round
    // at zero, and makes the 100-byte cut below a real cut.
    ASSERT_GT(png.size(), 100u);
    PictureLimits generous;
    PictureLimits narrow;
    // The shipped picture is 128 pixels wide, so a limit of 100 refuses it on width alone.
    narrow.maxWidth = 100;
    PictureLimits small;
    small.maxBytes = png.size() - 1;
    struct Case {
        const char* what;
        std::string bytes;
        PictureLimits limits;
        bool decodes;
    };
    const Case cases[] = {
        {"the shipped PNG", png, generous, true},
        {"wider than allowed", png, narrow, false},
        {"more bytes than allowed", png, small, false},
        {"cut short", png.substr(0, 100), generous, false},
        {"a GIF", "GIF89a\x10\x00\x10\x00", generous, false},
        {"text", "<html>not found</html>", generous, false},
        {"a JPEG frame past the limit", JpegClaiming(5000, 4000), generous, false},
        {"a JPEG frame within it but no picture", JpegClaiming(64, 64), generous, false},
        {"nothing", "", generous, false},
    };
    for (const Case& c : cases) {
        engine::PixelBuffer pixels;
        std::string error;
        // The error is only inspected on refusal, where it must say something; the row's name
        // tells which case failed.
        EXPECT_EQ(PictureDownload::Decode(c.bytes, c.limits, pixels, &error), c.decodes) << c.what;
        if (c.decodes) {
            EXPECT_EQ(pixels.width, 128) << c.what;
            EXPECT_EQ(pixels.height, 128) << c.what;
        } else {
            EXPECT_FALSE(error.empty()) << c.what;
        }
    }
}

TEST(PictureDownloadTest, ADownloadGivesASpriteOrAReason) {
    const std::string png = ShippedPng();
    testing_support::LocalHttpServer server([&](const testing_support::HttpExchange& e) {
        testing_support::HttpReply reply;
        if (e.target == "/avatar.png") {
            reply.body = png;
            reply.contentType = "image/png";
        } else {
            reply.status = 404;
        }
        return reply;
    });
    std::mutex mutex;
    std::vector<engine::HttpClient::Job> jobs;
    // Jobs are queued here instead of being run at once, so that the fetch loop below can run them
    // on the test's own thread. The lock allows for a hand-over from another thread.
    engine::HttpClient::SetHandOver([&](engine::HttpClient::Job job) {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    });
    struct Result {
        bool done = false;
        std::shared_ptr<engine::Sprite> picture;
        std::string error;
    };
    auto fetch = [&](const std::string& url) {
        Result result;
        PictureDownload::Get(url, {}, [&result](std::shared_ptr<engine::Sprite> p, std::string e) {
            result = {true, std::move(p), std::move(e)};
        });
        // Gives up after 500 rounds of 10 ms, about five seconds, so a lost reply fails the test
        // instead of hanging it.
        for (int i = 0; i < 500 && !result.done; ++i) {
            std::vector<engine::HttpClient::Job> due;
            {
                // The queue is swapped out under the lock and run after it is released. A job that
                // handed over another one while the lock was held would block on this
                // non-recursive mutex.
                std::lock_guard lock(mutex);
                due.swap(jobs);
            }
            for (auto& job : due) job();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return result;
    };
    Result good = fetch(server.Url("/avatar.png"));
    // Checked first, to tell a timeout from a download that finished with an error.
    ASSERT_TRUE(good.done);
    ASSERT_TRUE(good.picture) << good.error;
    EXPECT_EQ(good.picture->GetTexture()->Width(), 128);
    Result missing = fetch(server.Url("/nobody.png"));
    ASSERT_TRUE(missing.done);
    EXPECT_FALSE(missing.picture);
    // A refused request still calls back, with no picture and the HTTP status in the reason.
    EXPECT_NE(missing.error.find("404"), std::string::npos) << missing.error;
    engine::HttpClient::Reset();
    // The installed function refers to this test's local mutex and queue, so it must not stay in
    // place once they are gone.
    engine::HttpClient::SetHandOver({});
}

}  // namespace
