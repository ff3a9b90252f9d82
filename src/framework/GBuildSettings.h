#pragma once
// The settings of a build, read from "Settings/build.json" in the content folder the
// first time they are asked for: the developer devices, the service keys and ids, the
// support address. A missing or broken file logs an error and gives empty settings,
// so the game still runs (as on a player's device).
#include <optional>
#include <string>
#include <vector>

struct GBuildSettings {
    std::vector<std::string> CheatUserList;  // developer device identifiers
    std::string AdAppKey;
    std::string BackendTitleId;
    std::string SocialGraphAddress;
    std::string StoreAppId;
    std::string StorePublisherId;
    std::string StoreAppLink;        // an app's store page; "{0}" is the app id
    std::string StorePublisherLink;  // the maker's app list; "{0}" is the publisher id
    std::string SupportMail;

    static const GBuildSettings& Current();
    // Replaces what Current gives (tests, or a reload after the content folder moved).
    static void SetCurrent(GBuildSettings settings);
    // Forgets the settings so the next Current reads the file again.
    static void Unload();
    // Null (with error set) when the file cannot be read or is not a settings object.
    static std::optional<GBuildSettings> LoadFile(const std::string& path, std::string* error);
};
