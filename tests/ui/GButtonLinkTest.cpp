// Link buttons: the links they build and the session bracket around the hand-over.
#include <gtest/gtest.h>

#include <regex>

#include "framework/GBuildSettings.h"
#include "framework/GSession.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "ui/FlowFixture.h"
#include "ui/GButtonLink.h"

namespace ui_tests {
namespace {

// Replaces the device's URL opener with one that records each link in `opened`, so that a click
// can be checked by the link it hands over. The buttons are made bare and clicked through their
// Base.OnClick event, not through touch input. The last two tests read the GSession counter around
// a click and then step time and frames, because the block that a click takes is given back later,
// on its own.
class GButtonLinkTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        GBuildSettings settings;
        settings.SupportMail = "support@tilewright.test";
        settings.StorePublisherId = "tw.maker";
        settings.StoreAppLink = "https://store.test/apps?id={0}";
        settings.StorePublisherLink = "https://store.test/search?q=pub:{0}";
        // Made current before any test creates a button, so it does not matter whether a button
        // reads its settings when created or when clicked.
        GBuildSettings::SetCurrent(settings);
        // The handler captures this fixture, so it must not outlive it. Returning true reports the
        // link as opened.
        engine::Device::SetOpenURLHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // Removed first: a handler left in place would write into the `opened` list of a destroyed
        // fixture.
        engine::Device::SetOpenURLHandler({});
        FlowFixture::TearDown();
    }
    template <class B>
    B* Make() {
        return engine::GameObject::CreateUI("Link")->AddComponent<B>();
    }
    static void Click(GButton* button) { button->Base.OnClick(); }
    std::vector<std::string> opened;
};

// Escapes spaces only, so the expected text holds as long as the device values contain nothing
// else that Escape changes; "My Phone" becomes "My%20Phone".
std::string SpacesEscaped(std::string s) { return std::regex_replace(s, std::regex(" "), "%20"); }

TEST_F(GButtonLinkTest, ContactUsOpensTheSupportMailWithAnEscapedSubjectAndBody) {
    Click(Make<GButtonContactUs>());
    ASSERT_EQ(opened.size(), 1u);
    // The five %0A leave empty lines for the user's text above the details; %3A%20 is the escaped
    // ": ".
    std::string expected = "mailto:support@tilewright.test?subject=Tilewright%20-%20Feedback&body=%0A%0A%0A%0A%0AApp%20name%3A%20" +
                           SpacesEscaped(engine::Device::ApplicationName()) + "%0AVersion%3A%20" +
                           SpacesEscaped(engine::Device::ApplicationVersion()) + "%0ALanguage%3A%20" +
                           SpacesEscaped(engine::Device::SystemLanguage()) + "%0AModel%3A%20" +
                           SpacesEscaped(engine::Device::DeviceModel());
    EXPECT_EQ(opened[0], expected);
}

TEST_F(GButtonLinkTest, EscapeKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(GButtonContactUs::Escape("a b&c=d?e/f\n~_.-"), "a%20b%26c%3Dd%3Fe%2Ff%0A~_.-");
    // One character of two UTF-8 bytes: each byte is escaped by itself, as two upper-case hex
    // digits.
    EXPECT_EQ(GButtonContactUs::Escape("\xC3\xA9"), "%C3%A9");
}

TEST_F(GButtonLinkTest, StoreButtonsOpenTheirPages) {
    auto* app = Make<GButtonApp>();
    app->AndroidId = "tw.other.game";
    Click(app);
    Click(Make<GButtonDeveloper>());
    auto* redirect = Make<GButtonRedirect>();
    redirect->Redirect.Link = "https://tilewright.test/news";
    Click(redirect);
    // The links stand in click order. {0} takes the button's AndroidId in the first and
    // StorePublisherId from the settings in the second; the third is passed on unchanged.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.test/apps?id=tw.other.game",
                                                "https://store.test/search?q=pub:tw.maker",
                                                "https://tilewright.test/news"}));
}

// The other app may take a while to cover this one: the block holds through the pause and
// until five frames after the return, so the return is no new session.
TEST_F(GButtonLinkTest, TheSessionStaysBlockedUntilFiveFramesAfterTheReturn) {
    auto* button = Make<GButtonRedirect>();
    button->Redirect.Link = "https://tilewright.test";
    GSession* session = GSession::Instance();
    // Later checks compare with these values, so the test does not need the counter to start at
    // zero.
    int before = session->Counter(), sessions = session->Session();
    Click(button);
    EXPECT_EQ(session->Counter(), before + 1);
    engine::Destroy(button->gameObject());  // the button going away must not keep the block
    // Less than the two seconds after which a link that opened nothing loses its block, so the
    // pause comes while the block is held.
    RunSeconds(1.5f);
    engine::Engine::SendApplicationPause(true);
    // Together with the 1.5 seconds above this passes the two-second limit, so the pause must have
    // stopped that release.
    RunSeconds(3);
    EXPECT_EQ(session->Counter(), before + 1);
    engine::Engine::SendApplicationPause(false);
    RunFrames(4);
    EXPECT_EQ(session->Counter(), before + 1);
    // Six frames since the return, one past the limit of five.
    RunFrames(2);
    EXPECT_EQ(session->Counter(), before);
    EXPECT_EQ(session->Session(), sessions);
}

TEST_F(GButtonLinkTest, ALinkThatOpensNothingReleasesItsBlockAfterTwoSeconds) {
    auto* button = Make<GButtonRedirect>();
    button->Redirect.Link = "https://tilewright.test";
    int before = GSession::Instance()->Counter();
    Click(button);
    RunSeconds(1.9f);
    EXPECT_EQ(GSession::Instance()->Counter(), before + 1);
    RunSeconds(0.2f);
    EXPECT_EQ(GSession::Instance()->Counter(), before);
}

}  // namespace
}  // namespace ui_tests
