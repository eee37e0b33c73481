#pragma once
// A name in the system's temporary folder that no other test process uses at the same time: build
// trees run their suites side by side, and ctest runs the tests of one tree in parallel. The process
// id keeps processes apart, the counter the calls of one process.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

namespace EngineTest {

inline std::filesystem::path UniqueTempPath(std::string_view name) {
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           ("velmora-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::string(name));
}

}  // namespace EngineTest
