/*
 * Writes a small level pack into a temporary content folder and plays it with a scripted finger.
 * SetUpTestSuite saves the engine's content root and points it at the folder; TearDownTestSuite
 * undoes both. Load builds the scene and keeps the controller in ctrl, which the piece, board and
 * finger helpers read, so it must come before them. Press records the finger's position and its
 * grip on the piece, DragAnchorTo continues from that record, and Release lifts the finger where
 * the drag left it.
 */
#include "puzzle/PuzzleFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/PixelBuffer.h"
#include "platform/Resources.h"
#include "platform/Screenshot.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/BoxWidgetHandler.h"
#include "puzzle/Coordinate.h"
#include "puzzle/GameMode.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/PuzzleDevScene.h"
#include "support/ScratchFolder.h"

namespace testing_support {

namespace fs = std::filesystem;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

namespace {

// The longest way the finger travels in one frame when DragAnchorTo chooses the number of steps
// itself.
constexpr float kStepPixels = 10;

// Holds the content root found at the start of the suite, until TearDownTestSuite puts it back.
std::string& SavedRoot() {
    static std::string root;
    return root;
}

// The suite's own content folder, made in SetUpTestSuite.
std::unique_ptr<testing_support::ScratchFolder>& Scratch() {
    static std::unique_ptr<testing_support::ScratchFolder> scratch;
    return scratch;
}

// Valid only between SetUpTestSuite and TearDownTestSuite, since Scratch() holds null outside
// them.
const fs::path& ContentDir() { return Scratch()->Path(); }

void WriteFile(const fs::path& file, const std::string& text) {
    // An output stream creates the file but not its folders. An existing file is overwritten, so a
    // test can replace a level or picture description.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

void PuzzleFixture::WriteLevel(const std::string& level, const std::string& json) {
    WriteFile(ContentDir() / "Game/Levels" / kPack / (level + ".json"), json);
}

// The size in scene units is pixels divided by pixelsPerUnit: 60 × 40 pixels at the default 10
// give 6 × 4 units.
void PuzzleFixture::WritePicture(const std::string& level, int width, int height, float pixelsPerUnit) {
    engine::PixelBuffer pixels(width, height);
    std::fill(pixels.rgba.begin(), pixels.rgba.end(), uint8_t{255});
    fs::path file = ContentDir() / "Game/Images" / kPack / (level + ".png");
    fs::create_directories(file.parent_path());
    // A failed assertion leaves this function only, so the description file is then not written
    // and the caller goes on.
    ASSERT_TRUE(engine::Screenshot::SavePng(pixels, file.string()));
    // Changes the path in place, so Row.png gets Row.json beside it in the image folder, apart
    // from the level file of the same name.
    WriteFile(file.replace_extension(".json"), "{\"pixelsPerUnit\":" + std::to_string(pixelsPerUnit) + "}");
}

void PuzzleFixture::SetUpTestSuite() {
    // Must be read before SetContentRoot below replaces it.
    SavedRoot() = engine::Resources::ContentRoot();
    Scratch() = std::make_unique<testing_support::ScratchFolder>("tw_puzzle_fixture");
    WriteFile(ContentDir() / "Game/Packages" / (std::string(kPack) + ".json"),
              R"({"Id":"fixture","Levels":["Row","Hint","Hinder","Wide","Single","Forty"]})");
    WriteLevel("Row", R"({"Key":"row","RandomSeed":1,"Width":4,"Height":2,"Blockcount":4,
        "Levels":[{"Array":[0]},{"Array":[1]},{"Array":[2]},{"Array":[3]}],"Index":[0,1,2,3]})");
    WriteLevel("Hint", R"({"Key":"hint","RandomSeed":2,"Width":4,"Height":2,"Blockcount":4,
        "Levels":[{"Array":[0,4]},{"Array":[1]},{"Array":[2]},{"Array":[3]}],"Index":[0,1,2,3]})");
    WriteLevel("Hinder", R"({"Key":"hinder","RandomSeed":3,"Width":4,"Height":3,"Blockcount":2,
        "Levels":[{"Array":[0,1]},{"Array":[2]},{"Array":[3]}],"Index":[2,1,0],"Hinder":[8,11]})");
    WriteLevel("Wide", R"({"Key":"wide","RandomSeed":4,"Width":4,"Height":2,"Blockcount":4,
        "Levels":[{"Array":[0]},{"Array":[1]},{"Array":[2]},{"Array":[3]}],"Index":[0,1,2,3]})");
    WriteLevel("Single", R"({"Key":"single","RandomSeed":5,"Width":4,"Height":2,"Blockcount":1,
        "Levels":[{"Array":[5]}],"Index":[0]})");
    std::string pieces, order;
    // Piece i is the single cell i, and 40 pieces fill the 8 × 5 board. The comma goes in front of
    // every entry but the first, which keeps the lists valid JSON.
    for (int i = 0; i < 40; ++i) {
        pieces += (i ? "," : "") + std::string(R"({"Array":[)") + std::to_string(i) + "]}";
        order += (i ? "," : "") + std::to_string(i);
    }
    WriteLevel("Forty", R"({"Key":"forty","RandomSeed":6,"Width":8,"Height":5,"Blockcount":40,"Levels":[)" + pieces +
                            R"(],"Index":[)" + order + "]}");
    // Wide is left out because its picture depends on measurements made in the test that loads it.
    for (const char* level : {"Row", "Hint", "Hinder", "Single", "Forty"}) WritePicture(level, 60, 40);
    // The target is made absolute because a relative link would be resolved from the folder that
    // holds the link, not from the working directory.
    fs::create_directory_symlink(fs::absolute(SavedRoot()) / "Audio", ContentDir() / "Audio");  // the scene's sounds
    engine::Resources::SetContentRoot(ContentDir().string());
}

