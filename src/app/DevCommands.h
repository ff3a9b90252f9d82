#pragma once
// The developer's commands for the scripted player: what a tester needs to set a scene up
// that a player would reach only by playing for a while.
namespace app {

// Registers them with ScriptCommands; the game's boot calls it once.
void RegisterDevCommands();

}  // namespace app
