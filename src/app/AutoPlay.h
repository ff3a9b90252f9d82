#pragma once
// The bot that plays the whole game from wherever the save left it, as a player at the
// screen would: through the splash into the levels, claiming what a clear offers, on to
// the next level or home, claiming or closing whatever popup opens there, the main menu's
// play button, the next packs. It only touches the screen: taps at the middle of the real
// buttons once nothing covers them, and the puzzle bot's drags for the pieces.
//
// It prints "cleared PACK/LEVEL in N moves" for each level and, at the end, "played N
// levels, M coins, S stars" (the amounts held then); the run then ends, saved as at a
// player's quit. The end comes after the given number of levels, or when no pack is left
// to play. A bot that gets nowhere for kStuckSeconds prints "failed: ..." naming the
// screen it is stuck on, and the run ends with 1.
namespace app {

inline constexpr double kStuckSeconds = 60;  // unscaled game time without progress

// The bot starts with the next frame; levels 0 plays until the content ends.
void StartAutoPlay(int levels);

// 0 once the bot got through, else 1: a bot the run cut short (frame budget, a closed
// window) reports as much here.
int AutoPlayEndOfRun();

}  // namespace app
