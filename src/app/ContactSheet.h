#pragma once
// Every screen and popup of the game in one run, for a look: from a fresh data folder the
// splash, the loading overlay, a level being played and a cleared level's reward panel,
// each page of the home through the home, and every other scene of the scene list opened
// over the home as its popup opener would open it (a pack popup gets a pack, the piggy
// bank a sum). Each is written at the window's size to DIR/NN-Scene.png in the scene
// list's order, so a scene added to the list joins by itself; the home, the level and
// the pack page also go half size to DIR/readme/ for the README. Then the run ends;
// scripts/contact-sheet.sh lays the tiles out on one sheet.
#include <functional>
#include <string>

namespace app {

using ScreenshotHook = std::function<bool(const std::string& path)>;

// False (with a line on stderr) when the data folder is not fresh or DIR cannot be made.
bool StartContactSheet(const std::string& dir, ScreenshotHook screenshot);

// 0 once every tile was written, else 1 with a line naming what was missing.
int ContactSheetEndOfRun();

}  // namespace app
