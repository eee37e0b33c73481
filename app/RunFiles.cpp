#include "app/RunFiles.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/Content.h"
#include "engine/core/PreferenceLock.h"
#include "engine/core/PreferenceStore.h"
#include "engine/input/InputRecorder.h"

namespace Velmora::App {

namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows in one path.
constexpr int MaximumLinks = 40;

// Where a path leads: made absolute, the links among its folders resolved, and a link at its end
// followed to the end of its chain, dangling or not (a dangling link names the file that opening it
// for writing would make). None for a chain that loops or is longer than the system follows.
std::optional<fs::path> Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path at = fs::absolute(path, ec);
    for (int links = 0; !ec && links <= MaximumLinks; ++links) {
        const fs::path name = at.filename();
        if (name.empty() || name == "." || name == "..") return fs::weakly_canonical(at, ec);
        const fs::path folder = fs::weakly_canonical(at.parent_path(), ec);
        if (ec) break;
        at = folder / name;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
        const fs::path to = fs::read_symlink(at, ec);
        at = to.is_absolute() ? to : folder / to;
    }
    return std::nullopt;
}

// Whether two paths name one file: the same file now (hard links included), or the same place once
// the one that does not exist yet is made, through whatever links lead there.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    const std::optional<fs::path> placeA = Resolved(a), placeB = Resolved(b);
    return placeA && placeB && *placeA == *placeB;
}

struct NamedPath {
    fs::path path;
    std::string name;  // as the message names it
};

// What a save of the preference file, or the run's lock on it, may write besides the file itself.
std::vector<NamedPath> StoreFiles(const fs::path& prefs) {
    using Engine::PreferenceStore;
    std::vector<NamedPath> out;
    const fs::path target = PreferenceStore::SaveTarget(prefs).value_or(prefs);
    for (const fs::path& written : PreferenceStore::PathsWritten(prefs)) {
        const char* role = written == target                                 ? "the file a save of --prefs {0} replaces"
                           : written == PreferenceStore::TemporaryFile(target) ? "the temporary file of --prefs {0}"
                           : written == PreferenceStore::LockFile(target)      ? "the lock file of --prefs {0}"
                                                                               : "a kept-aside copy of --prefs {0}";
        out.push_back({written, fmt::format("{0}, {1}", written.string(), fmt::format(fmt::runtime(role), prefs.string()))});
    }
    return out;
}

