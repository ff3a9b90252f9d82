#include <gtest/gtest.h>

#include <cmath>

#include "platform/Ease.h"

using namespace engine;

namespace {

struct Family {
    const char* name;
    Ease in, out, inOut;
    float inAtHalf;  // the in curve at t = 0.5
};

const Family kFamilies[] = {
    {"sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, 1 - std::sqrt(0.5f)},
    {"quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, 0.25f},
    {"cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, 0.125f},
    {"quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, 0.0625f},
    {"quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, 0.03125f},
    {"expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, 0.03125f},
    {"circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, 1 - std::sqrt(0.75f)},
    {"back", Ease::InBack, Ease::OutBack, Ease::InOutBack, 2.70158f * 0.125f - 1.70158f * 0.25f},
    {"elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, -0.015625f},
    {"bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, 1 - 0.765625f},
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (int i = 0; i <= static_cast<int>(Ease::OutFlash); ++i) {
        Ease ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseValue(ease, 0), 0.f) << "ease " << i;
        EXPECT_EQ(EaseValue(ease, 1), 1.f) << "ease " << i;
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.f) << "ease " << i;
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.f) << "ease " << i;
    }
}

TEST(EaseTest, FamiliesHaveTheirShapeAndOutMirrorsIn) {
    for (const Family& f : kFamilies) {
        EXPECT_NEAR(EaseValue(f.in, 0.5f), f.inAtHalf, 1e-4f) << f.name;
        EXPECT_NEAR(EaseValue(f.inOut, 0.5f), 0.5f, 1e-4f) << f.name;
        for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) {
            EXPECT_NEAR(EaseValue(f.out, t), 1 - EaseValue(f.in, 1 - t), 1e-4f) << f.name << " t=" << t;
            EXPECT_NEAR(EaseValue(f.inOut, t), 1 - EaseValue(f.inOut, 1 - t), 1e-4f) << f.name << " t=" << t;
        }
    }
}

TEST(EaseTest, BackAndElasticOvershootAndTakeTheirStrength) {
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f, 3), EaseValue(Ease::OutBack, 0.7f));
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.f);
    EXPECT_NEAR(EaseValue(Ease::Linear, 0.37f), 0.37f, 1e-6f);
}

TEST(EaseTest, FlashGoesBackAndForthAnOddNumberOfTimes) {
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.5f), 0.5f, 1e-6f);  // one flash: a straight run
    EXPECT_NEAR(EaseValue(Ease::Flash, 1.f / 3, 3), 1.f, 1e-5f);
    EXPECT_NEAR(EaseValue(Ease::Flash, 2.f / 3, 3), 0.f, 1e-5f);
    EXPECT_NEAR(EaseValue(Ease::Flash, 2.f / 3, 2), 0.f, 1e-5f) << "two rounds up to three";
    EXPECT_LT(EaseValue(Ease::InFlash, 0.5f), EaseValue(Ease::Flash, 0.5f));
    EXPECT_GT(EaseValue(Ease::OutFlash, 0.5f), EaseValue(Ease::Flash, 0.5f));
}

}  // namespace
