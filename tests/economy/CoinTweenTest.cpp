/*
 * Sends a coin along CoinTween paths while the fixture steps the frames, and checks when it
 * starts, what it announces on the way and how a flight ends. A path is a list of rects, and the
 * dash-separated words after a rect's first name part are the tags announced there. TweenCoin
 * takes the coin, a delay and a completion callback. The tests cover a full flight, a second
 * flight that replaces a running one, and a host switched off halfway.
 */
#include "economy/CoinTween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using CoinTweenTest = testing_support::EngineFixture;

engine::RectTransform* Point(const char* name, engine::Vector2 at) {
    auto* rect = static_cast<engine::RectTransform*>(engine::GameObject::CreateUI(name)->transform());
    rect->SetPosition(at);
    return rect;
}

TEST_F(CoinTweenTest, TheCoinFollowsThePathAfterItsDelayAndEachTagIsAnnouncedAtItsWaypoint) {
    auto* tween = engine::GameObject::Create("Piggy")->AddComponent<CoinTween>();
    engine::RectTransform* start = Point("Start", {0, 0});
    // Two tags on one waypoint are announced separately and in the order of the name: Shake, then
    // Sound.
    engine::RectTransform* middle = Point("Middle-Shake-Sound", {4, 3});
    engine::RectTransform* end = Point("End-Drop", {8, 0});
    tween->m_Path = {start, middle, end};
    tween->m_Duration = 1;
    engine::RectTransform* coin = Point("Coin", {-5, -5});
    // The coin starts hidden so that its activation marks the end of the delay, which the loop
    // below waits for.
    coin->gameObject()->SetActive(false);

    struct Heard {
        std::string tag;
        engine::RectTransform* at;
        engine::Vector3 coin;
    };
    std::vector<Heard> heard;
    // The coin's position is copied at the moment of the call, since by the time of the checks the
    // coin has moved on to the end.
    tween->OnEvent.Add([&](const std::string& tag, engine::RectTransform* at) { heard.push_back({tag, at, coin->Position()}); });
    int completed = 0;
    tween->TweenCoin(coin, 0.5f, [&] { ++completed; });

    while (!coin->gameObject()->ActiveSelf() && Now() < 1) RunFrames(1);
    EXPECT_GE(Now(), 0.5);  // it waited out the delay
    EXPECT_LT(Now(), 0.55);
    EXPECT_LT(engine::Vector3::Distance(coin->Position(), {0, 0}), 0.5f);  // one step along the path
    RunSeconds(1.1f);

    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].tag, "Shake");
    EXPECT_EQ(heard[1].tag, "Sound");
    EXPECT_EQ(heard[2].tag, "Drop");
    EXPECT_EQ(heard[0].at, middle);
    EXPECT_EQ(heard[2].at, end);
    EXPECT_LT(engine::Vector3::Distance(heard[0].coin, middle->Position()), 0.5f);
    EXPECT_FALSE(coin->gameObject()->ActiveSelf());
    EXPECT_EQ(coin->Position(), end->Position());
    EXPECT_EQ(completed, 1);
}

TEST_F(CoinTweenTest, ACoinSentOnANewFlightEndsItsLastOneAsDoneAndKeepsFlying) {
    auto* tween = engine::GameObject::Create("Piggy")->AddComponent<CoinTween>();
    tween->m_Path = {Point("Start", {0, 0}), Point("End", {8, 0})};
    tween->m_Duration = 1;
    engine::RectTransform* coin = Point("Coin", {0, 0});
    // Holds the number of each finished flight in order, so an early, missing or doubled callback
    // shows up.
    std::vector<int> completed;
    tween->TweenCoin(coin, 0, [&] { completed.push_back(1); });
    tween->TweenCoin(coin, 0.3f, [&] { completed.push_back(2); });
    RunSeconds(0.5f);
    EXPECT_EQ(completed, std::vector<int>{1});
    EXPECT_TRUE(coin->gameObject()->ActiveSelf());  // on the second flight
    // At 0.5 s the second flight has used only 0.2 s of its 1 s, as it waited 0.3 s first.
    EXPECT_LT(coin->Position().x, 5);  // the first flight would be past 6 by now
    RunSeconds(1);
    EXPECT_EQ(completed, (std::vector<int>{1, 2}));
    EXPECT_FALSE(coin->gameObject()->ActiveSelf());
}

TEST_F(CoinTweenTest, AHostHiddenMidFlightEndsTheFlightsSequenceAndTheCoinStillLandsSafely) {
    auto* tween = engine::GameObject::Create("Piggy")->AddComponent<CoinTween>();
    engine::RectTransform* end = Point("End", {8, 0});
    tween->m_Path = {Point("Start", {0, 0}), end};
    tween->m_Duration = 1;
    engine::RectTransform* coin = Point("Coin", {0, 0});
    int completed = 0;
    tween->TweenCoin(coin, 0, [&] { ++completed; });
    RunSeconds(0.5f);
    // Switching off the host, not the coin, is what separates the two outcomes: the completion
    // callback is lost, yet the coin still ends at the last waypoint.
    tween->gameObject()->SetActive(false);  // the popup closes while its coins fly
    RunSeconds(1);
    EXPECT_EQ(completed, 0);  // its sequence went with the host
    EXPECT_EQ(coin->Position(), end->Position());
}

}  // namespace
