// The particle bit and the sparkle, under the fixed-step clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Tween.h"
#include "support/EngineFixture.h"
#include "ui/CustomPartical.h"
#include "ui/LightEffect.h"

namespace ui_tests {
namespace {

class DecorativeEffectTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fixed seed makes the random durations, turns and positions the same on each run.
        engine::Random::Seed(3);
    }
    // The cast is unchecked and holds only for objects made with CreateUI, which have a
    // RectTransform.
    static engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }
};

TEST_F(DecorativeEffectTest, ADirectionOfNoLengthStillPointsSomewhere) {
    struct Case {
        engine::Vector2 in, out;
    };
    // A zero or nearly zero vector cannot be normalised, so the result is straight up. Others are
    // scaled to length 1: (3, 4) has length 5 and gives (0.6, 0.8).
    for (Case c : {Case{{0, 0}, {0, 1}}, Case{{1e-9f, 0}, {0, 1}}, Case{{3, 4}, {0.6f, 0.8f}}, Case{{-2, 0}, {-1, 0}}}) {
        engine::Vector2 d = CustomPartical::Direction(c.in);
        EXPECT_FLOAT_EQ(d.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_FLOAT_EQ(d.y, c.out.y) << c.in.x << "," << c.in.y;
    }
}

TEST_F(DecorativeEffectTest, AParticleDriftsTurnsAndShrinksAwayThenHides) {
    engine::GameObject* go = engine::GameObject::CreateUI("Particle");
    engine::GameObject* spark = engine::GameObject::CreateUI("Spark", go->transform());
    auto* particle = go->AddComponent<CustomPartical>();
    // The two waits below are chosen around this range: 0.25 s is shorter than the shortest life,
    // and 0.55 s in total is longer than the longest.
    particle->duration = {0.3f, 0.5f};
    // Two objects share the work: the child drifts and turns, while the particle itself is placed,
    // shrinks and is hidden.
    particle->rect = Rect(spark);
    for (int round = 0; round < 2; ++round) {  // a reused particle starts afresh
        // The first round ends with the particle hidden, so it has to be made active before it can
        // play again.
        go->SetActive(true);
        particle->InitAndPlay({10, 20, 0});
        EXPECT_EQ(go->transform()->Position(), (engine::Vector3{10, 20, 0}));
        // Start values are read after InitAndPlay and before any frame, so the travel and turn
        // below are measured for this round alone.
        engine::Vector2 before = Rect(spark)->AnchoredPosition();
        float turned = Rect(spark)->LocalRotationZ();
        RunSeconds(0.25f);
        EXPECT_TRUE(go->ActiveSelf());
        RunSeconds(0.3f);
        EXPECT_FALSE(go->ActiveSelf());
        EXPECT_NEAR(engine::Vector2::Distance(Rect(spark)->AnchoredPosition(), before), CustomPartical::kTravel, 1e-3f);
        float turn = Rect(spark)->LocalRotationZ() - turned;
        EXPECT_GE(turn, 10.f);
        EXPECT_LE(turn, 59.f);
        // The turn is a whole number of degrees from 10 to 59.
        EXPECT_EQ(turn, std::round(turn));
        EXPECT_NEAR(go->transform()->LocalScale().x, 0.f, 1e-4f);
    }
}

TEST_F(DecorativeEffectTest, ASparkleComesEveryTwoToThreeSecondsAtAFixedPace) {
    engine::GameObject* go = engine::GameObject::CreateUI("Light");
    auto* light = go->AddComponent<LightEffect>();
    light->_rect = Rect(go);
    // The loop time and the starting counter are read after the first frame, once the component
    // has had its chance to choose them.
    RunFrames(1);
    float loop = light->loopTime;
    EXPECT_GE(loop, 2.f);
    EXPECT_LE(loop, 3.f);
    EXPECT_GE(light->timeCounter, 0.f);
    // The counter may start anywhere within the loop, so the first sparkle can come early but not
    // later than one full loop.
    EXPECT_LE(light->timeCounter, loop);

    std::vector<double> sparkles;
    engine::Vector2 at = Rect(go)->AnchoredPosition();
    // At 60 frames a second this is 20 s, and even the longest loop of 3 s fits in six times.
    for (int i = 0; i < 20 * 60; ++i) {
        RunFrames(1);
        // A sparkle shows itself by a jump to a new position, so a change since the last frame
        // marks its time.
        if (Rect(go)->AnchoredPosition() != at) sparkles.push_back(Now());
        at = Rect(go)->AnchoredPosition();
        // Measured from the original position and not from the last one, so the jumps cannot add
        // up and carry the light away.
        EXPECT_LE(engine::Vector2::Distance(at, light->OriginalPos()), light->randomRange);
    }
    ASSERT_GE(sparkles.size(), 6u);
    EXPECT_LE(sparkles[0], loop + 2 * kStep);
    // All gaps are compared with the one loop time read at the start: it is chosen once and not
    // again for each sparkle. Two steps of slack cover the rounding to whole frames.
    for (size_t i = 1; i < sparkles.size(); ++i) EXPECT_NEAR(sparkles[i] - sparkles[i - 1], loop, 2 * kStep);
}

TEST_F(DecorativeEffectTest, ANewSparkleStopsTheLastOne) {
    engine::GameObject* go = engine::GameObject::CreateUI("Light");
    auto* light = go->AddComponent<LightEffect>();
    light->_rect = Rect(go);
    light->loopTime = 0.3f;  // shorter than one sparkle's 1.4 s
    engine::Vector2 at = Rect(go)->AnchoredPosition();
    int sparkles = 0;
    for (int i = 0; i < 5 * 60; ++i) {
        RunFrames(1);
        // With a new sparkle each 0.3 s and 1.4 s for each to run, four or five would overlap if
        // the old ones were left running, and the number of tweens would climb above 2.
        EXPECT_LE(engine::Tweens::ActiveCount(), 2);
        if (Rect(go)->AnchoredPosition() != at) {
            ++sparkles;
            EXPECT_LT(go->transform()->LocalScale().x, light->maxSize / 2);  // grown from 0, not mid-way
        }
        at = Rect(go)->AnchoredPosition();
    }
    // At 60 frames a second the run lasts 5 s, room for about 16 loops of 0.3 s, so 8 is a loose
    // lower limit.
    EXPECT_GE(sparkles, 8);
}

}  // namespace
}  // namespace ui_tests
