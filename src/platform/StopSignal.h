#pragma once
// The signals that ask a program to end: SIGINT (Ctrl+C), SIGTERM (a system going down,
// a process manager) and SIGHUP (the terminal closed). The handler only notes the signal;
// the run loop sees it before its next frame and ends the normal way, so the game saves
// as on any other exit. A signal that comes twice (a closing terminal, timeout) still ends
// it cleanly; a third ends the process at once. A signal that was ignored when the game
// started (nohup) stays ignored.
namespace engine {

class StopSignal {
public:
    static void Install();
    // The signal that asked to stop, 0 while none did.
    static int Received();
    // Forgets a received signal (tests).
    static void Clear();
};

}  // namespace engine
