#include "app/DevCommands.h"

#include <cstdio>
#include <string>

#include "app/DevPlay.h"
#include "app/ScriptCommands.h"
#include "puzzle/PuzzleDevScene.h"
#include "ui/GInputBlocker.h"

namespace app {

namespace {

// {"do": "call", "command": "grant", "amount": N, "at": [x, y]}: N coins fly from a
// screen point (pixels from the bottom left) to the coin counter; the landing is
// reported on stdout with the input blocks still open, which should be none.
std::string Grant(const engine::Json& step) {
    engine::Json amount = step.Find("amount");
    engine::Json at = step.Find("at");
    if (!amount.IsInt()) return "grant needs \"amount\": a whole number of coins";
    if (!at.IsArray() || at.Size() != 2 || !at.At(0).IsNumber() || !at.At(1).IsNumber())
        return "grant needs \"at\": [x, y] in screen pixels";
    int32_t coins = amount.AsInt();
    engine::Vector2 point{at.At(0).AsFloat(), at.At(1).AsFloat()};
    puzzle::GrantDevCoins(coins, point, [coins] {
        GInputBlocker* blocker = GInputBlocker::Instance();
        std::printf("granted %d Coin; input blocks open: %d\n", coins, blocker ? blocker->Counter() : 0);
        std::fflush(stdout);
    });
    return "";
}

// {"do": "call", "command": "solve"}: the bot clears the level on the game screen through
// touches, as a player would (a tutorial that wants the hint first gets its hint tapped),
// and prints "cleared PACK/LEVEL in N moves". The step ends at once: the script waits for
// what comes after the clear, such as {"do": "wait_until", "object": "Claim", "state":
// "interactable"}.
std::string Solve(const engine::Json&) {
    return SolveShownLevel() ? "" : "solve needs a level being played on the game screen";
}

}  // namespace

void RegisterDevCommands() {
    ScriptCommands::Register("grant", Grant);
    ScriptCommands::Register("solve", Solve);
}

}  // namespace app
