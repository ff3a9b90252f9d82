#pragma once
// The booted game on its home, as a player who has finished the first pack and taken its
// reward sees it, drawn headless at 540 × 960: what the benchmarks of the home's pages
// start from. Each runs in a data folder of its own.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/RunLoop.h"

class Home;

namespace bench {

// A fresh data folder for one benchmark, gone afterwards.
class BenchDataFolder {
public:
    explicit BenchDataFolder(const std::string& name);
    ~BenchDataFolder();
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;

private:
    std::filesystem::path path_;
};

// Opens the render target, starts the game and runs it until the home is up, still and
// taking input; null, with what went wrong in error, when it does not get there.
Home* OpenBootedHome(std::optional<engine::RunLoop>& loop, std::string& error);
// Ends the game and the render target.
void CloseBootedHome(std::optional<engine::RunLoop>& loop);

}  // namespace bench
