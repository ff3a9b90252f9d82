/*
 * Checks what the game asks of the system: where its data lives, the device's identifier, the
 * language, opening addresses and sharing a file. Device keeps its folder, cached values and
 * address handler globally, so tests switch state by setting another folder, and TearDown clears
 * the handler. EnvironmentScope does the same for environment variables, one case at a time.
 */
#include "platform/Device.h"

#include <filesystem>
#include <optional>
#include <regex>
#include <tuple>
#include <vector>

#include "platform/DataFolderFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class DeviceTest : public testing_support::DataFolderFixture {
protected:
    void TearDown() override {
        // A test's handler refers to that test's local list, so it must not outlive the test.
        Device::SetOpenURLHandler({});
        DataFolderFixture::TearDown();
    }
};

// Sets environment variables for one scope and puts the old values back.
class EnvironmentScope {
public:
    // A null value removes the variable, which differs from setting it to an empty one. The old
    // value is copied before the change, as the pointer from getenv may not survive it.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvironmentScope() {
        // Undone from last to first: if one name was set twice, the value saved first, the
        // original, is put back last and stays.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DeviceTest, DataFilePathCreatesTheFolderAndRefusesNamesOutsideIt) {
    // The folder must not exist yet, so that its presence two lines on can be credited to
    // DataFilePath.
    ASSERT_FALSE(fs::exists(DataFile("")));
    EXPECT_EQ(Device::DataFilePath("SyncData.kvd"), DataFile("SyncData.kvd"));
    EXPECT_TRUE(fs::is_directory(DataFile("")));
    for (const char* bad : {"", ".", "..", "../x", "a/b", "/etc/passwd"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Device::DataFilePath(bad), "");
    }
    // One error for each of the six refused names; the accepted name logged none.
    EXPECT_EQ(errors_.size(), 6u);
}

// Every save of a run asks for the folder; a player hears about it once.
TEST_F(DeviceTest, AFolderThatCannotBeMadeIsReportedOnceUntilAnotherIsSet) {
    // A plain file stands where a parent folder is needed, so creating the data folder below it
    // has to fail, whatever rights the test runs with.
    WriteBytes(root_ + "/file", "not a folder");
    Device::SetDataFolder(root_ + "/file/data");
    for (int save = 0; save < 4; ++save) EXPECT_EQ(Device::DataFilePath("SyncData.kvd"), "");
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("progress will not be saved"), std::string::npos) << errors_[0];
    // Setting a folder, even one just as impossible, starts the reporting afresh, hence the second
    // error.
    Device::SetDataFolder(root_ + "/file/other");
    EXPECT_FALSE(Device::EnsureDataFolder());
    EXPECT_EQ(errors_.size(), 2u);
}

// The system makes the default folder when it is asked for, so every case lives in the
// test's scratch folder. An empty or relative XDG_DATA_HOME does not count.
TEST_F(DeviceTest, DefaultDataFolderFollowsXdg) {
    const std::string xdg = root_ + "/xdg", home = root_ + "/home";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {xdg.c_str(), xdg + "/tilewright"},
        {nullptr, home + "/.local/share/tilewright"},
        {"", home + "/.local/share/tilewright"},
        {"relative/xdg", home + "/.local/share/tilewright"},
    };
    for (const auto& [xdgValue, expected] : cases) {
        SCOPED_TRACE(xdgValue ? xdgValue : "(unset)");
        EnvironmentScope env;
        env.Set("XDG_DATA_HOME", xdgValue);
        env.Set("HOME", home.c_str());
        // An empty name selects the default folder, which is worked out from the variables set
        // just above, so they have to be in place first.
        Device::SetDataFolder("");
        EXPECT_EQ(Device::DataFolder(), expected);
        EXPECT_TRUE(fs::is_directory(expected));
    }
    // The relative value must not merely be passed over in the answer; no folder of that name may
    // appear in the working directory either.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(DeviceTest, UniqueIdentifierIsMadeOnceAndKeptInTheDataFolder) {
    const std::string first = Device::DeviceUniqueIdentifier();
    // The fixed 4 and the [89ab] are the version and variant marks of a random UUID.
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << first;

    Device::SetDataFolder(root_ + "/data");  // forgets the cached value, same folder
    EXPECT_EQ(Device::DeviceUniqueIdentifier(), first);
    Device::SetDataFolder(root_ + "/another");
    // The identifier belongs to the folder: the same folder gives it back from disk, while a new
    // folder gets a new one.
    EXPECT_NE(Device::DeviceUniqueIdentifier(), first);
}

