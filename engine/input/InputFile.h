#pragma once
// Reads a whole input file (script or recording) through the size cap of its kind and parses it with
// T::Parse, naming the file in the error text. Only a regular file is read.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/FileReader.h"

namespace Engine {

template <class T>
std::unique_ptr<T> ParseInputFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& error) {
    const FileReader::Result read = FileReader::Read(path, maxBytes);
    if (read.outcome != FileReader::Outcome::Read) {
        error = fmt::format("cannot read {0}: {1}", path.string(), read.error);
        return nullptr;
    }
    auto parsed = T::Parse(read.text, error);
    if (!parsed) error = fmt::format("{0}: {1}", path.string(), error);
    return parsed;
}

}  // namespace Engine