std::string UserName(uid_t user) {
    passwd entry {};
    passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(user, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
    return fmt::format("user {0}", user);
}

std::string GroupName(gid_t group) {
    struct group entry {};
    struct group* found = nullptr;
    char buffer[4096];
    if (::getgrgid_r(group, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->gr_name;
    return fmt::format("group {0}", group);
}

bool AmongTheUsersGroups(gid_t group) {
    if (group == ::getegid()) return true;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Why a save by this user could not give the file that replaces `status`'s the same owner and group;
// empty when it can. Only root may give a file away, and a user may give one only a group of theirs.
std::string CannotKeepOwner(const struct stat& status) {
    const uid_t user = ::geteuid();
    if (user == 0) return {};
    if (status.st_uid != user)
        return fmt::format("the file belongs to {0}, and a save by {1} would make it {1}'s, so it is left as it is",
                           UserName(status.st_uid), UserName(user));
    if (!AmongTheUsersGroups(status.st_gid))
        return fmt::format("the file's group {0} is not one of {1}'s, so a save could not keep it, and the file is left as it is",
                           GroupName(status.st_gid), UserName(user));
    return {};
}

// How a file is written: in place (a recording, opened and cut to nothing) or replaced by a new one
// renamed onto it (the preference file).
enum class Writing { InPlace, Replaced };

// Why the run could not write `path`, seen without writing anything; empty when it can. A file that
// is there must be a regular one that is not read-only (a recording takes any file its recorder
// takes, which says why not), and one replaced by another one whose owner and group the new one can
// be given; a new file, or one replaced by another, needs its folder.
std::string CannotWrite(const fs::path& path, Writing writing) {
    const std::optional<fs::path> target = Resolved(path);
    if (!target) return std::strerror(ELOOP);
    struct stat status {};
    if (::stat(target->c_str(), &status) == 0) {
        if (writing == Writing::InPlace && !S_ISREG(status.st_mode)) return Engine::InputRecorder::Refusal(*target);
        if (!S_ISREG(status.st_mode)) return "it is not a regular file, so it is left as it is";
        if ((status.st_mode & 0222) == 0 || ::access(target->c_str(), W_OK) != 0)
            return ::access(target->c_str(), R_OK) == 0 ? "the file is read-only, so it is left as it is"
                                                        : "the file can be neither read nor written, so it is left as it is";
        if (writing == Writing::InPlace) return {};
        if (std::string why = CannotKeepOwner(status); !why.empty()) return why;
    } else if (errno != ENOENT && errno != ENOTDIR) {
        return std::strerror(errno);
    }
    const fs::path folder = target->parent_path();
    if (::stat(folder.c_str(), &status) != 0)
        return errno == ENOENT ? fmt::format("the folder {0} does not exist", folder.string())
                               : fmt::format("the folder {0}: {1}", folder.string(), std::strerror(errno));
    if (!S_ISDIR(status.st_mode)) return fmt::format("{0} is not a folder", folder.string());
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return fmt::format("the folder {0} cannot be written in: {1}", folder.string(), std::strerror(errno));
    return {};
}

// Whether anything is at `path` (a link itself, not what it leads to), its status into `status`; a
// name that cannot even be looked at is said in `why`.
bool Occupied(const fs::path& path, struct stat& status, std::string& why) {
    if (::lstat(path.c_str(), &status) == 0) return true;
    if (errno != ENOENT && errno != ENOTDIR) why = fmt::format("{0}: {1}", path.string(), std::strerror(errno));
    return false;
}

// Why this user could not remove `path` (of status `status`) from its folder; empty when they can. In
// a folder with the sticky bit (as /tmp has) only the file's owner, the folder's owner or root may;
// that the folder can be written in at all is checked with the file a save replaces, beside it.
std::string CannotRemove(const fs::path& path, const struct stat& status) {
    const uid_t user = ::geteuid();
    struct stat folder {};
    const fs::path folderPath = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (user == 0 || status.st_uid == user || ::stat(folderPath.c_str(), &folder) != 0 || (folder.st_mode & S_ISVTX) == 0 ||
        folder.st_uid == user)
        return {};
    return fmt::format("it belongs to {0}, in a folder where only a file's owner may remove it", UserName(status.st_uid));
}

// Why another path a save of `prefs` touches is in its way; empty when none is. A save first removes
// a stale temporary file, whatever it is, so that must be removable; the lock file is opened and the
// kept-aside copies are moved one onto another, so each must be a regular file where there is one.
std::string InTheWayOfASave(const fs::path& prefs) {
    using Engine::PreferenceStore;
    // A loop of links was refused already.
    const fs::path target = PreferenceStore::SaveTarget(prefs).value_or(prefs);
    std::string why;
    struct stat status {};
    const fs::path temporary = PreferenceStore::TemporaryFile(target);
    if (Occupied(temporary, status, why)) {
        if (S_ISDIR(status.st_mode))
            return fmt::format("its temporary file {0} is a folder, which a save cannot remove", temporary.string());
        if (const std::string cannot = CannotRemove(temporary, status); !cannot.empty())
            return fmt::format("its temporary file {0} could not be removed by a save: {1}", temporary.string(), cannot);
    }
    if (!why.empty()) return why;
    const fs::path lock = PreferenceStore::LockFile(target);
    if (Occupied(lock, status, why)) {
        if (!S_ISREG(status.st_mode)) return fmt::format("its lock file {0} is not a regular file", lock.string());
        // A lock needs only a descriptor that reads.
        if (::access(lock.c_str(), R_OK) != 0)
            return fmt::format("its lock file {0} cannot be opened: {1}", lock.string(), std::strerror(errno));
    }
    if (!why.empty()) return why;
    for (int n = 0; n < PreferenceStore::MaximumKeptDamagedFiles; ++n) {
        const fs::path copy = PreferenceStore::KeptAsideFile(target, n);
        if (Occupied(copy, status, why) && !S_ISREG(status.st_mode))
            return fmt::format("{0}, a name its damaged copies are kept aside under, is not a regular file", copy.string());
        if (!why.empty()) return why;
    }
    return {};
}

}  // namespace

bool RunFilesApart(const PlayOptions& options, std::ostream& err) {
    const fs::path prefs = options.preferencesFile.value_or(fs::path());
    std::vector<NamedPath> inputs;
    for (const auto& [option, path] : {std::pair<const char*, std::string>{"--script", options.script}, {"--replay", options.replay}})
        if (!path.empty()) inputs.push_back({path, fmt::format("{0} {1}", option, path)});
    const NamedPath prefsByName{prefs, "--prefs " + prefs.string()};
    const std::vector<NamedPath> store = StoreFiles(prefs);

    const auto refuse = [&](const NamedPath& written, const NamedPath& other) {
        err << fmt::format("velmora: {0} is the same file as {1}; it is not overwritten.\n", written.name, other.name);
        return false;
    };
    // A recording truncates its file: it must be none the run reads or the store writes.
    if (!options.record.empty()) {
        const NamedPath record{options.record, "--record " + options.record};
        for (const NamedPath& input : inputs)
            if (SameFile(record.path, input.path)) return refuse(record, input);
        if (!prefs.empty() && SameFile(record.path, prefs)) return refuse(record, prefsByName);
        for (const NamedPath& written : store)
            if (SameFile(record.path, written.path)) return refuse(record, written);
    }
    // A save replaces the preference file and renames onto its temporary file and copies: none may be
    // an input the run has read.
    if (prefs.empty()) return true;
    for (const NamedPath& input : inputs) {
        if (SameFile(input.path, prefs)) return refuse(input, prefsByName);
        for (const NamedPath& written : store)
            if (SameFile(input.path, written.path)) return refuse(input, written);
    }
    return true;
}

bool RunFilesWritable(const PlayOptions& options, std::ostream& err) {
    if (!options.record.empty())
        if (const std::string why = CannotWrite(options.record, Writing::InPlace); !why.empty()) {
            err << fmt::format("velmora: cannot write the input recording {0}: {1}\n", options.record, why);
            return false;
        }
    if (options.preferencesFile) {
        std::string why = CannotWrite(*options.preferencesFile, Writing::Replaced);
        if (why.empty()) why = InTheWayOfASave(*options.preferencesFile);
        if (!why.empty()) {
            err << fmt::format("velmora: cannot save the preferences to {0}: {1}\n", options.preferencesFile->string(), why);
            return false;
        }
    }
    return true;
}

bool LockRunFiles(const PlayOptions& options, Engine::PreferenceLock& lock, std::ostream& err) {
    if (!options.preferencesFile) return true;
    const fs::path& prefs = *options.preferencesFile;
    std::string why;
    switch (lock.Take(prefs, why)) {
        case Engine::PreferenceLock::Outcome::Taken: return true;
        case Engine::PreferenceLock::Outcome::HeldElsewhere:
            err << fmt::format("velmora: another run holds the preference file {0} (its lock file {1}); one run at a time plays "
                               "on a preference file.\n",
                               prefs.string(), lock.LockFile().string());
            return false;
        case Engine::PreferenceLock::Outcome::Failed:
            err << fmt::format("velmora: cannot lock the preference file {0}: {1}\n", prefs.string(), why);
            return false;
    }
    return false;
}

}  // namespace Velmora::App
