/*
 * Maps command names to handlers and turns a failed lookup or a thrown std::exception into an
 * answer string.
 */
#include "app/ScriptCommands.h"

#include <exception>
#include <map>

namespace app {
namespace {

std::map<std::string, ScriptCommands::Handler, std::less<>>& Commands() {
    // Built on first use, so registering from another file's static initialiser still finds a live
    // map.
    static std::map<std::string, ScriptCommands::Handler, std::less<>> commands;
    return commands;
}

}  // namespace

void ScriptCommands::Register(std::string name, Handler handler) { Commands()[std::move(name)] = std::move(handler); }

std::string ScriptCommands::Run(std::string_view name, const engine::Json& step) {
    auto it = Commands().find(name);
    // An empty handler counts as unregistered, since calling it would throw.
    if (it == Commands().end() || !it->second) return "no command \"" + std::string(name) + "\" is registered";
    try {
        return it->second(step);
    } catch (const std::exception& e) {
        return "\"" + std::string(name) + "\" failed: " + e.what();
    }
}

void ScriptCommands::Clear() { Commands().clear(); }

}  // namespace app
