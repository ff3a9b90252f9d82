#pragma once
// The game's constants table. Framework constants live in GTemplateDefine.
namespace GameDefine {

// The game's currencies, registered in this order.
inline constexpr const char* CURRENCY_NAME_COIN = "Coin";
inline constexpr const char* CURRENCY_NAME_STAR = "Star";
inline constexpr const char* CURRENCY_NAME_HINT = "Hint";
inline constexpr int CURRENCY_COIN_DEFAULT_VALUE = 0;
inline constexpr int CURRENCY_STAR_DEFAULT_VALUE = 0;
inline constexpr int CURRENCY_HINT_DEFAULT_VALUE = 5;
inline constexpr float CURRENCY_DISPLAY_DURATION = 0.25f;

// Pack and level progress keys; {0} is the pack's Id or the level's Key.
inline constexpr const char* USER_DATA_KEY_PACKAGE_UNLOCK = "UserData.Package.{0}.Unlock";
inline constexpr const char* USER_DATA_KEY_PACKAGE_REWARD_RECEIVED = "UserData.Package.{0}.RewardReceived";
inline constexpr const char* USER_DATA_KEY_PACKAGE_CLEAR_COUNT = "UserData.Package.{0}.ClearCount";
inline constexpr const char* USER_DATA_KEY_LEVEL_CLEAR_COUNT = "UserData.Level.{0}.ClearCount";

inline constexpr int GAME_HINT_PRICE = 25;

// Columns and rows a level's board grid may have: beyond this a cell is a few pixels wide.
inline constexpr int LEVEL_MAX_GRID_SIZE = 64;

}  // namespace GameDefine
