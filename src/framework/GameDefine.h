#pragma once
// The game's constants table. Framework constants live in GTemplateDefine.
#include <array>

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

// Columns and rows a level's board grid may have: beyond this a cell is a few pixels wide.
inline constexpr int LEVEL_MAX_GRID_SIZE = 64;
// Screens by scene name.
inline constexpr const char* SCENE_NAME_SPLASH = "Splash";
inline constexpr const char* SCENE_NAME_HOME = "Home";
inline constexpr const char* SCENE_NAME_SHOP = "Shop";
inline constexpr const char* SCENE_NAME_PACKAGE = "Package";
inline constexpr const char* SCENE_NAME_MAIN_MENU = "MainMenu";
inline constexpr const char* SCENE_NAME_TEAM = "Team";
inline constexpr const char* SCENE_NAME_LEADER_BOARD = "LeaderBoard";
inline constexpr const char* SCENE_NAME_GAME = "Game";
inline constexpr const char* SCENE_NAME_BUY_PACKAGE = "BuyPackage";
inline constexpr const char* SCENE_NAME_PACKAGE_REWARD = "PackageReward";
inline constexpr const char* SCENE_NAME_PACKAGE_UNLOCK = "PackageUnlock";
inline constexpr const char* SCENE_NAME_SETTING = "Setting";
inline constexpr const char* SCENE_NAME_VIP_REWARD = "VipReward";
inline constexpr const char* SCENE_NAME_RATE = "Rate";
inline constexpr const char* SCENE_NAME_DAILY_REWARD = "DailyReward";
inline constexpr const char* SCENE_NAME_SPECIAL_OFFER = "SpecialOffer";
inline constexpr const char* SCENE_NAME_SPECIAL_OFFER_2 = "SpecialOffer2";
inline constexpr const char* SCENE_NAME_PIGGY_BANK = "PiggyBank";

// Start-up and the home frame.
inline constexpr float SPLASH_MINIMUM_WAIT_TIME = 1.5f;
// Real seconds from the splash's start after which it stops waiting for the remote configuration.
inline constexpr float SPLASH_REMOTE_CONFIG_WAIT_TIME = 4;
// Real seconds one screen may take to load during the splash's preload before it is skipped.
inline constexpr float SPLASH_PRELOAD_SCENE_TIME_OUT = 20;
inline constexpr float SPLASH_MUSIC_VOLUME = 0.6f;
inline constexpr const char* SPLASH_MUSIC_PATH = "Audio/music";
// Engine preference: 1 once the pack-progress repair has run.
inline constexpr const char* PREFERENCE_KEY_PATCH1 = "Patch1";

// Seconds per page of a home page slide (and of the footer's highlight step).
inline constexpr float HOME_SCREEN_SLIDE_DURATION = 0.25f;
inline constexpr const char* HOME_ENTER_DELAY_ID = "Home.EnterDelay";
inline constexpr float FOOTER_ELEMENT_ACTIVE_WIDTH = 197;
inline constexpr float FOOTER_ELEMENT_INACTIVE_WIDTH = 100;
inline constexpr float FOOTER_INDICATOR_STEP = 105;
inline constexpr const char* USER_DATA_KEY_RATING_DAILY_CHECK = "UserData.Home.RailyDailyCheck";
inline constexpr const char* HOME_AUTO_SHOW_SPECIAL_OFFER_1 = "home.autoshowspeciaoffer1";
inline constexpr const char* HOME_AUTO_SHOW_SPECIAL_OFFER_2 = "home.autoshowspeciaoffer2";
inline constexpr const char* HOME_AUTO_SHOW_PIGGY_BANK = "home.autoshowpiggyBank";
inline constexpr int HOME_AUTO_SHOW_INTERVAL_HOURS = 24;

// The player's account and the leaderboard page: the sign-in method in the save, the
// name popup's marker in the preferences, the scenes and their texts. Avatars are
// pictures of at most AVATAR_MAX_BYTES and AVATAR_MAX_SIZE pixels a side.
inline constexpr const char* USER_DATA_KEY_USER_LOGIN_METHOD = "UserData.User.LoginMethod";
inline constexpr const char* PREFERENCE_KEY_SHOWED_INPUT_NAME_PANEL = "ShowedInputNamePanel";
inline constexpr const char* SCENE_NAME_NAME_INPUT = "NameInput";
inline constexpr const char* TEXT_LOADING = "LOADING";
inline constexpr const char* TEXT_LOAD_LEADERBOARD_FAILED = "LOAD LEADERBOARD FAILED";
inline constexpr const char* TEXT_SIGN_IN_FAILED = "Sign in Failed";
inline constexpr const char* TEXT_NO_NAME = "No Name";
inline constexpr const char* TEXT_EMPTY_ROW = "...";
inline constexpr int AVATAR_MAX_BYTES = 256 * 1024;
inline constexpr int AVATAR_MAX_SIZE = 512;

