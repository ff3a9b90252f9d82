// Seeds: Fonts/*.ttf
// Options: -max_len=800000
// A font file: opened from memory, measured and drawn at a small and a large size.
#include "FuzzTarget.h"
#include "platform/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    auto font = engine::Font::LoadBytes(std::vector<uint8_t>(data, data + size), "Fuzz", 24);
    if (!font) return 0;
    engine::PixelBuffer target(96, 48);
    for (int pixelSize : {9, 40}) {
        font->LineHeight(pixelSize);
        font->Ascent(pixelSize);
        font->MeasureWidth("Tilewright 1234 \xc3\xa4\xe2\x82\xac", pixelSize);
        font->Draw(target, -3, 5, "Wg \xc3\xa4!", {20, 30, 40, 255}, pixelSize);
    }
    return 0;
}
