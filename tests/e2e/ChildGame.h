#pragma once
// The shipped game binary as a child process of a test, its standard output read line by
// line and its error lines written to a file: for what only a real process shows (a kill
// with SIGKILL, a relaunch on the same data folder).
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace e2e_tests {

class ChildGame {
public:
    ChildGame(std::vector<std::string> args, const std::filesystem::path& errors);
    ~ChildGame();
    ChildGame(const ChildGame&) = delete;
    ChildGame& operator=(const ChildGame&) = delete;

    // Reads until a line holds text; false after seconds of real time or at the end.
    bool WaitForLine(const std::string& text, int seconds);
    // Kills with SIGKILL; true when that is how the process ended.
    bool Kill();
    // The exit code, at most after the run's own end.
    int Wait();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

}  // namespace e2e_tests
