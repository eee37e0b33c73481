#include "app/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

namespace Velmora::App {

namespace {

std::optional<std::filesystem::path> AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

}  // namespace

std::optional<std::filesystem::path> DataFolder::Locate(std::string& why) {
    if (auto data = AbsoluteVariable("XDG_DATA_HOME")) return *data / "velmora";
    if (auto home = AbsoluteVariable("HOME")) return *home / ".local" / "share" / "velmora";
    why = "neither XDG_DATA_HOME nor HOME names an absolute folder";
    return std::nullopt;
}

bool DataFolder::Make(const std::filesystem::path& folder, std::string& why) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder.lexically_normal()) {
        made /= part;
        if (part.empty() || made == made.root_path()) continue;
        if (::mkdir(made.c_str(), 0700) == 0) continue;
        const int error = errno;
        struct stat status {};
        if (error == EEXIST && ::stat(made.c_str(), &status) == 0) {
            if (S_ISDIR(status.st_mode)) continue;
            why = fmt::format("{0} is not a folder", made.string());
            return false;
        }
        why = fmt::format("{0}: {1}", made.string(), std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace Velmora::App
