/*
 * Starts the game binary with its standard output on a pipe and its error output in a file, then
 * lets a test read lines against a deadline and collect how the process ended. Both reading
 * methods go through ReadUntil, which keeps bytes not yet handed out in pending_, so a later read
 * goes on where the last one stopped. Kill and Wait reap the child and set pid_ to -1, which
 * leaves the destructor only the pipe to close.
 */
#include "e2e/ChildGame.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace e2e_tests {

ChildGame::ChildGame(std::vector<std::string> args, const std::filesystem::path& errors) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        // The kernel kills the game when the thread that forked it ends, so a crashed test leaves
        // no game running. The setting survives execv.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(out[1], STDOUT_FILENO);
        int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, STDERR_FILENO);
        close(out[0]);
        std::vector<char*> argv{const_cast<char*>(TW_GAME_BINARY)};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(TW_GAME_BINARY, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and the buffered output
        // copied from the test process.
        _exit(127);
    }
    // While the parent held this write end open, read would never report the end of the output.
    close(out[1]);
    out_ = out[0];
}

ChildGame::~ChildGame() {
    // The guard matters: kill with -1 would signal every process this user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
}

bool ChildGame::WaitForLine(const std::string& text, int seconds) {
    return ReadUntil(seconds, [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::vector<std::string> ChildGame::ReadLines(int seconds) {
    std::vector<std::string> lines;
    ReadUntil(seconds, [&lines](const std::string& line) {
        lines.push_back(line);
        // Never done, so reading goes on to the end of the output or the deadline.
        return false;
    });
    return lines;
}

bool ChildGame::ReadUntil(int seconds, const std::function<bool(const std::string&)>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
            if (done(pending_.substr(0, end))) {
                // The return skips the loop's own erase, so the matching line is removed here and
                // the lines after it stay for the next call.
                pending_.erase(0, end + 1);
                return true;
            }
        // Worked out anew on each round, so seconds limits the whole call and not each wait for
        // data.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{out_, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[512];
        ssize_t n = read(out_, buffer, sizeof buffer);
        // End of output or a read error. A last line without a line break stays in pending_ and is
        // not passed to done.
        if (n <= 0) return false;
        pending_.append(buffer, static_cast<size_t>(n));
    }
}

bool ChildGame::Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int ChildGame::Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // A run ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace e2e_tests