// The pack page and its popups.
inline constexpr const char* FORMAT_BUY_PACKAGE_CONTENT = "Collect <sprite=0> {0}\nto unlock this package\nor";
inline constexpr const char* FORMAT_BUY_PACKAGE_BUTTON_MESSAGE = "{0}";
inline constexpr const char* FORMAT_NEW_PACKAGE_UNLOKCED = "You've unlocked\n<color=#FBE84F>{0}</color>\nPlay it now.";
inline constexpr const char* FORMAT_PACKAGE_PROGRESS = "{0}/{1}";
inline constexpr const char* PACKAGE_COMING_SOON_NAME = "Coming Soon";
inline constexpr int PACKAGE_CLEAR_COIN = 10;
// The pack reward taken with the multiplied-reward control, a rewarded video.
inline constexpr int PACKAGE_REWARD_MULTIPLIER = 5;
inline constexpr const char* PACKAGE_REWARD_AD_REASON = "package_reward";
inline constexpr const char* PACKAGE_COIN_UNLOCK_EVENT = "coinUnlock";
// Every row of the pack page is this tall, in the page's layout units.
inline constexpr float PACKAGE_CELL_VIEW_SIZE = 128;
inline constexpr float PACKAGE_SCROLL_DURATION = 1;
inline constexpr float PACKAGE_BAR_STEP_DURATION = 0.5f;
inline constexpr float PACKAGE_AFTER_REWARD_WAIT = 0.15f;
inline constexpr float PACKAGE_HIGHLIGHT_FADE_DURATION = 0.3f;
inline constexpr float PACKAGE_HIGHLIGHT_SHINE_INTERVAL = 5;
inline constexpr float PACKAGE_HIGHLIGHT_SHINE_DURATION = 1.5f;
inline constexpr float PACKAGE_FADE_DURATION = 0.25f;

// The popup the game screen opens for the piggy bank's drop.
inline constexpr const char* SCENE_NAME_PIGGY_BANK_RECEIVE = "PiggyBankReceive";

// The clear's coin reward: coins per level, and levels per coin-progress cycle.
inline constexpr int GAME_REWARD_COUNT = 5;
inline constexpr int GAME_REWARD_AMOUNT = 4;
inline constexpr int GAME_FREE_HINT_DURATION = 10;  // seconds the free-hint offer stays
// From this many stars a clear drops coins into the piggy bank.
inline constexpr int GAME_PIGGY_BANK_STAR = 15;
inline constexpr const char* USER_DATA_KEY_GAME_REWARD_COUNT = "UserData.Game.RewardCount";
inline constexpr const char* USER_DATA_KEY_GAME_HAS_USE_HINT = "UserData.Game.HasUseHint";

// The timing event of a clear: the first entry whose Time (seconds) is above the play
// time names it, else GAME_TRACK_OUTSIDE_DATA does.
struct GameTrackData {
    int Time = 0;
    const char* EventName = "";
};
inline constexpr std::array<GameTrackData, 1> GAME_TRACK_DATA = {{{60, "lessThan1Minute"}}};
inline constexpr const char* GAME_TRACK_OUTSIDE_DATA = "playTooLong";

// The game screen's events.
inline constexpr const char* TRACK_EVENT_COMPLETE_LEVEL = "completeLevel";
inline constexpr const char* TRACK_EVENT_PACK_COMPLETED = "packCompleted";
inline constexpr const char* TRACK_EVENT_COMPLETE_COIN_PROGRESS = "completeCoinProgress";
inline constexpr const char* TRACK_EVENT_HOME_FROM_GAME = "homeFromGame";
inline constexpr const char* TRACK_EVENT_USE_RESTART = "useRestart";
inline constexpr const char* TRACK_EVENT_USE_HINT = "useHint";
inline constexpr const char* TRACK_EVENT_USE_SHARE = "useShare";

// Advertising between levels, and the rewarded videos of the game screen.
inline constexpr const char* ADVERTISEMENT_REASON_NEXT_GAME = "inter_next_game";
inline constexpr const char* ADVERTISEMENT_REASON_FREE_HINT = "free_hint_game";
inline constexpr const char* ADVERTISEMENT_REASON_CLAIM_X = "claim_x_game";

// The shared picture of a cleared level, in the data folder.
inline constexpr const char* GAME_SCREENSHOT_FILE = "screenshot.png";

