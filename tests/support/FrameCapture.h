#pragma once
// The frame as the game would present it: the draw list built for a screen of the given
// size, drawn by a headless backend and read back as pixels.
#include <gtest/gtest.h>

#include "platform/DrawList.h"
#include "platform/PixelBuffer.h"
#include "platform/RenderBackend.h"
#include "platform/Renderer.h"

namespace testing_support {

inline engine::PixelBuffer CaptureFrame(engine::RenderBackend& backend, int width, int height) {
    engine::DrawList list;
    engine::Renderer::BuildFrame(list, width, height);
    backend.Draw(list);
    engine::PixelBuffer pixels;
    EXPECT_TRUE(backend.ReadPixels(pixels));
    return pixels;
}

}  // namespace testing_support
