/*
 * Reads the build settings from JSON and keeps them for the rest of the run. Current loads on
 * first use through LoadFile, while SetCurrent and Unload replace or empty the same stored value.
 */
#include "framework/GBuildSettings.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

// An empty optional means not loaded yet, which differs from loaded but blank settings.
std::optional<GBuildSettings>& Loaded() {
    static std::optional<GBuildSettings> settings;
    return settings;
}

std::string Text(const engine::Json& root, const char* key) { return std::string(root.Find(key).AsString()); }

}  // namespace

std::optional<GBuildSettings> GBuildSettings::LoadFile(const std::string& path, std::string* error) {
    auto doc = engine::JsonDocument::ParseFile(path, error);
    if (!doc) return std::nullopt;
    engine::Json root = doc->Root();
    // Valid JSON can still have the wrong shape, such as an array at the top, and is refused here.
    if (!root.IsObject()) {
        if (error) *error = path + ": the settings are not a JSON object";
        return std::nullopt;
    }
    GBuildSettings s;
    for (engine::Json id : root.Find("CheatUserList").Items())
        if (id.IsString()) s.CheatUserList.emplace_back(id.AsString());
    s.AdAppKey = Text(root, "AdAppKey");
    s.BackendTitleId = Text(root, "BackendTitleId");
    s.SocialGraphAddress = Text(root, "SocialGraphAddress");
    s.StoreAppId = Text(root, "StoreAppId");
    s.StorePublisherId = Text(root, "StorePublisherId");
    s.StoreAppLink = Text(root, "StoreAppLink");
    s.StorePublisherLink = Text(root, "StorePublisherLink");
    s.SupportMail = Text(root, "SupportMail");
    return s;
}

// The reference is to the shared value, so do not hold it across SetCurrent or Unload.
const GBuildSettings& GBuildSettings::Current() {
    auto& loaded = Loaded();
    if (!loaded) {
        std::string error;
        loaded = LoadFile(engine::Resources::FilePath("Settings/build", ".json"), &error);
        if (!loaded) {
            engine::Log::Error("GBuildSettings - Load\n\terror:" + error);
            // Stores blank settings after a failure, so later calls neither read the file nor log
            // the error again until Unload.
            loaded = GBuildSettings{};
        }
    }
    return *loaded;
}

void GBuildSettings::SetCurrent(GBuildSettings settings) { Loaded() = std::move(settings); }

void GBuildSettings::Unload() { Loaded().reset(); }
