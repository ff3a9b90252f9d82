/*
 * Keeps typed values under string keys in memory and stores them as JSON behind a header line with
 * the body's length and checksum. Load reads the main file and falls back to the .bak copy; a
 * damaged main file is copied to .corrupt first, and one that cannot be read or moved aside blocks
 * Save until another Load. Save writes a synced temporary file, turns a good main file into the
 * backup, then renames the temporary into place. Getters and setters touch memory alone, so
 * changes reach the disk only through Save.
 */
#include "platform/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <variant>

#include "platform/Device.h"
#include "platform/DurableFile.h"
#include "platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Node = nlohmann::json;

// A value of a type this build does not know, kept as it was read.
struct Foreign {
    // Holds the whole tagged object, not just its payload, so Encode can write it back unchanged
    // and a load followed by a save does not lose it.
    Node raw;
};
using Value = std::variant<int, bool, DateTime, std::string, std::vector<int>, Foreign>;
using ValueMap = std::map<std::string, Value, std::less<>>;

// In the body each value is a one-member object that names its type: {"int": 3}.
constexpr const char* kInt = "int";
constexpr const char* kBool = "bool";
constexpr const char* kDateTime = "datetime";  // 100-ns ticks since 1970-01-01 UTC
constexpr const char* kText = "text";
constexpr const char* kInts = "ints";

// Filled at compile time: entry i is the result of pushing the byte i through eight single-bit
// steps, which lets Crc32 take a whole byte per lookup.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

uint32_t Crc32(std::string_view data) {
    static constexpr auto table = MakeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Merges several lambdas into one callable for std::visit; the using line puts all their call
// operators into one overload set.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Clang 14 does not deduce aggregate bases on its own.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The inverse of DecodeKnown: 3 becomes {"int": 3}. The tags are the stored format, so both
// functions must agree on them. A Foreign value already carries its own tag and gets no second
// one.
Node Encode(const Value& value) {
    return std::visit(Overloaded{
                          [](int v) { return Node{{kInt, v}}; },
                          [](bool v) { return Node{{kBool, v}}; },
                          [](DateTime v) { return Node{{kDateTime, v.time_since_epoch().count()}}; },
                          [](const std::string& v) { return Node{{kText, v}}; },
                          [](const std::vector<int>& v) { return Node{{kInts, v}}; },
                          [](const Foreign& v) { return v.raw; },
                      },
                      value);
}

// The untagged form for ToPlainJson: 3 stays 3 and a date becomes text. The types are lost, so
// Decode cannot read this form back.
Node Plain(const Value& value) {
    return std::visit(Overloaded{
                          [](DateTime v) { return Node(Clock::IsoText(v)); },
                          [](const Foreign& v) { return v.raw; },
                          [](const auto& v) { return Node(v); },
                      },
                      value);
}

std::optional<int64_t> Int64Of(const Node& n) {
    // Tested first because is_number_integer is true for unsigned numbers too. One above the
    // int64_t maximum is refused instead of wrapping to a negative value; a fraction such as 3.0
    // matches neither test.
    if (n.is_number_unsigned()) {
        uint64_t u = n.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (n.is_number_integer()) return n.get<int64_t>();
    return std::nullopt;
}

std::optional<int> IntOf(const Node& n) {
    auto v = Int64Of(n);
    // 3000000000 fits 64 bits but not an int, so it yields nothing rather than a cut-off number.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*v);
}

// Yields nothing both for an unknown tag and for a known tag whose payload does not fit it, such
// as {"int": "x"}. Decode then keeps either one as Foreign.
std::optional<Value> DecodeKnown(const std::string& type, const Node& n) {
    if (type == kInt) {
        if (auto v = IntOf(n)) return Value(*v);
    } else if (type == kBool) {
        if (n.is_boolean()) return Value(n.get<bool>());
    } else if (type == kDateTime) {
        if (auto v = Int64Of(n)) return Value(DateTime(DateTimeTicks(*v)));
    } else if (type == kText) {
        if (n.is_string()) return Value(n.get<std::string>());
    } else if (type == kInts && n.is_array()) {
        std::vector<int> list;
        for (const Node& e : n) {
            auto v = IntOf(e);
            // One bad element rejects the whole list, so {"ints": [1, 2.5]} is kept as it was read
            // instead of being shortened.
            if (!v) return std::nullopt;
            list.push_back(*v);
        }
        return Value(std::move(list));
    }
    return std::nullopt;
}

Value Decode(const Node& n) {
    if (n.is_object() && n.size() == 1) {
        if (auto v = DecodeKnown(n.begin().key(), n.begin().value())) return std::move(*v);
    }
    return Foreign{n};
}

std::string Serialize(const ValueMap& values) {
    Node body = Node::object();
    // The map is sorted by key, so equal contents give equal bytes.
    for (const auto& [key, value] : values) body[key] = Encode(value);
    // With the replace handler, text that is not valid UTF-8 gets substitute characters; the
    // default handler would throw and the save would fail.
    std::string text = body.dump(1, ' ', false, Node::error_handler_t::replace);
    text += '\n';
    return SaveFile::WithHeader(std::move(text));
}

// Unreadable: the file is there but this process may not read it, so it must not be
// replaced either. InTheWay: something that is not a file (a folder) holds its name.
enum class FileState { Missing, Good, Damaged, Unreadable, InTheWay };

struct FileRead {
    FileState state = FileState::Missing;
    std::string body;    // when Good
    std::string reason;  // otherwise
};

FileRead Failed(FileState state, std::string reason) { return {state, {}, std::move(reason)}; }
FileRead Damaged(std::string reason) { return Failed(FileState::Damaged, std::move(reason)); }

// On failure errno tells the cause and out may already hold part of the file, so callers must use
// out only after true.
bool ReadWhole(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char chunk[16384];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        out.append(chunk, static_cast<size_t>(n));
    }
    // close may overwrite errno, and ReadChecked reports it after this returns.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return n == 0;
}

FileRead CheckBytes(std::string_view data);

// Reads a file and checks its header against the body.
FileRead ReadChecked(const std::string& path) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(path, error);
    // Checked before error, since a missing file may set that as well. The empty result has the
    // state Missing.
    if (status.type() == fs::file_type::not_found) return {};
    if (error) return Failed(FileState::Unreadable, error.message());
    // The status is that of the name itself, so a symbolic link counts as being in the way even
    // when it leads to a file.
    if (status.type() != fs::file_type::regular) return Failed(FileState::InTheWay, "not a file");
    std::string data;
    if (!ReadWhole(path, data)) return Failed(FileState::Unreadable, DurableFile::ErrnoText());
    return CheckBytes(data);
}