void PuzzleFixture::TearDownTestSuite() {
    // The root is restored before the folder is removed, so the engine is not left pointing at a
    // deleted folder.
    engine::Resources::SetContentRoot(SavedRoot());
    Scratch().reset();
}

void PuzzleFixture::TearDown() {
    EngineFixture::TearDown();
    // The mode and the grid are static and survive the engine's teardown, so they are put back to
    // the triangle grid here.
    puzzle::GameMode::gameMode = puzzle::GameType::TRIANGLE;
    puzzle::BlocksCoordinate::coordinate() = std::make_unique<puzzle::BlockTriangleCoordinate>();
}

puzzle::PuzzleCtrl* PuzzleFixture::Load(const std::string& level) {
    ctrl = puzzle::BuildPuzzleDevScene(std::string(kPack) + "/" + level);
    RunFrames(1);
    return ctrl;
}

puzzle::BlockCoordinate& PuzzleFixture::Board() { return *puzzle::BlocksCoordinate::coordinate()->coordinate(); }

// A piece is located by its first cell, which is its anchor.
Vector3 PuzzleFixture::AnchorWorld(int piece) const {
    return ctrl->boxRootWidgets[static_cast<size_t>(piece)]->BoxWidgets.front()->transform()->Position();
}

Vector3 PuzzleFixture::BoardWorld(Vector2Int point) const { return ctrl->transform()->TransformPoint(Board().PuzzleToWorld(point)); }

Vector2 PuzzleFixture::ToScreen(Vector3 world) const {
    Vector3 s = ctrl->viewCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

puzzle::BoxRootWidgetHandler* PuzzleFixture::Piece(int k) const { return ctrl->boxRootWidgets[static_cast<size_t>(k)]; }
puzzle::BoxRootWidgetHandler* PuzzleFixture::Preview(int k) const { return ctrl->boxShadowRootWidgets[static_cast<size_t>(k)]; }

int PuzzleFixture::OnCell(Vector2Int p) const {
    for (const auto& r : ctrl->boardInfos)
        if (r.point == p) return r.index;
    return -2;
}

bool PuzzleFixture::AtSlot(int k) const {
    Vector3 at = Piece(k)->transform()->LocalPosition();
    Vector3 slot = ctrl->boxInitRootWidgets[static_cast<size_t>(k)]->transform()->LocalPosition();
    // Local positions can be compared only under the same parent, so a piece that hangs elsewhere
    // does not count as being in its slot. Depth is left out of the comparison.
    return Piece(k)->transform()->Parent() == ctrl->transform() && std::abs(at.x - slot.x) < 1e-4f && std::abs(at.y - slot.y) < 1e-4f;
}

bool PuzzleFixture::AtBoardPoint(int k, Vector2Int p) const {
    Vector3 at = Piece(k)->transform()->LocalPosition(), home = Board().PuzzleToWorld(p);
    return Piece(k)->transform()->Parent() == ctrl->transform() && std::abs(at.x - home.x) < 1e-4f && std::abs(at.y - home.y) < 1e-4f;
}

// Call once after Load: the handlers belong to the present controller, and a second call would
// record every report twice.
void PuzzleFixture::Listen() {
    ctrl->onPuzzleClear.Add([this](int moves) { clears.push_back(moves); });
    ctrl->onMouseCount.Add([this](int moves) { counts.push_back(moves); });
}

// Aims at the anchor cell where it lies before the pick-up. The grip is measured two frames later,
// once the piece is held, because the pick-up may shift it against the finger.
void PuzzleFixture::Press(int piece) {
    finger_ = ToScreen(AnchorWorld(piece));
    input.Press(finger_);
    RunFrames(2);
    grip_ = AnchorWorld(piece) - ctrl->viewCamera->ScreenToWorldPoint({finger_.x, finger_.y, 0});
}

void PuzzleFixture::DragAnchorTo(Vector2Int point, int steps) {
    // The anchor lies at finger plus grip, so the finger has to aim at the point minus the grip.
    Vector2 to = ToScreen(BoardWorld(point) - grip_);
    // A way of 95 pixels gives 10 steps of 9.5 pixels; one of 12 pixels would give 2 and is raised
    // to 3.
    if (steps <= 0) steps = std::max(3, static_cast<int>(std::ceil(Vector2::Distance(finger_, to) / kStepPixels)));
    Vector2 from = finger_;
    // Starts at 1 because step 0 is where the finger already is. The last step has the fraction 1
    // and ends on the target.
    for (int i = 1; i <= steps; ++i) {
        finger_ = Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
        input.Move(finger_);
        RunFrames(1);
    }
}

void PuzzleFixture::Release() {
    input.Release(finger_);
    RunFrames(1);
}

void PuzzleFixture::Place(int piece, Vector2Int point) {
    Press(piece);
    DragAnchorTo(point);
    Release();
    RunSeconds(0.3f);
}

void PuzzleFixture::Tap(int piece) {
    Press(piece);
    Release();
}

}  // namespace testing_support