// The first of the player's preferred locales: LANG, then the list in LANGUAGE.
TEST_F(DeviceTest, SystemLanguageComesFromThePreferredLocale) {
    // Each row is LANG, LANGUAGE and the answer. A real locale in LANG beats the list, "C" gives
    // way to it, "C" or nothing without a list means English, and an unknown code gives "Unknown".
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"en_GB.UTF-8", nullptr, "English"}, {"fr_FR.UTF-8", "de:en", "French"}, {"pt_BR", nullptr, "Portuguese"},
        {"C.UTF-8", nullptr, "English"},     {nullptr, nullptr, "English"},       {"C", "es_ES:en", "Spanish"},
        {nullptr, "de", "German"},           {"xx_YY", nullptr, "Unknown"},
    };
    for (const auto& [lang, language, expected] : cases) {
        SCOPED_TRACE(std::string(lang ? lang : "-") + " " + (language ? language : "-"));
        EnvironmentScope env;
        env.Set("LANG", lang);
        env.Set("LANGUAGE", language);
        EXPECT_EQ(Device::SystemLanguage(), expected);
    }
}

TEST_F(DeviceTest, OpenURLPassesOnlyWebAndMailAddresses) {
    std::vector<std::string> opened;
    Device::SetOpenURLHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::vector<std::string> allowed = {
        "https://tilewright.example/store?id=1&ref=2",
        "HTTP://tilewright.example",
        "mailto:support@tilewright.example?subject=Tilewright%20-%20Feedback",
    };
    for (const auto& url : allowed) EXPECT_TRUE(Device::OpenURL(url)) << url;
    // Addresses must arrive unchanged and in order, including the upper-case scheme, which is
    // accepted as it stands.
    EXPECT_EQ(opened, allowed);

    // The scheme must match as a whole, so "httpsx" fails, and a space or line break anywhere
    // refuses the address.
    for (const char* refused : {"", "file:///etc/passwd", "javascript:alert(1)", "--help", "ftp://x.example",
                                "https://a.example/ b", "https://a.example/\n--x", "httpsx://a.example"}) {
        EXPECT_FALSE(Device::OpenURL(refused)) << refused;
    }
    // The handler's list has not grown, so the refused addresses were stopped before reaching it.
    EXPECT_EQ(opened.size(), allowed.size());
}

TEST_F(DeviceTest, OpenURLWithoutADisplayIsRefusedQuietly) {
    EnvironmentScope env;
    // No handler is set here, so the call meets the real path, which must give up under the dummy
    // video driver without logging an error.
    env.Set("SDL_VIDEODRIVER", "dummy");
    EXPECT_FALSE(Device::OpenURL("https://tilewright.example"));
    EXPECT_TRUE(errors_.empty()) << "a headless run is no error";
}

TEST_F(DeviceTest, ShareFileNeedsAReadableFile) {
    // WriteBytes does not create folders, so the data folder has to exist before the picture is
    // written.
    ASSERT_TRUE(Device::EnsureDataFolder());
    WriteBytes(DataFile("screenshot.png"), "png");
    EXPECT_TRUE(Device::ShareFile(DataFile("screenshot.png"), "My picture"));
    EXPECT_FALSE(Device::ShareFile(DataFile("missing.png"), "My picture"));
    EXPECT_TRUE(ErrorMentions("missing.png"));
}

}  // namespace
