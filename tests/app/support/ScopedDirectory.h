#pragma once
// The working directory a test changes for a while, put back when the object goes.
#include <filesystem>

namespace AppTest {

// Runs from `directory` as the working directory, and goes back.
class ScopedDirectory {
public:
    explicit ScopedDirectory(const std::filesystem::path& directory) : saved(std::filesystem::current_path()) {
        std::filesystem::current_path(directory);
    }
    ~ScopedDirectory() { std::filesystem::current_path(saved); }
    ScopedDirectory(const ScopedDirectory&) = delete;
    ScopedDirectory& operator=(const ScopedDirectory&) = delete;

private:
    std::filesystem::path saved;
};

}  // namespace AppTest
