#pragma once
// Finding what a person at the screen would tap: an object by name or by the tail of its
// path in the scene tree ("Game/Hint": a Hint whose parent is Game), the first shown one
// winning, and whether a tap at its middle would land on it now. The scripted player and
// the bot that plays the whole game look at the screen through these.
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace app {

std::string Quoted(std::string_view text);

// The first shown object of that name or path in any scene (or under `under` only), else
// the first hidden one, else null.
engine::GameObject* FindObject(std::string_view name, engine::Transform* under = nullptr);

// The centre of an interface object in screen pixels; false off a shown canvas.
bool ScreenCentre(const engine::GameObject* go, engine::Vector2& point);

// "" when a tap on the object would land now (point is where to tap), else what stands
// in the way, naming the object as `name`.
std::string TapRefusal(engine::GameObject* target, std::string_view name, engine::Vector2& point);

// "" when the point is on the screen, else a line saying it is not.
std::string OffScreen(engine::Vector2 point);

}  // namespace app
