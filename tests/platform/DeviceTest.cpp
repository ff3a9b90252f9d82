#include "platform/Device.h"

#include <optional>
#include <regex>

#include "platform/DataFolderFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class DeviceTest : public testing_support::DataFolderFixture {
protected:
    void TearDown() override {
        Device::SetOpenURLHandler({});
        DataFolderFixture::TearDown();
    }
};

// Sets environment variables for one scope and puts the old values back.
class EnvironmentScope {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvironmentScope() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DeviceTest, DataFilePathCreatesTheFolderAndRefusesNamesOutsideIt) {
    ASSERT_FALSE(fs::exists(DataFile("")));
    EXPECT_EQ(Device::DataFilePath("SyncData.kvd"), DataFile("SyncData.kvd"));
    EXPECT_TRUE(fs::is_directory(DataFile("")));
    for (const char* bad : {"", ".", "..", "../x", "a/b", "/etc/passwd"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Device::DataFilePath(bad), "");
    }
    EXPECT_EQ(errors_.size(), 6u);
}

TEST_F(DeviceTest, DefaultDataFolderFollowsXdg) {
    EnvironmentScope env;
    env.Set("XDG_DATA_HOME", "/srv/xdg");
    Device::SetDataFolder("");
    EXPECT_EQ(Device::DataFolder(), "/srv/xdg/tilewright");
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("HOME", "/home/ann");
    Device::SetDataFolder("");
    EXPECT_EQ(Device::DataFolder(), "/home/ann/.local/share/tilewright");
}

TEST_F(DeviceTest, UniqueIdentifierIsMadeOnceAndKeptInTheDataFolder) {
    const std::string first = Device::DeviceUniqueIdentifier();
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << first;

    Device::SetDataFolder(root_ + "/data");  // forgets the cached value, same folder
    EXPECT_EQ(Device::DeviceUniqueIdentifier(), first);
    Device::SetDataFolder(root_ + "/another");
    EXPECT_NE(Device::DeviceUniqueIdentifier(), first);
}

TEST_F(DeviceTest, SystemLanguageComesFromTheLocale) {
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {nullptr, "en_GB.UTF-8", "English"}, {nullptr, "fr_FR.UTF-8", "French"}, {"de_DE", "fr_FR", "German"},
        {nullptr, "pt_BR", "Portuguese"},    {nullptr, "C.UTF-8", "English"},    {nullptr, "xx_YY", "Unknown"},
    };
    for (const auto& [all, lang, expected] : cases) {
        SCOPED_TRACE(lang);
        EnvironmentScope env;
        env.Set("LC_ALL", all);
        env.Set("LC_MESSAGES", nullptr);
        env.Set("LANG", lang);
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
    EXPECT_EQ(opened, allowed);

    for (const char* refused : {"", "file:///etc/passwd", "javascript:alert(1)", "--help", "ftp://x.example",
                                "https://a.example/ b", "https://a.example/\n--x", "httpsx://a.example"}) {
        EXPECT_FALSE(Device::OpenURL(refused)) << refused;
    }
    EXPECT_EQ(opened.size(), allowed.size());
}

TEST_F(DeviceTest, OpenURLWithoutADisplayIsRefusedQuietly) {
    EnvironmentScope env;
    env.Set("SDL_VIDEODRIVER", "dummy");
    EXPECT_FALSE(Device::OpenURL("https://tilewright.example"));
    EXPECT_TRUE(errors_.empty()) << "a headless run is no error";
}

TEST_F(DeviceTest, ShareFileNeedsAReadableFile) {
    ASSERT_TRUE(Device::EnsureDataFolder());
    WriteBytes(DataFile("screenshot.png"), "png");
    EXPECT_TRUE(Device::ShareFile(DataFile("screenshot.png"), "My picture"));
    EXPECT_FALSE(Device::ShareFile(DataFile("missing.png"), "My picture"));
    EXPECT_TRUE(ErrorMentions("missing.png"));
}

}  // namespace
