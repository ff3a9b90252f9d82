#pragma once
// A small scene of engine pieces (a camera, tiles, a picture shown through hexagon
// masks, an interface panel) that runs while the game registers no scenes of its own.
namespace app {

void BuildDemoScene();

}  // namespace app