// Daily quests, the daily reward, the star chest and the daily VIP reward.
inline constexpr const char* SCENE_NAME_DAILY_QUEST = "DailyQuest";
inline constexpr const char* SCENE_NAME_STAR_CHEST_REWARD = "StarChestReward";
// "DailyReward" and "VipReward" stand with the home's scenes above.

// One row of the daily quest table; the economy builds its quests from these.
enum class DailyQuestKind { ClearAll, ClearLevel, WatchVideo };
struct DailyQuestDefinition {
    DailyQuestKind Kind;
    const char* Name;
    const char* Description;
    int Amount;  // unused by ClearAll, whose goal is every other quest
    int Reward;
};
// The index is the quest's identity in the saved states, the rows and the tracked events.
inline constexpr std::array<DailyQuestDefinition, 6> DAILY_QUEST_DATA = {{
    {DailyQuestKind::ClearAll, "Complete All Quests", "Complete All Quests", 0, 15},
    {DailyQuestKind::ClearLevel, "Complete 5 Levels", "Complete 5 Levels", 5, 5},
    {DailyQuestKind::ClearLevel, "Complete 15 Levels", "Complete 15 Levels", 15, 6},
    {DailyQuestKind::ClearLevel, "Complete 50 Levels", "Complete 25 Levels", 25, 7},
    {DailyQuestKind::ClearLevel, "Complete 100 Levels", "Complete 50 Levels", 50, 8},
    {DailyQuestKind::WatchVideo, "Watch Video 1 Time", "Watch Video 1 Time", 1, 5},
}};
inline constexpr const char* USER_DATA_KEY_DAILY_QUEST_VIDEO_WATCH = "UserData.DailyQuest.VideoWatch";
inline constexpr const char* USER_DATA_KEY_DAILY_QUEST_LEVEL_CLEAR = "UserData.DailyQuest.LevelClear";
inline constexpr const char* USER_DATA_KEY_DAILY_QUEST_DATE = "UserData.DailyQuest.Date";
inline constexpr const char* USER_DATA_KEY_DAILY_QUEST_STATES = "UserData.DailyQuest.States";
inline constexpr const char* TRACK_CLAIM_DAILY_QUEST = "claimDailyQuest_";
inline constexpr const char* TRACK_CLAIM_AGAIN_DAILY_QUEST = "claimAgainDailyQuest_";
inline constexpr int DAILY_QUEST_CLAIM_AGAIN_MULTIPLIER = 3;
inline constexpr const char* FORMAT_DAILY_QUEST_PROGRESS_TEXT = "{0}/{1}";
inline constexpr const char* REWARD_REASON_DAILY_QUEST_CLAIM_AGAIN = "claim_again_daily_quest";

inline constexpr std::array<int, 7> DAILY_REWARD_DAY_AMOUNT = {8, 8, 10, 10, 15, 15, 50};
inline constexpr const char* FORMAT_DAILY_REWARD_AMOUNT_TEXT = "{0} Golds";
inline constexpr const char* FORMAT_DAILY_REWARD_DAY_TEXT = "DAY {0}";
inline constexpr const char* USER_DATA_KEY_DAILY_REWARD_INDEX = "UserData.DailyReward.Index";
inline constexpr const char* USER_DATA_KEY_DAILY_REWARD_DATE = "UserData.DailyReward.Date";
inline constexpr const char* USER_DATA_KEY_DAILY_REWARD_CLAIM_AGAIN = "UserData.DailyReward.ClaimAgain";
inline constexpr const char* TRACK_CLAIM_DAILY_REWARD = "ClaimDailyReward";
inline constexpr int DAILY_REWARD_TRIPLE_MULTIPLIER = 3;
inline constexpr const char* REWARD_REASON_DAILY_REWARD_TRIPLE = "claim_triple_daily_reward";

inline constexpr int STAR_REWARD_STEP_AMOUNT = 5;
inline constexpr const char* USER_DATA_KEY_STAR_REWARD_CURRENT = "UserData.StarReward.Current";
inline constexpr const char* USER_DATA_KEY_STAR_REWARD_TARGET = "UserData.StarReward.Target";
// The chest's coins are r or 2 × r with r drawn from [min, max).
inline constexpr int STAR_CHEST_COIN_MIN = 6;
inline constexpr int STAR_CHEST_COIN_MAX = 20;
inline constexpr int STAR_CHEST_KIND_COUNT = 3;

inline constexpr int VIP_NEW_DAILY_COIN = 50;
inline constexpr int VIP_NEW_DAILY_HINT = 5;
inline constexpr const char* USER_DATA_KEY_DAILY_VIP_REWARD_DATE = "UserData.DailyVipReward.Date";
inline constexpr const char* VIP_DAILY_REWARD_NOT_CLAIMABLE = "Vip Daily Reward isn't claimable";

