#pragma once
// A folder of one test's own, made empty when the object is and removed, with all it holds, when the
// object goes: however the test ends, a failed assertion included, nothing is left behind.
#include <filesystem>
#include <string_view>
#include <system_error>

#include "tests/engine/support/TempPath.h"

namespace EngineTest {

class TempFolder {
public:
    // Named by its full path, links resolved, so what a run says of its files reads as the test
    // builds their names.
    explicit TempFolder(std::string_view name) : path(std::filesystem::weakly_canonical(UniqueTempPath(name))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace EngineTest
