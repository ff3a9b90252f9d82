/*
 * Answers questions about the machine and the app from SDL, the system and the environment, and
 * hands links to the desktop. What has to last between calls sits in one DeviceState reached
 * through State(): the data folder, the identifier that belongs to it, and the two overrides. File
 * paths go through DataFilePath, which checks the name, has EnsureDataFolder make the folder and
 * then joins the two. A link passes the address check first, then goes to the installed handler
 * or, failing that, to SDL.
 */
#include "platform/Device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/Log.h"
#include "platform/SaveFile.h"

#ifndef TW_VERSION
#error "TW_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

struct DeviceState {
    std::string dataFolder;  // empty until asked: the default costs a folder on disk
    std::string identifier;  // of dataFolder; empty until asked
    bool dataFolderFailed = false;  // said once; every later save fails without a word
    std::optional<NetworkReachability> reachability;
    Device::UrlHandler urlHandler;
};

// A function-local static is built on the first call, so the state is ready even for code that
// runs during static initialisation.
DeviceState& State() {
    static DeviceState state;
    return state;
}

// Takes SDL's answer and its trailing slash off.
std::string FromSdl(char* path) {
    if (!path) return "";
    std::string text(path);
    SDL_free(path);
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    // Stopping at one character keeps the root folder "/" intact, while "/opt/game/" becomes
    // "/opt/game".
    return text;
}

std::string DefaultDataFolder() {
    // The XDG rules ignore an empty or relative XDG_DATA_HOME; SDL would save into it.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Has to happen before SDL_GetPrefPath, which reads the variable. It changes the environment
    // of the whole process, and xdg must not be read after it. An empty value is caught too, as
    // its first character is the terminator.
    if (xdg && xdg[0] != '/') unsetenv("XDG_DATA_HOME");
    std::string folder = FromSdl(SDL_GetPrefPath("", "tilewright"));
    if (folder.empty()) {
        Log::Error(std::string("Device - no data folder from the system (") + SDL_GetError() +
                   "), saving in tilewright-data; --data-dir names another");
        // A relative path, so this fallback lands in the working directory of the process.
        return "tilewright-data";
    }
    return folder;
}

std::string NewIdentifier() {
    std::random_device device;
    // Each call to device() gives 32 bits; the second is shifted up so the two fill the 64-bit
    // seed.
    std::mt19937_64 random(device() ^ (uint64_t(device()) << 32));
    std::array<uint8_t, 16> bytes;
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    // Only the top bits are forced and the rest stay random: 0xab in byte 6 becomes 0x4b, and 0xff
    // in byte 8 becomes 0xbf.
    bytes[6] = (bytes[6] & 0x0f) | 0x40;  // version 4: random
    bytes[8] = (bytes[8] & 0x3f) | 0x80;  // the standard variant
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits, 36
        // characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += hex[bytes[i] >> 4];
        text += hex[bytes[i] & 15];
    }
    return text;
}

// The language code of the player's first preferred locale; "" when none is set.
struct PreferredLocale {
    std::string language;
    std::string country;
};

// SDL returns the list as one allocation, so the strings are copied out before the single
// SDL_free. A null list or an empty first entry leaves both fields "".
PreferredLocale FirstPreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    PreferredLocale first;
    if (locales && locales[0].language) first.language = locales[0].language;
    if (locales && locales[0].language && locales[0].country) first.country = locales[0].country;
    SDL_free(locales);
    return first;
}

std::string PreferredLanguageCode() { return FirstPreferredLocale().language; }

struct LanguageName {
    const char* code;
    const char* name;
};

