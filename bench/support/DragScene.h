#pragma once
// The busiest steady frame a player makes: the largest shipped level (most pieces, then
// most cells) on the puzzle scene, with its biggest piece held by a finger that moves the
// piece between its own home and the board point two columns over, every frame, so the
// drop preview is tested on the whole shape. Shared by the benchmarks of the puzzle and
// of the whole frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/BoxWidgetHandler.h"
#include "puzzle/Coordinate.h"
#include "puzzle/PackageDefinition.h"
#include "puzzle/PuzzleCtrl.h"
#include "puzzle/PuzzleDevScene.h"

namespace bench {

inline constexpr float kStep = 1.f / 60.f;

struct Largest {
    std::string label;  // "PACK/LEVEL"
    std::shared_ptr<puzzle::PackageDefinition> pack;
    std::shared_ptr<const puzzle::LevelDefinition> level;
};

inline const Largest& LargestLevel() {
    static Largest best = [] {
        Largest found;
        size_t pieces = 0, cells = 0;
        auto catalogue = engine::Resources::LoadJson("Game/Catalogue");
        if (!catalogue) return found;
        for (engine::Json entry : catalogue->Root().Find("Packages").Items()) {
            std::string name(entry.Find("m_PackageDefinition").AsString());
            auto pack = puzzle::PackageDefinition::Load(name);
            if (!pack) continue;
            for (auto& level : pack->Levels) {
                if (!level) continue;
                size_t c = 0;
                for (auto& piece : level->Levels) c += piece.Array.size();
                if (level->Levels.size() > pieces || (level->Levels.size() == pieces && c > cells)) {
                    pieces = level->Levels.size(), cells = c;
                    found = {name + "/" + level->name(), pack, level};
                }
            }
        }
        return found;
    }();
    return best;
}

// A fresh engine with the largest level on the puzzle scene, one frame run; null (and the
// benchmark skipped) when no level is found.
inline puzzle::PuzzleCtrl* BuildLargest(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Input::Reset();
    engine::Time::SetFixedStep(kStep);
    const Largest& largest = LargestLevel();
    puzzle::PuzzleCtrl* ctrl = largest.level ? puzzle::BuildPuzzleDevScene(largest.label) : nullptr;
    if (!ctrl) {
        state.SkipWithError("no shipped level found");
        return nullptr;
    }
    state.SetLabel(largest.label);
    engine::Engine::Frame(kStep);
    return ctrl;
}

// Holds one finger down and moves it between two places every frame.
class Finger : public engine::InputSource {
public:
    engine::Vector2 a, b;
    void Feed() override {
        if (!down_) {
            engine::Input::PushEvent(engine::InputEvent::TouchDown(1, a));
            down_ = true;
            return;
        }
        engine::Input::PushEvent(engine::InputEvent::TouchMove(1, (++step_ % 2) ? b : a));
    }

private:
    bool down_ = false;
    int step_ = 0;
};

// Picks the biggest piece up and starts the finger's back and forth over the board; false
// (and the benchmark skipped) when the piece or its preview does not respond.
inline bool HoldBiggestPiece(benchmark::State& state, puzzle::PuzzleCtrl& ctrl, Finger& finger) {
    size_t k = 0;
    for (size_t i = 0; i < ctrl.boxRootWidgets.size(); ++i)
        if (ctrl.boxRootWidgets[i]->BoxWidgets.size() > ctrl.boxRootWidgets[k]->BoxWidgets.size()) k = i;
    puzzle::BoxRootWidgetHandler* piece = ctrl.boxRootWidgets[k];
    auto anchor = [piece] { return piece->BoxWidgets.front()->transform()->Position(); };
    auto toScreen = [&ctrl](engine::Vector3 world) {
        engine::Vector3 s = ctrl.viewCamera->WorldToScreenPoint(world);
        return engine::Vector2{s.x, s.y};
    };
    finger.a = finger.b = toScreen(anchor());
    engine::Input::AddSource(&finger);
    engine::Engine::Frame(kStep);
    engine::Engine::Frame(kStep);
    if (ctrl.currentRoot != piece) {
        state.SkipWithError("the press did not pick the piece up");
        return false;
    }
    engine::Vector3 grip = anchor() - ctrl.viewCamera->ScreenToWorldPoint({finger.a.x, finger.a.y, 0});
    const puzzle::BlockCoordinate& board = *puzzle::BlocksCoordinate::coordinate()->coordinate();
    engine::Vector2Int home = board.IndexToPuzzle(ctrl.currentlevel->Levels[k].Array.front());
    auto over = [&](engine::Vector2Int p) { return toScreen(ctrl.transform()->TransformPoint(board.PuzzleToWorld(p)) - grip); };
    finger.a = over(home);
    finger.b = over({home.x + 2, home.y});
    for (int i = 0; i < 10; ++i) engine::Engine::Frame(kStep);
    if (!ctrl.lastFixedShadowPoint) {
        state.SkipWithError("the preview never showed");
        return false;
    }
    return true;
}

}  // namespace bench
