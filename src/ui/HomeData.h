#pragma once
// The home screen's argument: the page to open first and what to hand it. Declared in the
// screen kit so that screens below the home (the game screen) can send the player there.
#include <any>
#include <string>

struct HomeData {
    std::string Screen;    // scene name of one of the home's pages
    std::any ScreenData;   // that page's own argument
};
