#include "app/App.h"

#include <cstdio>

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Time.h"

#ifndef TW_VERSION
#define TW_VERSION "0.1.0"
#endif

namespace app {

const char* Version() { return TW_VERSION; }

int Run(const Options& options) {
    if (!options.contentDir.empty()) engine::Resources::SetContentRoot(options.contentDir);
    if (options.fixedStep) engine::Time::SetFixedStep(1.f / 60.f);
    int frames = options.frames > 0 ? options.frames : 600;
    for (int i = 0; i < frames && !engine::Engine::QuitRequested(); ++i) engine::Engine::Frame(1.f / 60.f);
    engine::Engine::SendApplicationPause(true);
    engine::Engine::Reset();
    return 0;
}

}  // namespace app
