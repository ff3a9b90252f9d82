#pragma once
// The engine's key/value preferences: integers and texts by key, kept in
// "Preferences.kvd" in the data folder with the save-file library (same checks, same
// atomic write). Read lazily on first use, and again when the data folder changes;
// written by Save(), which the framework calls when the app pauses. Main thread only.
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static constexpr const char* kFileName = "Preferences.kvd";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    // A key that holds an integer reads as the default here, and the other way round.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file when something changed since it was read or last written; false
    // (logged) when that write failed.
    static bool Save();
    // Drops unsaved changes and reads the file again.
    static void Reload();
};

}  // namespace engine