// Checks a whole file's header against its body.
FileRead CheckBytes(std::string_view data) {
    size_t newline = data.find('\n');
    // The longest header WithHeader makes is 34 characters: 5 for "KVD1 ", up to 20 digits, a
    // space and 8 hex digits. The limit stops a long first line from being taken for one.
    if (newline == std::string::npos || newline > 40) return Damaged("no header line");
    unsigned long long length = 0;
    unsigned crc = 0;
    std::string header(data.substr(0, newline));
    char extra = 0;
    // Exactly two fields must match. The %c catches anything left after the checksum, which would
    // make the count 3.
    if (std::sscanf(header.c_str(), "KVD1 %llu %8x%c", &length, &crc, &extra) != 2) return Damaged("bad header line");
    std::string body(data.substr(newline + 1));
    // Compared before the checksum, so a cut-off file is reported by its sizes, as in "length 90
    // instead of 120".
    if (body.size() != length) {
        return Damaged("length " + std::to_string(body.size()) + " instead of " + std::to_string(length));
    }
    if (Crc32(body) != crc) return Damaged("checksum mismatch");
    return {FileState::Good, std::move(body), {}};
}

bool ParseBody(const std::string& body, ValueMap& out, std::string& reason) {
    // Without exceptions, broken text parses to a discarded value. That is not an object either,
    // so the one test below covers both cases.
    Node root = Node::parse(body, nullptr, false);
    if (!root.is_object()) {
        reason = "body is not a JSON object";
        return false;
    }
    ValueMap values;
    for (auto it = root.begin(); it != root.end(); ++it) values.emplace(it.key(), Decode(it.value()));
    // Assigned only at the end: a body that fails leaves the caller's values as they were.
    out = std::move(values);
    return true;
}

// Decodes a checked copy; Good only when the values reached out.
FileRead Decoded(FileRead read, ValueMap& out) {
    if (read.state == FileState::Good && !ParseBody(read.body, out, read.reason)) read.state = FileState::Damaged;
    return read;
}