// SystemLanguage compares codes exactly, in lower case. Both "nb" and "no" lead to Norwegian.
constexpr LanguageName kLanguages[] = {
    {"ar", "Arabic"},     {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},      {"en", "English"},   {"es", "Spanish"},    {"fi", "Finnish"},
    {"fr", "French"},     {"he", "Hebrew"},    {"hu", "Hungarian"},  {"id", "Indonesian"},
    {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},     {"nb", "Norwegian"},
    {"nl", "Dutch"},      {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},   {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

// True when some interface other than loopback is up, running and has an IPv4 or IPv6 address.
// This shows a network is attached, not that a remote host answers.
bool HasNetworkInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        // ifa_addr can be null for an interface without an address, so it is tested before the
        // family is read.
        bool ip = a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
        found = up && ip && !(a->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

// Only text is lowered, so prefix must be given in lower case. The cast is needed because
// std::tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Only web and mail addresses leave the game; no spaces or control characters, so the
// handler sees exactly one well-formed argument.
bool AllowedUrl(std::string_view url) {
    bool scheme = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") ||
                  StartsWithNoCase(url, "mailto:");
    if (!scheme) return false;
    // Reading bytes as unsigned keeps those from 0x80 up from looking like control characters. The
    // test also refuses a NUL, which would cut the address short once it is passed on as a C
    // string.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool Headless() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string_view(driver) == "dummy") return true;
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

// The reference points at the shared string, so its text changes when SetDataFolder is called;
// copy it to keep the old path.
const std::string& Device::DataFolder() {
    std::string& folder = State().dataFolder;
    if (folder.empty()) folder = DefaultDataFolder();
    return folder;
}

// The identifier and the failure flag describe the old folder, so both are reset: the identifier
// is read again from the new one, and a new failure is logged again.
void Device::SetDataFolder(std::string dir) {
    State().dataFolder = std::move(dir);
    State().identifier.clear();
    State().dataFolderFailed = false;
}

bool Device::EnsureDataFolder() {
    std::error_code error;
    const std::string& dir = DataFolder();
    // Tested before the failure flag, so a folder that turns up after a failed attempt is
    // accepted.
    if (fs::is_directory(dir, error)) return true;
    if (State().dataFolderFailed) return false;
    fs::create_directories(dir, error);
    if (error || !fs::is_directory(dir)) {
        // Gives the message a reason when creation reported no error yet the path is still not a
        // folder.
        if (!error) error = std::make_error_code(std::errc::not_a_directory);
        Log::Error("Device - cannot create the data folder " + dir + ": " + error.message() + "; progress will not be saved");
        State().dataFolderFailed = true;
        return false;
    }
    return true;
}

std::string Device::DataFilePath(std::string_view fileName) {
    // A NUL is refused along with '/', because file calls that take C strings would stop at it and
    // open another name.
    bool plain = !fileName.empty() && fileName != "." && fileName != ".." &&
                 fileName.find('/') == std::string_view::npos && fileName.find('\0') == std::string_view::npos;
    if (!plain) {
        Log::Error("Device - \"" + std::string(fileName) + "\" is not a file name in the data folder");
        return "";
    }
    if (!EnsureDataFolder()) return "";
    return DataFolder() + "/" + std::string(fileName);
}

// Looks in memory, then in the save file, and only then makes a new identifier and stores it.
// Later calls return the one in memory until SetDataFolder clears it.
const std::string& Device::DeviceUniqueIdentifier() {
    std::string& id = State().identifier;
    if (!id.empty()) return id;
    SaveFile file("Device.kvd");
    file.Load();
    id = file.GetString("UniqueIdentifier", "");
    if (id.empty()) {
        id = NewIdentifier();
        file.SetString("UniqueIdentifier", id);
        file.Save();
    }
    return id;
}

std::string Device::DeviceModel() {
    utsname name{};
    if (uname(&name) != 0) return "Desktop";
    return std::string("Desktop ") + name.sysname + " " + name.machine;
}

std::string Device::SystemLanguage() {
    std::string code = PreferredLanguageCode();
    // No preference (the C locale) speaks English.
    if (code.empty()) return "English";
    for (const auto& language : kLanguages) {
        if (code == language.code) return language.name;
    }
    return "Unknown";
}

std::string Device::SystemCountry() {
    std::string code = FirstPreferredLocale().country;
    // Codes such as "us" or "419" fail the test and give "".
    bool valid = code.size() == 2 && std::isupper(static_cast<unsigned char>(code[0])) &&
                 std::isupper(static_cast<unsigned char>(code[1]));
    return valid ? code : "";
}

// Without an override the answer is either local network or not reachable; the carrier value can
// only come from the override.
NetworkReachability Device::InternetReachability() {
    if (State().reachability) return *State().reachability;
    return HasNetworkInterface() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                 : NetworkReachability::NotReachable;
}

void Device::SetInternetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    State().reachability = reachability;
}

std::string Device::ApplicationName() { return "Tilewright"; }
std::string Device::ApplicationVersion() { return TW_VERSION; }
std::string Device::ApplicationIdentifier() { return "com.tilewright.game"; }

std::string Device::ExecutableFolder() { return FromSdl(SDL_GetBasePath()); }

bool Device::OpenURL(std::string_view url) {
    std::string text(url);
    if (!AllowedUrl(url)) {
        Log::Error("Device - OpenURL refused \"" + text + "\": only http, https and mailto addresses open");
        return false;
    }
    // The handler comes after the address check, so it gets only addresses that passed, and before
    // the display check, so it also works with no display.
    if (State().urlHandler) return State().urlHandler(text);
    if (Headless()) {
        Log::Warning("Device - OpenURL: no display to open " + text);
        return false;
    }
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::Error("Device - OpenURL: could not open " + text + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void Device::SetOpenURLHandler(UrlHandler handler) { State().urlHandler = std::move(handler); }

bool Device::ShareFile(std::string_view path, std::string_view text) {
    std::string file(path);
    // The file is opened only to prove it can be read; its content is not used.
    if (!std::ifstream(file, std::ios::binary)) {
        Log::Error("Device - ShareFile: cannot read " + file);
        return false;
    }
    Log::Info("Device - ShareFile " + file + "\n\ttext:" + std::string(text));
    return true;
}

}  // namespace engine
