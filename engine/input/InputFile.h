#pragma once
// Reads a whole input file (script or recording) and parses it with T::Parse, naming the file in the
// error text.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <fmt/format.h>

namespace Engine {

template <class T>
std::unique_ptr<T> ParseInputFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot read {0}", path.string());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = T::Parse(text.str(), error);
    if (!parsed) error = fmt::format("{0}: {1}", path.string(), error);
    return parsed;
}

}  // namespace Engine
