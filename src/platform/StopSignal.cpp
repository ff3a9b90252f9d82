#include "platform/StopSignal.h"

#include <csignal>
#include <initializer_list>

namespace engine {
namespace {

// A closing terminal can deliver SIGHUP twice (the kernel and the shell), and timeout
// signals the process and its group: the game still ends cleanly on those. The third is
// somebody insisting, and ends the process at once.
constexpr int kSignalsThatForce = 3;

volatile std::sig_atomic_t g_received = 0;
volatile std::sig_atomic_t g_count = 0;

extern "C" void NoteSignal(int signal) {
    g_received = signal;
    g_count = g_count + 1;
    if (g_count < kSignalsThatForce) return;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Catch(int signal) {
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = &NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void StopSignal::Install() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) Catch(signal);
}

int StopSignal::Received() { return g_received; }

void StopSignal::Clear() {
    g_received = 0;
    g_count = 0;
}

}  // namespace engine
