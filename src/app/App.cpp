#include "app/App.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/DevCommands.h"
#include "app/DevPlay.h"
#include "app/Main.h"
#include "app/SceneList.h"
#include "app/ScriptPlayer.h"
#include "online/GBackendManager.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/RunLoop.h"
#include "platform/Time.h"
#include "platform/services/Services.h"

namespace app {

namespace {

// Warnings and errors of the last run, beside the saves, for a player to send us.
constexpr const char* kLogFileName = "tilewright.log";

engine::RunOptions ToRunOptions(const Options& options) {
    engine::RunOptions run;
    run.headless = options.headless;
    run.frames = options.frames;
    run.width = options.windowWidth;
    run.height = options.windowHeight;
    run.screenshot = options.screenshot;
    run.screenshotEvery = options.screenshotEvery;
    run.screenshotDir = options.screenshotDir;
    run.stats = options.stats;
    return run;
}

// Null without --script; a script that does not load is refused before the game starts.
bool LoadScript(const Options& options, std::shared_ptr<const Script>& script) {
    if (options.script.empty()) return true;
    std::string error;
    script = Script::Load(options.script, error);
    if (!script) std::fprintf(stderr, "tilewright: script %s\n", error.c_str());
    return script != nullptr;
}

// The outside services as the command line scripts them.
bool ConfigureServices(const Options& options) {
    std::string error;
    if (!engine::Services::Configure({options.scenarioFile, options.remoteConfigFile, !options.headless}, &error)) {
        engine::Log::Error("tilewright: " + error);
        return false;
    }
    return true;
}

// Without its content the game has nothing to show: it says where it looked and stops.
// (Looking beside the program, the resources have said so already.)
bool FindContent(const Options& options) {
    const std::string& root = engine::Resources::ContentRoot();
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::path(root) / "Game", error)) return true;
    if (!options.contentDir.empty()) engine::Log::Error("tilewright: no game content in " + root);
    return false;
}

// The game opens on the first scene of the list (the splash); --play-level and --autoplay
// open a level on the game screen instead.
bool OpenFirstScreen(const Options& options) {
    if (!options.playLevel.empty() || options.autoplay) return StartDevPlay(options);
    return LoadFirstScene();
}

// Every way out of a run ends here, in one order: the engine's objects first (their
// OnDisable and OnDestroy may still reach services), then the services. Left to static
// destruction, objects would outlive what they point at.
class RunTeardown {
public:
    RunTeardown() = default;
    RunTeardown(const RunTeardown&) = delete;
    RunTeardown& operator=(const RunTeardown&) = delete;
    ~RunTeardown() {
        engine::Engine::Reset();
        Main::Stop();
        engine::Log::OpenFile("");
    }
};

void UseDataFolder(const std::string& dir) {
    engine::Device::SetDataFolder(dir);
    // A folder that cannot be made is reported once here; the run goes on without saves.
    if (engine::Device::EnsureDataFolder()) engine::Log::OpenFile(engine::Device::DataFilePath(kLogFileName));
}

}  // namespace

int Run(const Options& options) {
    std::shared_ptr<const Script> script;
    if (!LoadScript(options, script)) return 2;
    if (!options.contentDir.empty()) engine::Resources::SetContentRoot(options.contentDir);
    if (!FindContent(options)) return 1;
    if (options.fixedStep) engine::Time::SetFixedStep(1.f / 60.f);
    UseDataFolder(options.dataDir);
    if (!ConfigureServices(options)) return 1;
    engine::RunLoop loop(ToRunOptions(options));
    RunTeardown teardown;
    if (!loop.Open()) return 1;

    GBackendManager::SetAddressOverride(options.backend);
    Main::Start();  // the game boots before the first frame

    if (!OpenFirstScreen(options)) return 1;
    RegisterDevCommands();
    engine::Ref<ScriptPlayer> player;
    if (script) player = ScriptPlayer::Create(script, {[&loop](const std::string& path) { return loop.SaveScreenshot(path); }, {}});
    int code = FinishDevPlay(loop.Run());
    if (script) code = std::max(code, player ? player->EndOfRun() : 1);
    return code;
}

}  // namespace app
