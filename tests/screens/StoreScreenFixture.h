#pragma once
// Store popup tests: a headless engine at the fixed step with a data folder of its own,
// the services the popups stand on booted in the game's order over the test store (the
// scenario's "store" member), the popups' scenes, and a plain first screen "Base" with a
// coin counter in its top bar, so coins that fly have somewhere to land. Frames can be
// drawn and written as PNG for a look.
#include <memory>
#include <optional>
#include <string>

#include "framework/GMain.h"
#include "platform/PixelBuffer.h"
#include "platform/RenderBackend.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

class GPanelCurrency;
class GState;

namespace screens_tests {

class StoreScreenFixture : public testing_support::EngineFixture {
public:
    static constexpr int kWidth = 540, kHeight = 960;

protected:
    void SetUp() override;
    void TearDown() override;

    // Boots over the store scripted by storeScript and waits for the base screen and the store.
    void Boot(const std::string& storeScript = "{}");
    // Opens the popup and waits until its enter animation is over.
    GState* Open(const std::string& sceneName);
    GState* Screen(const std::string& sceneName) const;
    bool IsOpen(const std::string& sceneName) const;
    // Runs frames until no screen change or flight holds input.
    void Settle();
    // Taps the middle of the object at path (from the screen's root) with the mouse.
    void Tap(GState* state, const std::string& path);
    // The value under key in the save file as stored, fallback when absent.
    static int StoredInt(const std::string& key, int fallback);
    engine::PixelBuffer Shot();
    // Writes the frame to the build folder as name.png.
    void SaveShot(const std::string& name);

    GPanelCurrency* counter = nullptr;

private:
    std::unique_ptr<GMain> boot_;
    std::unique_ptr<engine::RenderBackend> backend_;
    std::optional<testing_support::ScratchDataFolder> data_;
};

}  // namespace screens_tests
