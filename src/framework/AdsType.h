#pragma once
// The kinds of advertisement, shared by the advertising facade and the event tracking,
// and where a banner goes.
enum class AdsType { Banner = 0, Interstitial = 1, RewardedVideo = 2, Count = 3 };

enum class BannerPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// The member's name: "Banner", "Interstitial", "RewardedVideo".
constexpr const char* AdsTypeName(AdsType type) {
    switch (type) {
        case AdsType::Banner: return "Banner";
        case AdsType::Interstitial: return "Interstitial";
        case AdsType::RewardedVideo: return "RewardedVideo";
        case AdsType::Count: break;
    }
    return "Count";
}
