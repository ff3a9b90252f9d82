/*
 * Swaps a file's contents by filling a sibling file and renaming it over the target. Replace sets
 * the order: the bytes are synced before the rename exposes them, and the folder after it. The
 * lower steps report failure as false plus errno, so Replace builds its log text before
 * std::remove can change errno.
 */
#include "platform/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"

namespace engine {
namespace {

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // write may accept only part of the data: if it takes 4 of 10 bytes, the loop goes on with
        // the remaining 6.
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::string DurableFile::ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

bool DurableFile::WriteSynced(const std::string& path, std::string_view data) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    int saved = errno;
    // close stands first in the condition so that the descriptor is released even when writing
    // failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok) errno = saved;
    return ok;
}

void DurableFile::SyncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool DurableFile::Replace(const std::string& path, std::string_view data) {
    std::string temporary = path + ".tmp";
    if (!WriteSynced(temporary, data)) {
        Log::Error("DurableFile - cannot write " + temporary + ": " + ErrnoText());
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error("DurableFile - cannot replace " + path + ": " + ErrnoText());
        std::remove(temporary.c_str());
        return false;
    }
    SyncFolder(std::filesystem::path(path).parent_path().string());
    return true;
}

}  // namespace engine
