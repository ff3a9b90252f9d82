#include "platform/StopSignal.h"

#include <csignal>
#include <initializer_list>

namespace engine {
namespace {

volatile std::sig_atomic_t g_received = 0;

extern "C" void NoteSignal(int signal) { g_received = signal; }

void Catch(int signal) {
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = &NoteSignal;
    sigemptyset(&action.sa_mask);
    // One chance to end cleanly: should that hang, the next signal ends the process.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void StopSignal::Install() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) Catch(signal);
}

int StopSignal::Received() { return g_received; }

void StopSignal::Clear() { g_received = 0; }

}  // namespace engine
