#pragma once
// The framework's constants table. Settings that change per build (developer devices,
// service keys) are not here: they come from the build settings file (GBuildSettings).
#include <array>
#include <cstdint>

#include "framework/AdsType.h"

struct GTemplateDefine {
    // PreStart order keys.
    static constexpr int32_t FLOW_ORDER_CHEAT = -3;
    static constexpr int32_t FLOW_ORDER_TRACKING = -2;
    static constexpr int32_t FLOW_ORDER_SAVE_GAME = -1;
    static constexpr int32_t FLOW_ORDER_ADVERTISEMENT = 0;
    static constexpr int32_t FLOW_ORDER_LEADERBOARD = 0;

    // Save store.
    static constexpr const char* SAVE_GAME_SYNC_SAVE_PATH = "SyncData.kvd";
    static constexpr const char* SAVE_GAME_LOCAL_SAVE_PATH = "LocalData.kvd";
    static constexpr float SAVE_GAME_AUTO_SAVE_DURATION = 600;
    static constexpr bool SAVE_GAME_AUTO_SAVE_ENABLE = true;

    // Sessions.
    static constexpr const char* USER_KEY_SESSION = "Orvellis.Session.Total";
    static constexpr const char* SESSION_LOG_EVENT_INCREASE = "session_increase";
    static constexpr const char* SESSION_LOG_EVENT_FORMAT = "user_play_SS_{0}";
    static constexpr std::array<int32_t, 13> SESSION_TRACK_LIST = {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 500};

    // Developer switch.
    static constexpr bool CHEAT_FORCE = false;

    // Audio and haptics.
    static constexpr const char* AUDIO_CLICK_PATH = "Audio/click";
    static constexpr const char* AUDIO_DISABLE_PATH = "Audio/decline";
    static constexpr float AUDIO_CLICK_VOLUME = 1;
    static constexpr float AUDIO_CLICK_PITCH = 1;
    static constexpr float AUDIO_DISABLE_VOLUME = 0.2f;
    static constexpr float AUDIO_DISABLE_PITCH = 1.2f;
    static constexpr int AUDIO_NUMBER_OF_AUDIO_SOURCE = 20;
    static constexpr const char* USER_KEY_MUTE = "Orvellis.Audio.Mute";
    static constexpr const char* USER_KEY_MUTE_MUSIC = "Orvellis.Audio.Mute.Music";
    static constexpr const char* USER_KEY_MUTE_SFX = "Orvellis.Audio.Mute.SFX";
    static constexpr const char* USER_KEY_VIBRATE = "Orvellis.Vibration.Enable";

    // Currencies and their flying effects.
    static constexpr const char* USER_KEY_CURRENCY_VALUE_FORMAT = "Orvellis.Currency.{0}";
    static constexpr const char* USER_KEY_LAST_RESTORE_FORMAT = "Orvellis.Currency.{0}.LastRestore";
    static constexpr float CURRENCY_INTERVAL_CHECK = 1.0f;
    static constexpr const char* PAYOUT_TYPE_CURRENCY = "Currency";
    static constexpr const char* CURRENCY_EFFECT_VISUAL_PATH = "Prefabs/Core/CurrencyEffect";
    static constexpr const char* CURRENCY_EFFECT_DEFAULT_PATTERN_PATH = "Prefabs/CurrencyEffectPattern/Default";
    // Real seconds after which a flight still open hands back its held amount and input
    // block; the longest default flight (25 icons) lasts under 3 s.
    static constexpr float CURRENCY_EFFECT_TIME_OUT = 6.0f;

    // In-app purchases: the overlay's texts and template, its waits (real seconds), the
    // frames after which a purchase releases its session block, the payout type of the
    // remove-ads product. A purchase the store leaves unanswered or pending ends after
    // IAP_PENDING_TIME_OUT; the ids of granted transactions are kept in the save, the
    // last IAP_TRANSACTION_MEMORY of them, so a delivery that comes again is not granted twice.
    static constexpr const char* IAP_LOADING = "Loading...";
    static constexpr const char* IAP_FAIL = "Purchase failed!";
    static constexpr const char* IAP_PENDING = "Purchase pending";
    static constexpr const char* IAP_VISUAL_PATH = "Prefabs/Core/IAP";
    static constexpr float IAP_DURATION = 1.5f;
    static constexpr float IAP_FAIL_LOADING_DURATION = 1.0f;
    static constexpr float IAP_PENDING_TIME_OUT = 60.0f;
    static constexpr int IAP_UNBLOCK_FRAMES = 5;
    static constexpr const char* PAYOUT_TYPE_REMOVE_AD = "RemoveAd";
    static constexpr const char* USER_KEY_IAP_TRANSACTIONS = "Orvellis.IAP.Transactions";
    static constexpr int IAP_TRANSACTION_MEMORY = 100;
    // What a price text shows while the store has no price for the product.
    static constexpr const char* IAP_NO_PRICE = "...";

    // Screen flow: canvas orders of stacked elements, the flow's resources.
    static constexpr int32_t FLOW_SCENE_ROOT = 10000;
    static constexpr int32_t FLOW_SCENE_DISTANCE = 1000;
    static constexpr int32_t FLOW_TRANSITION_ORDER = 32000;
    static constexpr const char* FLOW_PREFAB_PATH = "Prefabs/Core/Flow";
    static constexpr const char* FLOW_SHIELD_PREFAB_PATH = "Prefabs/Core/Shield";
    static constexpr const char* FLOW_UI_SCENE_NAME = "UI";

