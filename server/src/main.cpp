// tilewright-server: the leaderboard backend. See server/README.md.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <thread>

#include "Log.h"
#include "Service.h"

namespace {

std::optional<std::string> FromEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace

int main(int argc, char** argv) {
    tws::ParsedSettings parsed;
    try {
        parsed = tws::ParseSettings({argv + 1, argv + argc}, FromEnvironment);
    } catch (const std::invalid_argument& error) {
        std::cerr << "tilewright-server: " << error.what() << "\n";
        return 2;
    }
    if (parsed.showHelp) {
        std::cout << tws::SettingsHelp();
        return 0;
    }
    tws::SetLogLevel(parsed.settings.logLevel);
    // Signals wait on a thread of their own (every other thread blocks them), which then
    // stops the server in ordinary code rather than inside a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        tws::Service service(parsed.settings);
        const int port = service.Bind();
        if (port < 0) {
            std::cerr << "tilewright-server: cannot listen on " << parsed.settings.host << ":" << parsed.settings.port
                      << "\n";
            return 1;
        }
        std::thread waiter([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            service.Stop();
        });
        tws::Log(tws::LogLevel::Info, "listening on " + parsed.settings.host + ":" + std::to_string(port) +
                                          " with the " + std::string(service.Store().Kind()) + " store");
        const bool served = service.Serve();
        kill(getpid(), SIGTERM);  // releases the waiter when serving ended on its own
        waiter.join();
        return served ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "tilewright-server: " << error.what() << "\n";
        return 1;
    }
}
