#pragma once
// Economy tests: a headless engine with a fresh data folder, the services the economy
// stands on booted in the game's order, the game's three currencies and an Energy test
// currency "Life" (cap 5, one unit per 60 s), the daily and star reward services, and the
// log captured. Counters are built on
// a 540 × 960 overlay canvas scaled like the game's screens.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/GCurrency.h"
#include "framework/GMain.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

class GPanelCurrency;
namespace engine {
class GameObject;
class SaveFile;
}

namespace economy_tests {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

class EconomyFixture : public testing_support::EngineFixture {
public:
    static constexpr const char* kLife = "Life";
    // The rewarded-video result event the daily quests hear, as the advertising raises it.
    static engine::Event<bool>& RewardVideo();

protected:
    void SetUp() override;
    void TearDown() override;

    static GCurrency* Currency(const std::string& name);
    // A counter of the currency on a canvas of its own (sort order `order`), its icon at
    // the given layout position from the screen centre; setup runs before it wakes.
    GPanelCurrency* AddCounter(const std::string& currency, engine::Vector2 iconPosition, int order = 0,
                               const std::function<void(GPanelCurrency&)>& setup = {});
    int CountLines(engine::LogLevel level, const std::string& part) const;
    // The app goes to the background after a frame (pauses reach no one before the
    // first), which saves.
    void Pause();
    // Ends the run as the game does (engine objects first, then the services).
    void Shutdown();
    // Ends the run and starts the next one over the same data folder, the game's clock
    // pinned where it was; editSave (when given) changes the save file in between, as
    // another version of the game might.
    void Relaunch(const std::function<void(engine::SaveFile&)>& editSave = {});

    std::optional<testing_support::ScratchDataFolder> data_;
    std::filesystem::path dataDir_;
    std::vector<LogLine> log_;

private:
    void Boot();
    std::unique_ptr<GMain> boot_;
};

}  // namespace economy_tests
