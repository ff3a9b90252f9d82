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

// The remove-ads product and its flag in the save (a boolean, whatever the name says).
inline constexpr const char* PRODUCT_ID_REMOVE_AD = "Remove Ads";
inline constexpr const char* PRODUCT_ID_REMOVE_AD_APPLE = "com.qmx.removead";
inline constexpr const char* PRODUCT_ID_REMOVE_AD_GOOGLE = "com.removead";
inline constexpr const char* USER_DATA_KEY_IAP_REMOVE_AD_COUNT = "UserData.IAP.RemoveAd";

// Pack and level progress keys; {0} is the pack's Id or the level's Key.
inline constexpr const char* USER_DATA_KEY_PACKAGE_UNLOCK = "UserData.Package.{0}.Unlock";
inline constexpr const char* USER_DATA_KEY_PACKAGE_REWARD_RECEIVED = "UserData.Package.{0}.RewardReceived";
inline constexpr const char* USER_DATA_KEY_PACKAGE_CLEAR_COUNT = "UserData.Package.{0}.ClearCount";
inline constexpr const char* USER_DATA_KEY_LEVEL_CLEAR_COUNT = "UserData.Level.{0}.ClearCount";

inline constexpr int GAME_HINT_PRICE = 25;

// The player's account and the leaderboard page: the sign-in method in the save, the
// name popup's marker in the preferences, the scenes and their texts. Avatars are
// pictures of at most AVATAR_MAX_BYTES and AVATAR_MAX_SIZE pixels a side.
inline constexpr const char* USER_DATA_KEY_USER_LOGIN_METHOD = "UserData.User.LoginMethod";
inline constexpr const char* PREFERENCE_KEY_SHOWED_INPUT_NAME_PANEL = "ShowedInputNamePanel";
inline constexpr const char* SCENE_NAME_LEADER_BOARD = "LeaderBoard";
inline constexpr const char* SCENE_NAME_NAME_INPUT = "NameInput";
inline constexpr const char* TEXT_LOADING = "LOADING";
inline constexpr const char* TEXT_LOAD_LEADERBOARD_FAILED = "LOAD LEADERBOARD FAILED";
inline constexpr const char* TEXT_SIGN_IN_FAILED = "Sign in Failed";
inline constexpr const char* TEXT_NO_NAME = "No Name";
inline constexpr const char* TEXT_EMPTY_ROW = "...";
inline constexpr int AVATAR_MAX_BYTES = 256 * 1024;
inline constexpr int AVATAR_MAX_SIZE = 512;

}  // namespace GameDefine
