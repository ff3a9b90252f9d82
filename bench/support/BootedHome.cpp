/*
 * Brings the game up headless on a settled home screen and takes it down again. The caller owns
 * what lasts between the two: a folder object, made before opening and destroyed after closing,
 * and the optional run loop, which opening fills and closing empties last, once the engine and
 * game have stopped.
 */
#include "support/BootedHome.h"

#include "app/Main.h"
#include "app/SceneList.h"
#include "framework/GameDefine.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "puzzle/PackageDefinition.h"
#include "screens/Home.h"
#include "support/SteadyScenes.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"

namespace bench {

BenchDataFolder::BenchDataFolder(const std::string& name) : path_(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(path_);
    engine::Device::SetDataFolder(path_.string());
}

BenchDataFolder::~BenchDataFolder() {
    engine::Device::SetDataFolder("");
    std::filesystem::remove_all(path_);
}

Home* OpenBootedHome(std::optional<engine::RunLoop>& loop, std::string& error) {
    engine::RunOptions options;
    options.headless = true;
    options.width = 540;
    options.height = 960;
    loop.emplace(options);
    if (!loop->Open()) {
        error = "cannot open the render target";
        return nullptr;
    }
    Main::Start();
    // Progress is set before the first scene loads, so the home is built with the pack already
    // finished.
    auto first = puzzle::PackageDefinition::Load("Pack01");
    first->SetClearCount(first->GetTotalLevelCount());
    first->ReceiveReward();
    app::LoadFirstScene();
    for (int i = 0; i < 60 * 20; ++i) {
        engine::Engine::Frame(kStep);
        auto* home = dynamic_cast<Home*>(GFlow::Instance()->GetScene(GameDefine::SCENE_NAME_HOME));
        if (home && home->IsActive() && !GInputBlocker::IsBlocking() && !GFlow::Instance()->IsTransitioning()) return home;
    }
    error = "the home never opened";
    // The game is still running and loop still filled here, so CloseBootedHome is needed after
    // this failure too.
    return nullptr;
}

void CloseBootedHome(std::optional<engine::RunLoop>& loop) {
    engine::Engine::Reset();
    Main::Stop();
    loop.reset();
}

}  // namespace bench
