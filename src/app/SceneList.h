#pragma once
// The app's scenes in build order. The first is what the game opens on; the splash
// preloads the others in this order.
#include <string>
#include <vector>

namespace app {

const std::vector<std::string>& SceneOrder();
// Hands the engine the scenes of SceneOrder that have a builder (one without is warned
// about and left out, so the preload does not stumble on it).
void SetSceneList();
// Starts loading the first scene of the list; false (logged) when there is none.
bool LoadFirstScene();

}  // namespace app