FileRead ReadValues(const std::string& path, ValueMap& out) { return Decoded(ReadChecked(path), out); }

void KeepCorruptCopy(const std::string& path) {
    std::error_code error;
    // A copy, not a move: the damaged file keeps its name until a Save replaces it, and an earlier
    // .corrupt file is overwritten.
    fs::copy_file(path, path + ".corrupt", fs::copy_options::overwrite_existing, error);
    if (error) Log::Error("SaveFile - cannot keep a copy of " + path + ": " + error.message());
}

// Moves what holds the file's name aside like a damaged file, so saving can go on; an
// older damaged copy under that name makes way. False when it stays in the way.
bool MoveAside(const std::string& path, std::string& reason) {
    std::string aside = path + ".corrupt";
    std::error_code error;
    // Only a regular file is deleted to make room, so a folder kept aside earlier does not lose
    // its contents here.
    if (fs::is_regular_file(fs::symlink_status(aside, error))) fs::remove(aside, error);
    // This call sets error afresh, so the result speaks for the rename and not for the removal
    // before it.
    fs::rename(path, aside, error);
    if (error) reason = error.message();
    return !error;
}

// Deals with a main file that did not read, logged; false when it must not be replaced.
bool SetAside(const std::string& path, const std::string& fileName, const FileRead& main) {
    // The false returned here and below becomes blocked_ in Load, which makes each Save refuse
    // until another Load.
    if (main.state == FileState::Unreadable) {
        Log::Error("SaveFile - cannot read " + path + " (" + main.reason + "); it is left as it is and progress will not be saved");
        return false;
    }
    if (main.state == FileState::InTheWay) {
        std::string reason;
        if (!MoveAside(path, reason)) {
            Log::Error("SaveFile - " + path + " is not a file and cannot be moved aside (" + reason + "); progress will not be saved");
            return false;
        }
        Log::Error("SaveFile - " + path + " is not a file; moved aside as " + fileName + ".corrupt");
        return true;
    }
    Log::Error("SaveFile - " + path + " is damaged (" + main.reason + "), kept as " + fileName + ".corrupt");
    KeepCorruptCopy(path);
    return true;
}

}  // namespace

struct SaveFile::Values {
    ValueMap map;

    template <class T>
    const T* Find(std::string_view key) const {
        auto it = map.find(key);
        // A key that holds another type gives null just like a missing key, so the getters answer
        // both with their default.
        return it == map.end() ? nullptr : std::get_if<T>(&it->second);
    }
    // Replaces the old value together with its type: SetBool on a key that held an int leaves a
    // bool.
    void Set(std::string_view key, Value value) { map.insert_or_assign(std::string(key), std::move(value)); }
};

SaveFile::SaveFile(std::string fileName) : fileName_(std::move(fileName)), values_(std::make_unique<Values>()) {}
// Defined here because destroying the unique_ptr needs the complete Values type.
SaveFile::~SaveFile() = default;

SaveFile::Source SaveFile::Load() {
    values_->map.clear();
    blocked_ = false;
    std::string path = Device::DataFilePath(fileName_);
    if (path.empty()) return Source::Empty;
    FileRead main = ReadValues(path, values_->map);
    if (main.state == FileState::Good) return Source::MainFile;
    bool damaged = main.state != FileState::Missing;
    // Runs before the backup is read, so the bad file is dealt with whether or not a backup
    // exists.
    if (damaged) blocked_ = !SetAside(path, fileName_, main);
    FileRead backup = ReadValues(path + ".bak", values_->map);
    if (backup.state == FileState::Good) {
        std::string line = "SaveFile - " + fileName_ + " read from its previous copy " + fileName_ + ".bak";
        // A missing main file beside a good backup is what a stop between Save's two renames
        // leaves behind, so that case is only a warning.
        damaged ? Log::Error(line) : Log::Warning(line);
        return Source::Backup;
    }
    bool backupBad = backup.state != FileState::Missing;
    if (backupBad) Log::Error("SaveFile - " + path + ".bak is damaged too (" + backup.reason + ")");
    // An unreadable file is no lost state: its own line said what happens.
    if ((damaged && main.state != FileState::Unreadable) || backupBad) {
        Log::Error("SaveFile - " + fileName_ + " starts empty: no good copy is left");
    }
    return Source::Empty;
}

