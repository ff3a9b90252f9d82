#pragma once
// Facts about the device and the app, and the two hand-overs to other apps (a link, a
// shared file), through SDL where SDL offers them. The data folder is the app's private
// persistent folder: save files, preferences and service files live there. It is the
// system's preference folder (on Linux the XDG data home) unless --data-dir names another.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Device {
public:
    // $XDG_DATA_HOME/tilewright, else ~/.local/share/tilewright on Linux; the system
    // makes that folder when it is first asked for.
    static const std::string& DataFolder();
    // An empty dir goes back to the default.
    static void SetDataFolder(std::string dir);
    // Creates the data folder when it is missing; false when that fails, logged the first
    // time only, so a folder that cannot be made is reported once, not by every save.
    static bool EnsureDataFolder();
    // The path of a file directly inside the data folder, creating the folder. "" (logged)
    // for a name that is not a plain file name ("", ".", "..", anything with a '/').
    static std::string DataFilePath(std::string_view fileName);

    // A random identifier made on first use and kept in the data folder.
    static const std::string& DeviceUniqueIdentifier();
    static std::string DeviceModel();     // "Desktop Linux x86_64"
    // "English": the player's first preferred locale (on Linux LANG, then LANGUAGE).
    static std::string SystemLanguage();
    // "US": the first preferred locale's country as two capital letters, "" when it names none.
    static std::string SystemCountry();

    static NetworkReachability InternetReachability();
    // Tests pin the answer; nullopt asks the machine again.
    static void SetInternetReachabilityOverride(std::optional<NetworkReachability> reachability);

    static std::string ApplicationName();     // "Tilewright"
    static std::string ApplicationVersion();  // from the build
    static std::string ApplicationIdentifier();  // "com.tilewright.game"
    // The folder of the running program, "" when the system cannot tell.
    static std::string ExecutableFolder();

    // Opens an http:, https: or mailto: address in the desktop's handler. Anything else,
    // no display or no handler: logged, false.
    static bool OpenURL(std::string_view url);
    // Tests and headless runs take the checked address here instead of a browser.
    using UrlHandler = std::function<bool(const std::string& url)>;
    static void SetOpenURLHandler(UrlHandler handler);

    // The desktop has no share sheet: logs what would be shared; false when the file
    // cannot be read.
    static bool ShareFile(std::string_view path, std::string_view text);
};

}  // namespace engine
