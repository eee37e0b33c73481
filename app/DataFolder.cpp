/*
 * Picks the folder for the game's lasting data from the environment, and checks or builds a folder
 * path one part at a time. Locate does not look at the disk. CannotMake and Make walk the same
 * normalised path from the top down, the first only looking, the second making what is missing.
 * Nothing is kept between calls, so what CannotMake saw may have changed by the time Make runs.
 */
#include "app/DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

namespace Velmora::App {

namespace {

// An unset, empty or relative value gives none, so Locate moves on: XDG_DATA_HOME=data is passed
// over for HOME.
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

std::string DataFolder::CannotMake(const std::filesystem::path& folder) {
    std::filesystem::path at;
    for (const std::filesystem::path& part : folder.lexically_normal()) {
        const std::filesystem::path above = at;
        at /= part;
        // A trailing slash leaves an empty last part; that and the root are passed over.
        if (part.empty() || at == at.root_path()) continue;
        struct stat status {};
        if (::stat(at.c_str(), &status) == 0) {
            if (S_ISDIR(status.st_mode)) continue;
            return fmt::format("{0} is not a folder", at.string());
        }
        if (errno != ENOENT) return fmt::format("{0}: {1}", at.string(), std::strerror(errno));
        // The first missing part: Make makes it, and what lies below it, in the folder above it.
        if (::access(above.c_str(), W_OK | X_OK) != 0) return fmt::format("{0}: {1}", at.string(), std::strerror(errno));
        return {};
    }
    return {};
}

bool DataFolder::Make(const std::filesystem::path& folder, std::string& why) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder.lexically_normal()) {
        made /= part;
        if (part.empty() || made == made.root_path()) continue;
        // Making comes before looking, so a folder another process makes in the meantime counts as
        // there.
        if (::mkdir(made.c_str(), 0700) == 0) continue;
        // Kept at once, since the stat below may change errno and the message needs mkdir's
        // reason.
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
