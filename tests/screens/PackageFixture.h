#pragma once
// Pack page tests: a headless engine with a fresh data folder and the services the page
// and its popups stand on, booted in the game's order with the game's currencies; the
// pack page and the three pack popups registered as the game registers them, and small
// stand-ins for the screens they lead to ("Game", "Shop") and for the home screen's
// automatic-popup token. Tracked events are recorded by name.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/GCurrency.h"
#include "framework/GMain.h"
#include "platform/Input.h"
#include "puzzle/GameData.h"
#include "puzzle/Package.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"
#include "ui/GState.h"

namespace engine {
class GameObject;
}

namespace screens_tests {

class PackageFixture : public testing_support::EngineFixture {
public:
    static std::vector<std::string>& Tracked();
    // The home's automatic-popup token.
    static bool& HomeShowEnter();
    // What the game screen was last asked to play.
    static std::optional<puzzle::GameData>& Started();

protected:
    void SetUp() override;
    void TearDown() override;

    // Boots the services; the test sets progress up in between, as a saved game would.
    void Boot();
    // Opens the page as a full screen (with data when packIndex is not -1), then lets
    // its entry run until it waits on a popup or ends.
    void OpenPage(int packIndex = -1, int levelIndex = 0);
    // Runs frames until no screen change or animation holds input and the page's entry
    // is done or waiting on a popup.
    void Settle();

    static GCurrency* Currency(const std::string& name);
    // Progress as a saved game holds it; set before the catalogue's first refresh.
    static void SetClearCount(const std::string& packAsset, int count);
    static void SetStars(int stars);
    static puzzle::PackageCellData& Entry(int index);
    puzzle::Package* Page() const;
    // The screen of that name when it is shown.
    GState* Shown(const std::string& name) const;
    // Taps the middle of the object through the real input path and lets it settle.
    void Tap(engine::GameObject* go);
    // The object at path below the shown screen of that name.
    engine::GameObject* Find(const std::string& screen, const std::string& path) const;
    // The row showing the pack (null when the pack is out of sight).
    puzzle::PackageCellView* Row(int index) const;


    std::vector<std::string> errors_;
    engine::ScriptedInput input;
    std::optional<testing_support::ScratchDataFolder> data_;

private:
    std::unique_ptr<GMain> boot_;
    bool firstScreen_ = true;
};

}  // namespace screens_tests
