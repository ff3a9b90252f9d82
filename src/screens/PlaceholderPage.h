#pragma once
// A page of the home whose own screen comes later: a plain screen with a panel naming
// the page. "Shop", "Team" and "LeaderBoard" start out like this.
#include <string>

namespace screens {

void RegisterPlaceholderPage(const std::string& sceneName, const std::string& title);

}  // namespace screens
