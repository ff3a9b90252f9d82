// Building one frame's draw list for a busy puzzle screen: 1,000 sprite renderers (670
// board tiles, 30 pieces of 10 hexagon cells each with its own renderer and mask, and
// the 30 piece pictures cut by those 300 masks) under an interface of 300 elements, 40
// of them texts. Measured as the draw list alone and with the software raster of the
// whole frame at 540 × 960 (as after a resize; a steady frame draws only what changed,
// see game_frame_bench). Reports allocs_per_frame (goal: 0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Font.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/RenderBackend.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/SpriteMask.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "support/AllocCounter.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kTiles = 670, kPieces = 30, kCellsPerPiece = 10;
constexpr int kImages = 260, kTexts = 40;
constexpr float kRadius = 0.25f;
const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Centre of a cell in a grid of flat-topped hexagons. Columns are 1.5 radii apart (0.375), rows √3
// radii (about 0.433), and odd columns sit half a row higher so that the edges meet. Cell(1, 0) is
// about (-2.125, -3.783); the constants -2.5 and -4 only shift the whole grid.
engine::Vector3 Cell(int column, int row) {
    float h = std::sqrt(3.f) * kRadius;
    return {column * 1.5f * kRadius - 2.5f, row * h + (column % 2 ? h / 2 : 0) - 4.f, 0};
}

std::shared_ptr<engine::Texture> Picture() {
    engine::PixelBuffer pixels(256, 256);
    // With 256 pixels a side, x and y run from 0 to 255 and just fit the colour bytes; a larger
    // picture would wrap the gradient.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            pixels.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 128, 255});
    return engine::Texture::Create(std::move(pixels));
}

void BuildWorld() {
    auto* camera = engine::GameObject::Create("Camera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->SetOrthographicSize(4.8f);
    auto hexagon = engine::Sprite::Hexagon(kRadius);
    for (int i = 0; i < kTiles; ++i) {
        auto* tile = engine::GameObject::Create("Tile");
        // Twenty tiles a row: 670 fill 33 rows and leave 10 in the last.
        tile->transform()->SetPosition(Cell(i % 20, i / 20));
        tile->AddComponent<engine::SpriteRenderer>()->SetSprite(hexagon);
    }
    auto picture = engine::Sprite::Create(Picture(), 60.f);
    for (int p = 0; p < kPieces; ++p) {
        auto* piece = engine::GameObject::Create("Piece");
        // Five pieces a row, six rows. Piece 7 is in column 2 of row 1, at (-0.2, -1.8).
        piece->transform()->SetPosition({(p % 5) * 0.9f - 2.f, (p / 5) * 1.2f - 3.f, -2});
        for (int c = 0; c < kCellsPerPiece; ++c) {
            auto* cell = engine::GameObject::Create("Cell", piece->transform());
            // Subtracting Cell(0, 0) takes out the grid's shift, so the offsets start at the
            // piece's own origin. Cell 4 (column 1, row 1) lands at about (0.375, 0.65), and cell
            // 9 is alone in a fourth row.
            cell->transform()->SetLocalPosition(Cell(c % 3, c / 3) - Cell(0, 0));
            cell->AddComponent<engine::SpriteMask>()->SetSprite(hexagon);
            auto* outline = cell->AddComponent<engine::SpriteRenderer>();
            outline->SetSprite(hexagon);
            outline->SetColor(engine::Color(1, 1, 1, 0.2f));
            outline->SetSortingOrder(3);
        }
        auto* art = engine::GameObject::Create("Sprite", piece->transform());
        auto* r = art->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(picture);
        r->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
        // One below the outlines' 3, so the faint hexagons are drawn over the picture.
        r->SetSortingOrder(2);
    }
}

void BuildInterface() {
    auto font = engine::Font::LoadFile(kFontFile, 28);
    auto* root = engine::GameObject::CreateUI("Canvas");
    root->AddComponent<engine::Canvas>()->SetSortingOrder(1);
    for (int i = 0; i < kImages + kTexts; ++i) {
        auto* go = engine::GameObject::CreateUI("Element", root->transform());
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetSize({100, 30});
        // Rows are 15 apart but elements are 30 high, so each row overlaps half of the next. With
        // the half-transparent images this makes the raster blend the same pixels more than once.
        // The last element, 299, is at (436, 905).
        rt->SetPosition({20.f + (i % 5) * 104, 20.f + (i / 5) * 15.f, 0});
        if (i < kImages) {
            go->AddComponent<engine::Image>()->SetColor(engine::Color(0.9f, 0.9f, 0.9f, 0.5f));
            continue;
        }
        auto* text = go->AddComponent<engine::Text>();
        text->SetFont(font);
        // The index goes into the number, so the 40 texts all differ, from 9620 to 11063, and the
        // tag gives each a second colour.
        text->SetText("Score <color=#ffcc00>" + std::to_string(i * 37) + "</color>");
    }
}

void BuildScene(bool withInterface) {
    engine::Engine::Reset();
    engine::Time::SetFixedStep(1.f / 60.f);
    engine::Screen::SetSize(kWidth, kHeight);
    BuildWorld();
    if (withInterface) BuildInterface();
    // The measured steps call the renderer directly and never advance the engine, so the scene
    // stays as this one frame leaves it.
    engine::Engine::Frame(1.f / 60.f);
}

// Runs step untimed five times, then counts allocations over the timed loop only. The step must
// reuse what it draws into, or storage grown while warming is lost and its allocations are
// counted.
template <class Step> void Measure(benchmark::State& state, Step step) {
    for (int i = 0; i < 5; ++i) step();  // warm: storage grows, textures upload
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) step();
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_DrawList(benchmark::State& state) {
    BuildScene(state.range(0) != 0);
    // Lives outside the step so that its storage is kept from one build to the next.
    engine::DrawList list;
    Measure(state, [&] { engine::Renderer::BuildFrame(list, kWidth, kHeight); });
    // Taken from the last list built; the scene does not change between steps, so it stands for
    // all of them.
    state.counters["triangles"] = static_cast<double>(list.TriangleCount());
    state.counters["batches"] = static_cast<double>(list.Batches().size());
    engine::Engine::Reset();
}

void BM_DrawListAndSoftwareRaster(benchmark::State& state) {
    BuildScene(state.range(0) != 0);
    auto backend = engine::RenderBackend::CreateHeadless(kWidth, kHeight);
    engine::DrawList list;
    Measure(state, [&] {
        engine::Renderer::BuildFrame(list, kWidth, kHeight);
        // Has to come before Draw: nothing moves between steps, so without it the backend would
        // find little to redraw and the raster would hardly be measured.
        backend->DamageAll();
        backend->Draw(list);
        backend->Present();
    });
    engine::Engine::Reset();
}

}  // namespace

// Argument: 0 sprites only, 1 with the interface.
BENCHMARK(BM_DrawList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawListAndSoftwareRaster)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
