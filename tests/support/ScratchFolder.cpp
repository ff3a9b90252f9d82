/*
 * Makes uniquely named temporary folders and removes them on destruction. The data variant also
 * redirects the device's data folder, and as its destructor runs before the base's, the device has
 * left the folder before it is deleted.
 */
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <system_error>

#include "platform/Device.h"
#include "platform/Preferences.h"

namespace testing_support {
namespace {

// "stem-Suite.Name-XXXXXX", with the characters of parameterised names that do not
// belong in a file name replaced.
std::string Pattern(std::string_view stem) {
    std::string name(stem);
    // Null outside a running test, in which case the stem alone names the folder.
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
        name += std::string("-") + test->test_suite_name() + "." + test->name();
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == ' '; }, '_');
    return (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
}

}  // namespace

ScratchFolder::ScratchFolder(std::string_view stem) {
    std::string pattern = Pattern(stem);
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a scratch folder like " << pattern;
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, error);
}

ScratchDataFolder::ScratchDataFolder(std::string_view stem) : ScratchFolder(stem) {
    engine::Device::SetDataFolder(Data().string());
    // Must follow SetDataFolder, so that the preferences are read from the new place.
    engine::Preferences::Reload();
}

ScratchDataFolder::~ScratchDataFolder() {
    engine::Device::SetDataFolder("");
    engine::Preferences::Reload();
}

}  // namespace testing_support
