#pragma once
// What a test changes of the process for a while (an environment variable, the working directory),
// put back when the object goes.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace AppTest {

// Sets (or, with none, unsets) an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name(name) {
        if (const char* old = std::getenv(name)) saved = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (saved) ::setenv(name, saved->c_str(), 1);
        else ::unsetenv(name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name;
    std::optional<std::string> saved;
};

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