    // Popup animations.
    static constexpr float POPUP_ANIMATION_DURATION = 0.3f;
    static constexpr float POPUP_ENTER_SCALE = 1.1f;
    static constexpr float POPUP_HIDE_SCALE = 0.9f;

    // Loading overlay.
    static constexpr const char* LOADING_SCENE_NAME = "Loading";
    static constexpr float LOADING_WAITING_TIME = 2;
    static constexpr float LOADING_TIME_OUT = 15;
    static constexpr const char* LOADING_TIME_OUT_TEXT = "TIME OUT";

    // Event tracking: general events also sent to the limited channel, the ad-view
    // counters (engine preferences) and their milestones.
    static constexpr std::array<const char*, 0> TRACKING_LIMITED_EVENT_LIST = {};
    static constexpr const char* TRACKING_KEY_INTER_AD_VIEW = "InterAdView";
    static constexpr const char* TRACKING_KEY_REWARD_AD_VIEW = "RewardAdView";
    static constexpr std::array<int32_t, 7> TRACKING_AD_VIEW_MILESTONES = {5, 10, 15, 20, 25, 30, 35};
    static constexpr std::array<int32_t, 8> TRACKING_AD_VIEW_REWARD_MILESTONES = {5, 10, 15, 20, 25, 30, 35, 40};

    // Advertising (seconds). The first waits of the request loops after the network's
    // start-up, their retry and poll waits; how long a show may go without "opened", a
    // "rewarded" may come after "closed" and a load may go unanswered; the reward paid for
    // a rewarded video held open this long without the network's "rewarded".
    static constexpr BannerPosition ADVERTISEMENT_BANNER_POSITION = BannerPosition::Bottom;
    static constexpr float ADVERTISEMENT_ADS_FIRST_DELAY_TIME_BANNER = 5.0f;
    static constexpr float ADVERTISEMENT_ADS_FIRST_DELAY_TIME_INTERSTITIAL = 10.0f;
    static constexpr float ADVERTISEMENT_ADS_FIRST_DELAY_TIME_VIDEO = 0.0f;
    static constexpr float ADVERTISEMENT_ADS_RETRY_WAIT = 5.0f;
    static constexpr float ADVERTISEMENT_ADS_POLL_WAIT = 1.0f;
    static constexpr float ADVERTISEMENT_SHOW_OPEN_TIME_OUT = 10.0f;
    static constexpr float ADVERTISEMENT_LATE_REWARD_TIME = 1.0f;
    // An ad that let the app come back but never said "closed" is taken as closed this long after.
    static constexpr float ADVERTISEMENT_CLOSE_AFTER_RESUME_TIME = 3.0f;
    static constexpr float ADVERTISEMENT_LOAD_TIME_OUT = 60.0f;
    static constexpr float ADVERTISEMENT_REWARD_INSURANCE_TIME = 20.0f;
    static constexpr int ADVERTISEMENT_UNBLOCK_FRAMES = 5;
    static constexpr const char* ADVERTISEMENT_REASON_SPLASH_AD = "SplashAd";
    static constexpr const char* ADVERTISEMENT_ADS_ADAPTER_NAME = "AdsAdapter";

    // Splash advertisement.
    static constexpr const char* SPLASH_AD_VISUAL_PATH = "Prefabs/Core/SplashAd";
    static constexpr float SPLASH_AD_FADE_DURATION = 0.1f;
    static constexpr float SPLASH_AD_WAIT_DURATION = 0.4f;

    // A link hand-over without a pause of the app within this many seconds (real time)
    // released its session block: the other app never opened.
    static constexpr float LINK_HAND_OVER_PAUSE_WAIT = 2.0f;

    // Cloud SDK and remote configuration (seconds of real time).
    static constexpr float CLOUD_SERVICES_RETRY_DELAY = 30;
    static constexpr const char* REMOTE_CONFIG_KEY_PROMO = "Promotion";
    static constexpr float REMOTE_CONFIG_FETCH_TIME_OUT = 15;

    // Online services. The backend's address is a setting: the command line's, else this
    // preference. Waits are real seconds; after them a request, a social login or the
    // platform's authentication ends as failed. Answers larger than the limit are refused.
    static constexpr const char* USER_KEY_BACKEND_USER_NAME = "Orvellis.Backend.UserName";
    static constexpr const char* PREFERENCE_KEY_BACKEND_ADDRESS = "Orvellis.Backend.Address";
    static constexpr float BACKEND_TIME_OUT = 10;
    static constexpr int BACKEND_MAX_ANSWER_BYTES = 64 * 1024;
    static constexpr int BACKEND_LEADERBOARD_MAX_RESULTS = 10;
    static constexpr float SOCIAL_LOGIN_TIME_OUT = 60;
    static constexpr float SOCIAL_GRAPH_TIME_OUT = 10;
    static constexpr const char* SOCIAL_DEFAULT_PERMISSION = "public_profile";
    static constexpr const char* USER_KEY_LEADER_BOARD_WAS_SIGN_IN = "Orvellis.Leaderboard.WasSignIn";
    static constexpr float LEADER_BOARD_AUTHENTICATION_TIME_OUT = 30;
    static constexpr int LEADER_BOARD_UNBLOCK_FRAMES = 5;

    // Support mail.
    static constexpr const char* CONTACT_US_SUBJECT = "Tilewright - Feedback";
    static constexpr const char* CONTACT_US_BODY = "\n\n\n\n\nApp name: {0}\nVersion: {1}\nLanguage: {2}\nModel: {3}";
};