// The store: the piggy bank, the coin packs, the bundles and the special offer.
// Coins a cleared level drops into the piggy bank, coins one flying icon carries, the
// amount from which the bank can be bought, and what it holds at most.
inline constexpr int PIGGY_BANK_REWARD = 50;
inline constexpr int PIGGY_BANK_VALUE_PER_COIN = 10;
inline constexpr int PIGGY_BANK_BUYABLE = 300;
inline constexpr int PIGGY_BANK_MAX = 600;
inline constexpr const char* PRODUCT_ID_PIGGY_BANK = "Piggy Bank";
inline constexpr const char* PIGGY_BANK_PRODUCT_ID_PIGGY_BANK_APPLE = "com.qmx.piggybank";
inline constexpr const char* PIGGY_BANK_PRODUCT_ID_PIGGY_BANK_GOOGLE = "com.piggybank";
inline constexpr const char* USER_DATA_KEY_PIGGY_BANK_COIN = "UserData.PiggyBank.Coin";

struct CoinPackageData {
    const char* Id;
    const char* GoogleId;
    const char* AppleId;
    int Amount;
};
inline constexpr std::array<CoinPackageData, 6> COIN_PACKAGE_DATA = {{
    {"Coin 1", "coin.pack1", "coin.qmx.pack1", 150},
    {"Coin 2", "coin.pack2", "coin.qmx.pack2", 500},
    {"Coin 3", "coin.pack3", "coin.qmx.pack3", 1000},
    {"Coin 4", "coin.pack4", "coin.qmx.pack4", 2000},
    {"Coin 5", "coin.pack5", "coin.qmx.pack5", 4000},
    {"Coin 6", "coin.pack6", "coin.qmx.pack6", 8000},
}};

// Limit: how many times the bundle can be bought; 0 or less is without limit.
struct BundlePackageData {
    const char* Id;
    const char* GoogleId;
    const char* AppleId;
    int Coin;
    int Hint;
    int Limit;
};
inline constexpr std::array<BundlePackageData, 7> BUNDLE_PACKAGE_DATA = {{
    {"Novice Bundle", "bundle.pack1", "bundle.qmx.pack1", 200, 5, 1},
    {"Master Bundle", "bundle.pack2", "bundle.qmx.pack2", 500, 5, 0},
    {"Super Bundle", "bundle.pack3", "bundle.qmx.pack3", 1000, 10, 0},
    {"Mega Bundle", "bundle.pack4", "bundle.qmx.pack4", 2000, 20, 0},
    {"Giant Bundle", "bundle.pack5", "bundle.qmx.pack5", 4000, 40, 0},
    {"Legendary Bundle", "bundle.pack6", "bundle.qmx.pack6", 8000, 80, 0},
    {"Special Bundle", "bundle.pack0", "bundle.qmx.pack0", 100, 1, 1},
}};
// Purchases a limited bundle has left; {0} is the bundle's Id. Absent is the full Limit.
inline constexpr const char* USER_DATA_KEY_BUNDLE_PACKAGE_LIMIT = "UserData.BundlePackage.{0}.Limit";

// The products the special offer rotates through, in order; each is offered while it
// can still be bought.
inline constexpr std::array<const char*, 2> SPECIAL_OFFER_DATA = {BUNDLE_PACKAGE_DATA[0].Id, PRODUCT_ID_REMOVE_AD};
inline constexpr int SPECIAL_OFFER_WAITING_HOUR = 48;
// Bonus coins that come with remove ads bought through the special offer.
inline constexpr int SPECIAL_OFFER_COIN = 200;
// Engine preferences: the offer's index (-1 before the first offer) and the start of
// its period (an event clock).
inline constexpr const char* USER_DATA_KEY_SPECIAL_OFFER_INDEX = "UserData.SpecialOffer.Index";
inline constexpr const char* USER_DATA_KEY_SPECIAL_OFFER_TIME = "UserData.SpecialOffer.Time";

// The shop: free coins every few hours (an event clock in the engine's preferences), and
// the room the home's tab bar takes below the list when the shop is a home page.
inline constexpr const char* USER_DATA_KEY_SHOP_FREE_PACKAGE = "UserData.Shop.FreePackage";
inline constexpr int SHOP_FREE_PACKAGE_WAITING_HOUR = 6;
inline constexpr int SHOP_FREE_COIN_AMOUNT = 10;
inline constexpr float SHOP_PAGE_BOTTOM_SPACE = 150;
inline constexpr const char* SHOP_FREE_PACKAGE_READY = "GET";

}  // namespace GameDefine