bool SaveFile::Save() {
    // Said once, when it was loaded.
    if (blocked_) return false;
    std::string path = Device::DataFilePath(fileName_);
    if (path.empty()) return false;
    std::string temporary = path + ".tmp", backup = path + ".bak";
    if (!DurableFile::WriteSynced(temporary, Serialize(values_->map))) {
        // The error text is taken before std::remove, which may change errno.
        Log::Error("SaveFile - cannot write " + temporary + ": " + DurableFile::ErrnoText());
        std::remove(temporary.c_str());
        return false;
    }
    // Only a sound file becomes the backup: a damaged one must not push the good copy out.
    bool keptBackup = ReadChecked(path).state == FileState::Good;
    // From here until the next rename no file bears the main name. A stop in between loses only
    // the new state, as Load then takes the backup.
    if (keptBackup && std::rename(path.c_str(), backup.c_str()) != 0) {
        Log::Warning("SaveFile - cannot keep " + backup + ": " + DurableFile::ErrnoText());
        keptBackup = false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error("SaveFile - cannot replace " + path + ": " + DurableFile::ErrnoText());
        // Gives the previous file its name back, so a failed Save leaves the main file as it was.
        if (keptBackup) std::rename(backup.c_str(), path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    // Renames change the folder's entries, not the files' contents, so syncing the temporary file
    // did not cover them.
    DurableFile::SyncFolder(Device::DataFolder());
    return true;
}

// Takes the format SaveBytes gives, without touching the disk or blocked_. Good bytes replace all
// values, while bad ones change nothing and explain themselves in reason when it is not null.
bool SaveFile::LoadBytes(std::string_view bytes, std::string* reason) {
    FileRead read = Decoded(CheckBytes(bytes), values_->map);
    if (read.state != FileState::Good && reason) *reason = read.reason;
    return read.state == FileState::Good;
}

std::string SaveFile::SaveBytes() const { return Serialize(values_->map); }

std::string SaveFile::WithHeader(std::string body) {
    char header[64];
    // The length counts the body's bytes, including the newline Serialize adds, and the checksum
    // is padded to 8 digits: an empty body gives "KVD1 0 00000000".
    std::snprintf(header, sizeof header, "KVD1 %zu %08x\n", body.size(), Crc32(body));
    return header + body;
}

bool SaveFile::HasKey(std::string_view key) const { return values_->map.find(key) != values_->map.end(); }

void SaveFile::DeleteKey(std::string_view key) {
    auto it = values_->map.find(key);
    if (it != values_->map.end()) values_->map.erase(it);
}

void SaveFile::DeleteAll() { values_->map.clear(); }

// Nothing is converted between types: a key holding the bool true gives defaultValue here, not 1.
int SaveFile::GetInt(std::string_view key, int defaultValue) const {
    const int* v = values_->Find<int>(key);
    return v ? *v : defaultValue;
}

bool SaveFile::GetBool(std::string_view key, bool defaultValue) const {
    const bool* v = values_->Find<bool>(key);
    return v ? *v : defaultValue;
}

DateTime SaveFile::GetDateTime(std::string_view key, DateTime defaultValue) const {
    const DateTime* v = values_->Find<DateTime>(key);
    return v ? *v : defaultValue;
}

std::string SaveFile::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = values_->Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

std::vector<int> SaveFile::GetIntArray(std::string_view key, std::span<const int> defaultValue) const {
    const std::vector<int>* v = values_->Find<std::vector<int>>(key);
    return v ? *v : std::vector<int>(defaultValue.begin(), defaultValue.end());
}

std::string SaveFile::ToPlainJson() const {
    Node body = Node::object();
    for (const auto& [key, value] : values_->map) body[key] = Plain(value);
    // An indent of -1 puts everything on one line; bad UTF-8 is replaced as in Serialize.
    return body.dump(-1, ' ', false, Node::error_handler_t::replace);
}

void SaveFile::SetInt(std::string_view key, int value) { values_->Set(key, value); }
void SaveFile::SetBool(std::string_view key, bool value) { values_->Set(key, value); }
void SaveFile::SetDateTime(std::string_view key, DateTime value) { values_->Set(key, value); }
// The characters are copied, so the caller's view need not outlive the call.
void SaveFile::SetString(std::string_view key, std::string_view value) { values_->Set(key, std::string(value)); }
void SaveFile::SetIntArray(std::string_view key, std::span<const int> value) {
    values_->Set(key, std::vector<int>(value.begin(), value.end()));
}

}  // namespace engine
