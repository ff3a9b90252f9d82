#pragma once
// Store popup tests: the purchase tests' boot with the game's own store (over the test
// store as the scenario scripts it), the popups' scenes, and a plain first screen "Base"
// with a coin counter in its top bar, so coins that fly have somewhere to land. Frames
// can be drawn and written as PNG for a look.
#include <memory>
#include <string>

#include "monetisation/MonetisationFixture.h"
#include "platform/PixelBuffer.h"
#include "platform/RenderBackend.h"

class GPanelCurrency;
class GState;

namespace screens_tests {

class StoreScreenFixture : public monetisation_tests::MonetisationFixture {
public:
    static constexpr int kWidth = 540, kHeight = 960;

protected:
    void SetUp() override;
    void TearDown() override;

    // Boots over the store scripted by storeScript and waits for the base screen and the store.
    void BootStore(const std::string& storeScript = "{}");
    // Opens the popup and waits until its enter animation is over.
    GState* Open(const std::string& sceneName);
    GState* Screen(const std::string& sceneName) const;
    bool IsOpen(const std::string& sceneName) const;
    // Runs frames until no screen change or flight holds input.
    void Settle();
    // Taps the middle of the object at path (from the screen's root) with the mouse.
    void Tap(GState* state, const std::string& path);
    engine::PixelBuffer Shot();
    // Writes the frame to the build folder as name.png.
    void SaveShot(const std::string& name);

private:
    std::unique_ptr<engine::RenderBackend> backend_;
};

}  // namespace screens_tests
