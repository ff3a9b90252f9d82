#pragma once
// Font: a TrueType face loaded from the content folder (Resources::LoadFont). Texts ask
// it for metrics and pixels at the size they draw at on screen, so they stay crisp at any
// canvas scale; one sized instance of the face is opened per pixel size and kept.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PixelBuffer.h"

namespace engine {

class Font {
public:
    // Null, with the reason logged, when the file is missing or not a font.
    static std::shared_ptr<Font> LoadFile(const std::string& file, int pointSize);
    // The same for a font file's bytes in memory.
    static std::shared_ptr<Font> LoadBytes(std::vector<uint8_t> bytes, std::string name, int pointSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name_; }
    // The size texts use when they name none.
    int PointSize() const { return pointSize_; }

    // Metrics at a pixel size.
    int LineHeight(int pixelSize);
    int Ascent(int pixelSize);
    int MeasureWidth(std::string_view utf8, int pixelSize);
    // Draws utf8 over target with its top-left corner at (x, y), blending over what is there.
    void Draw(PixelBuffer& target, int x, int y, std::string_view utf8, Color32 color, int pixelSize);

    struct Impl;

private:
    Font(std::string name, int pointSize, std::unique_ptr<Impl> impl);
    std::string name_;
    int pointSize_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
