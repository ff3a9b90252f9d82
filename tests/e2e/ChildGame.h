#pragma once
// The shipped game binary as a child process of a test, its standard output read line by
// line and its error lines written to a file: for what only a real process shows (a kill
// with SIGKILL, a relaunch on the same data folder).
#include <sys/types.h>

#include <filesystem>
#include <functional>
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
    // Every line from here to the end of the output, or as far as seconds of real time get.
    std::vector<std::string> ReadLines(int seconds);
    // Kills with SIGKILL; true when that is how the process ended.
    bool Kill();
    // The exit code, at most after the run's own end.
    int Wait();

private:
    // Reads line by line until done says so (true) or the time or the output is over.
    bool ReadUntil(int seconds, const std::function<bool(const std::string&)>& done);

    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

}  // namespace e2e_tests
