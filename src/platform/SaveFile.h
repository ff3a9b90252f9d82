#pragma once
// The save-file library: typed values under text keys in one named file of the data
// folder ("SyncData.kvd"), held in memory and written whole by Save().
//
// A value read with the wrong type, or under a key that is not there, reads as the
// caller's default; the stored value stays and is written back untouched, as are
// entries of types this build does not know (a file from a newer version keeps them).
//
// The file is a header line "KVD1 <length> <crc32>" and a JSON body, so a cut or changed
// file is caught. Save writes "<name>.tmp", syncs it, keeps the last good file as
// "<name>.bak" and renames the new one into place: a process that dies at any moment
// leaves either the old or the new state readable. Load falls back to the .bak copy when
// the file is bad (logged as an error) and keeps the bad one as "<name>.corrupt"; a folder
// or anything else that is not a file under the name is moved aside to that name.
//
// A file that is there but cannot be read (permissions) is never replaced: Load says so
// once, and every Save of this run then fails without touching it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"

namespace engine {

class SaveFile {
public:
    enum class Source { Empty, MainFile, Backup };  // where Load found the values

    // fileName is a plain name inside Device::DataFolder(), resolved at each Load / Save.
    explicit SaveFile(std::string fileName);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    const std::string& FileName() const { return fileName_; }

    // Replaces the values in memory by the file's. A missing file is a first start:
    // empty, no error.
    Source Load();
    // Writes every value; false (logged) when the file could not be written, in which
    // case the file on disk is as before.
    bool Save();
    // False when Load met a file it may not replace (see above).
    bool CanSave() const { return !blocked_; }

    // The same, on a whole file's content in memory: LoadBytes takes the values of a
    // sound file (false, the values as before and the reason given, when it is damaged);
    // SaveBytes gives what Save writes.
    bool LoadBytes(std::string_view bytes, std::string* reason = nullptr);
    std::string SaveBytes() const;
    // A file's content for a body: the header line that guards it, then the body.
    static std::string WithHeader(std::string body);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    int GetInt(std::string_view key, int defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    DateTime GetDateTime(std::string_view key, DateTime defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    std::vector<int> GetIntArray(std::string_view key, std::span<const int> defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetBool(std::string_view key, bool value);
    void SetDateTime(std::string_view key, DateTime value);
    // Text is UTF-8; invalid bytes are written as U+FFFD.
    void SetString(std::string_view key, std::string_view value);
    void SetIntArray(std::string_view key, std::span<const int> value);

    // Every value as one compact JSON object, in plain form: numbers, booleans, texts,
    // arrays, date-times as ISO 8601 UTC text ("2026-03-01T12:00:00Z"). For people and
    // scripts that read a save; the file itself keeps the types.
    std::string ToPlainJson() const;

private:
    struct Values;
    std::string fileName_;
    std::unique_ptr<Values> values_;
    bool blocked_ = false;
};

}  // namespace engine
