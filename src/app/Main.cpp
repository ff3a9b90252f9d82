#include "app/Main.h"

#include <memory>

#include "platform/Log.h"

namespace {
std::unique_ptr<Main>& Running() {
    static std::unique_ptr<Main> main;
    return main;
}
}  // namespace

void Main::Start() {
    if (Running()) {
        engine::Log::Error("Main - Start\n\tstatus:already_started");
        return;
    }
    Running() = std::make_unique<Main>();
    Running()->StartService();
}

Main* Main::Current() { return Running().get(); }

void Main::Stop() { Running().reset(); }

// The framework's service table in its fixed order; each subsystem's services take
// their place here as they come.
std::vector<GMain::ServiceConstructor> Main::ServiceConstructors() {
    return {
        [this] { InitializeCheat(); },
        [this] { InitializeSaveGame(); },
        [this] { InitializeSession(); },
        [this] { InitializeTracking(); },
    };
}
