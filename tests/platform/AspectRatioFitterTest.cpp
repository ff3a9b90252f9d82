// A 9:16 backdrop on parents of every shape: covering or fitting, always centred.
#include "platform/AspectRatioFitter.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using engine::AspectRatioFitter;

// Gives a 9:16 child to parents of several shapes and compares its size with values worked out by
// hand. Each case checks the size straight after the fitter is set up, then turns the parent on
// its side and checks the shape again one frame later.
class AspectRatioFitterTest : public testing_support::EngineFixture {};

TEST_F(AspectRatioFitterTest, TheRectangleKeepsItsShapeAndCoversOrFitsTheParent) {
    struct Case {
        engine::Vector2 parent;
        AspectRatioFitter::AspectMode mode;
        engine::Vector2 size;
    };
    // The ratio is 0.5625. To cover 1080 x 2400 the height decides, 2400 * 0.5625 = 1350 wide; to
    // fit inside it the width decides, 1080 / 0.5625 = 1920 tall.
    const Case cases[] = {
        {{1080, 1920}, AspectRatioFitter::AspectMode::EnvelopeParent, {1080, 1920}},
        {{1920, 1920}, AspectRatioFitter::AspectMode::EnvelopeParent, {1920, 3413.3333f}},
        {{1080, 2400}, AspectRatioFitter::AspectMode::EnvelopeParent, {1350, 2400}},
        {{1920, 1920}, AspectRatioFitter::AspectMode::FitInParent, {1080, 1920}},
        {{1080, 2400}, AspectRatioFitter::AspectMode::FitInParent, {1080, 1920}},
    };
    for (const Case& c : cases) {
        engine::GameObject* parent = engine::GameObject::CreateUI("Parent");
        static_cast<engine::RectTransform*>(parent->transform())->SetSizeDelta(c.parent);
        engine::GameObject* child = engine::GameObject::CreateUI("Backdrop", parent->transform());
        auto* fitter = child->AddComponent<AspectRatioFitter>();
        fitter->SetMode(c.mode);
        fitter->SetAspectRatio(1080.f / 1920.f);
        auto* rect = static_cast<engine::RectTransform*>(child->transform());
        // No frame has run yet, so the fitter must have sized the child by the time its setters
        // return.
        EXPECT_NEAR(rect->Size().x, c.size.x, 0.01f) << c.parent.x << " x " << c.parent.y;
        EXPECT_NEAR(rect->Size().y, c.size.y, 0.01f) << c.parent.x << " x " << c.parent.y;
        EXPECT_EQ(rect->LocalPosition().x, 0);
        EXPECT_EQ(rect->LocalPosition().y, 0);
        // A new parent size is followed within the frame.
        static_cast<engine::RectTransform*>(parent->transform())->SetSizeDelta({c.parent.y, c.parent.x});
        RunFrames(1);
        // Swapping width and height changes which side decides in some cases, so the check is on
        // the ratio, which holds for both modes.
        EXPECT_NEAR(rect->Size().x / rect->Size().y, 1080.f / 1920.f, 0.001f);
        engine::Destroy(parent);
        RunFrames(1);
    }
}

}  // namespace
