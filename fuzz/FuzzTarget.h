#pragma once
// What every fuzz target shares. A target is one file, <name>_fuzz.cpp, whose first
// comment lines tell scripts/fuzz.sh how to run it:
//   // Seeds: globs under the built content folder, or @path for files of this repository
//   // Dictionary: a file of this folder (libFuzzer's -dict)
//   // Options: more libFuzzer flags
// A target feeds its input to one parser the way the game does and stops on a broken
// invariant; the sanitizers catch the rest.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Bad input is logged by the thousand; the fuzzer needs none of it.
inline void Quiet() {
    static const bool done = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)done;
}

[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "fuzz: broken invariant: %s\n", what);
    std::abort();
}

// A content path made from outside data either is refused or names a file inside the
// content folder.
inline void StaysInContent(const std::string& path, std::string_view extension) {
    std::string file = engine::Resources::FilePath(path, extension);
    if (file.empty()) return;
    namespace fs = std::filesystem;
    fs::path root = fs::path(engine::Resources::ContentRoot()).lexically_normal();
    fs::path inside = fs::path(file).lexically_normal().lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") Broken("a content path leaves the content folder");
}

}  // namespace fuzz
