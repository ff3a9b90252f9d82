#pragma once
// Scratch folders for tests. A ScratchFolder is a new, empty folder in the temporary
// folder, named after the running test and unique to it (tests that CTest runs side by
// side never share one), removed with everything in it when the object goes.
// A ScratchDataFolder is also the device's data folder for as long as it lives: the
// folder "data" inside it, not made yet (the first save makes it); the preferences are
// read again from there, and from the default folder afterwards.
#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view stem = "tw");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

class ScratchDataFolder : public ScratchFolder {
public:
    explicit ScratchDataFolder(std::string_view stem = "tw-data");
    ~ScratchDataFolder();

    std::filesystem::path Data() const { return *this / "data"; }
    std::filesystem::path DataFile(std::string_view name) const { return Data() / name; }
};

}  // namespace testing_support
