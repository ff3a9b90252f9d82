#pragma once
// Writing a file so that a process killed at any moment, or a power cut, leaves either the
// old contents or the new ones, never a mix: the data goes to "<path>.tmp", is synced to
// the disk, and is renamed over the old file, and the folder's entry is synced too.
#include <string>
#include <string_view>

namespace engine {

class DurableFile {
public:
    // Replaces path with data; false (logged) when it could not, and then path is as before.
    static bool Replace(const std::string& path, std::string_view data);

    // The steps, for callers that move more than one file around the replace.
    // Writes data to path and syncs it; false with errno set.
    static bool WriteSynced(const std::string& path, std::string_view data);
    // Makes renames inside dir survive a power cut.
    static void SyncFolder(const std::string& dir);
    // strerror of the current errno.
    static std::string ErrnoText();
};

}  // namespace engine
