#pragma once
// A path in the temporary folder that belongs to the running test alone, so tests that
// CTest runs side by side never share files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace testing_support {

inline std::filesystem::path TempPath(const std::string& stem) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = stem + "-" + std::to_string(::getpid());
    if (test) name += std::string("-") + test->test_suite_name() + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parametrised tests have slashes in their names
    return std::filesystem::temp_directory_path() / name;
}

}  // namespace testing_support
