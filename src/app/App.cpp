#include "app/App.h"

#include "app/DevPlay.h"
#include "app/Main.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/RunLoop.h"
#include "platform/Time.h"

namespace app {

namespace {
engine::RunOptions ToRunOptions(const Options& options) {
    engine::RunOptions run;
    run.headless = options.headless;
    run.frames = options.frames;
    run.width = options.windowWidth;
    run.height = options.windowHeight;
    run.screenshot = options.screenshot;
    run.screenshotEvery = options.screenshotEvery;
    run.screenshotDir = options.screenshotDir;
    return run;
}
}  // namespace

int Run(const Options& options) {
    if (!options.contentDir.empty()) engine::Resources::SetContentRoot(options.contentDir);
    if (options.fixedStep) engine::Time::SetFixedStep(1.f / 60.f);
    engine::RunLoop loop(ToRunOptions(options));
    if (!loop.Open()) return 1;

    engine::Device::SetDataFolder(options.dataDir);
    Main::Start();  // the game boots before the first frame

    if (!StartDevPlay(options)) return 1;
    int code = loop.Run();
    if (code == 0) code = DevPlayExitCode();
    engine::Engine::Reset();
    Main::Stop();  // services go before the engine's static state does
    return code;
}

}  // namespace app
