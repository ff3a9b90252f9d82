#pragma once
// The commands a script's "call" step runs by name: things a tester needs and a player
// cannot do by tapping ("grant coins", "let the bot clear the level" ...). The game
// registers them as it boots; a command gets its step as written, so it reads its own
// fields, and answers "" when done or one line saying what went wrong.
#include <functional>
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace app {

class ScriptCommands {
public:
    using Handler = std::function<std::string(const engine::Json& step)>;

    // Replaces an earlier command of the same name.
    static void Register(std::string name, Handler handler);
    // The command's answer; an unknown name, or a command that throws, is an error line.
    static std::string Run(std::string_view name, const engine::Json& step);
    // Forgets every command (tests).
    static void Clear();
};

}  // namespace app
