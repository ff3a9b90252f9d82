#pragma once
// What the test ad network draws: the full-screen test ad, over everything the game
// draws, and the banner strip along the top or bottom edge. They are plain interface
// elements on canvases of their own that survive scene changes; the stand-in drives them
// from the main thread and asks them what a tap hit. A full-screen ad covers the screen
// with a raycast target, so the game's own buttons never hear a tap meant for the ad.
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/services/AdNetworkSdk.h"

namespace engine {

class GameObject;
class Graphic;
class Text;

class TestAdScreen : public Behaviour {
public:
    static constexpr int kCanvasOrder = 32600;  // above the game's own fade

    enum class Hit { None, Ad, Close };

    // A new, hidden screen.
    static TestAdScreen* Create();

    void Open(bool rewarded);
    void Close();
    void SetCountdown(std::string_view text);
    void SetCloseShown(bool shown);
    Hit HitAt(Vector2 screenPoint);

private:
    GameObject* closeButton_ = nullptr;
    Text* kind_ = nullptr;
    Text* countdown_ = nullptr;
    std::vector<Graphic*> hits_;
};

class TestBannerStrip : public Behaviour {
public:
    static constexpr int kCanvasOrder = 32500;

    // A new, hidden strip.
    static TestBannerStrip* Create();

    void Show(BannerPlacement placement);
    void Hide();
    bool HitAt(Vector2 screenPoint);

private:
    GameObject* strip_ = nullptr;
    std::vector<Graphic*> hits_;
};

}  // namespace engine
