/*
 * Keeps the preferences in one shared store that is loaded on demand. Getters go through Read,
 * while setters and deletions go through Write, which also marks the store as changed. Save writes
 * only when that mark is set.
 */
#include "platform/Preferences.h"

#include "platform/Device.h"
#include "platform/SaveFile.h"

namespace engine {
namespace {

struct Store {
    SaveFile file{Preferences::kFileName};
    std::string folder;  // the data folder the values were read from
    bool loaded = false;
    bool changed = false;
};

Store& State() {
    static Store store;
    return store;
}

// The values of the current data folder, read on first use.
SaveFile& Read() {
    Store& s = State();
    // A changed data folder forces a new load and clears the mark, so call Save before switching
    // folders to keep pending edits.
    if (!s.loaded || s.folder != Device::DataFolder()) {
        s.file.Load();
        s.folder = Device::DataFolder();
        s.loaded = true;
        s.changed = false;
    }
    return s.file;
}

SaveFile& Write() {
    SaveFile& file = Read();
    // Set after Read, because a load inside Read clears the mark.
    State().changed = true;
    return file;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) { return Read().GetInt(key, defaultValue); }
void Preferences::SetInt(std::string_view key, int value) { Write().SetInt(key, value); }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Read().GetString(key, defaultValue);
}
void Preferences::SetString(std::string_view key, std::string_view value) { Write().SetString(key, value); }

bool Preferences::HasKey(std::string_view key) { return Read().HasKey(key); }
void Preferences::DeleteKey(std::string_view key) { Write().DeleteKey(key); }
void Preferences::DeleteAll() { Write().DeleteAll(); }

bool Preferences::Save() {
    SaveFile& file = Read();
    if (!State().changed) return true;
    // A failed write keeps the mark, so the next Save tries again.
    if (!file.Save()) return false;
    State().changed = false;
    return true;
}

void Preferences::Reload() { State().loaded = false; }

}  // namespace engine
