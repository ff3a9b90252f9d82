// The bot plays every shipped level through the real input path, so the content and the
// puzzle are checked together: a level that cannot be cleared by dropping each piece on
// its home fails here. One test per pack of the catalogue, so they run side by side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "puzzle/GameMode.h"
#include "puzzle/Coordinate.h"
#include "puzzle/PackageDefinition.h"
#include "puzzle/PuzzleBot.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/PuzzleDevScene.h"
#include "support/EngineFixture.h"

using namespace puzzle;

namespace {

constexpr int kMaxFrames = 60 * 120;  // two minutes of play for a level at most

std::vector<std::string> ShippedPacks() {
    std::vector<std::string> packs;
    if (auto catalogue = engine::Resources::LoadJson("Game/Catalogue"))
        for (engine::Json entry : catalogue->Root().Find("Packages").Items()) packs.emplace_back(entry.Find("m_PackageDefinition").AsString());
    return packs;
}

class BotTest : public testing_support::EngineFixture, public testing::WithParamInterface<std::string> {
protected:
    void TearDown() override {
        EngineFixture::TearDown();
        GameMode::gameMode = GameType::TRIANGLE;
        BlocksCoordinate::coordinate() = std::make_unique<BlockTriangleCoordinate>();
    }
    // "" when the bot cleared the level, else what went wrong.
    std::string Play(const std::string& label) {
        engine::Engine::Reset();
        PuzzleCtrl* ctrl = BuildPuzzleDevScene(label);
        if (!ctrl) return "the level did not load";
        auto* bot = engine::GameObject::Create("Bot")->AddComponent<PuzzleBot>();
        bot->ctrl = ctrl;
        bool done = false;
        bot->onDone = [&done](PuzzleBot::State, int) { done = true; };
        for (int frame = 0; frame < kMaxFrames && !done; ++frame) RunFrames(1);
        if (!done) return "the bot did not finish";
        if (bot->Result() != PuzzleBot::State::Cleared) return "not cleared after " + std::to_string(ctrl->moveCount) + " moves";
        if (bot->Moves() != ctrl->moveCount) return "the clear reported " + std::to_string(bot->Moves()) + " moves";
        return "";
    }
};

TEST_P(BotTest, ClearsEveryLevelOfThePackThroughTheInputPath) {
    const std::string& name = GetParam();
    auto pack = PackageDefinition::Load(name);
    ASSERT_TRUE(pack) << name;
    ASSERT_FALSE(pack->Levels.empty()) << name;
    for (size_t i = 0; i < pack->Levels.size(); ++i) {
        ASSERT_TRUE(pack->Levels[i]) << name << " level " << i;
        std::string label = name + "/" + pack->Levels[i]->name();
        EXPECT_EQ(Play(label), "") << label;
    }
}

// Read when the tests are listed: a catalogue that cannot be read lists none, which fails
// as a suite without instances.
INSTANTIATE_TEST_SUITE_P(Shipped, BotTest, testing::ValuesIn(ShippedPacks()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
