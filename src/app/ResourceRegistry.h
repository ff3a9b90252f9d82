#pragma once
// Registers every template builder of the game under its resource path, before the
// services that load them wake up.
namespace app {

void RegisterResources();

}  // namespace app
