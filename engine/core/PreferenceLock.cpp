#include "engine/core/PreferenceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/PreferenceStore.h"

namespace Engine {

namespace {

std::string LockErrorText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Opens the lock file that is there, or makes it; `made` says which. Read-only is enough for a flock,
// and so whoever may read the lock file may lock it. Neither a link nor a FIFO is followed or waited on.
int OpenOrMake(const std::filesystem::path& lockFile, bool& made) {
    made = false;
    // A second try for the holder that made the file between this one's two opens.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) return fd;
        const int fresh = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fresh >= 0 || errno != EEXIST) {
            made = fresh >= 0;
            return fresh;
        }
    }
    return -1;
}

}  // namespace

PreferenceLock::~PreferenceLock() { Release(); }

PreferenceLock::PreferenceLock(PreferenceLock&& other) noexcept
    : fd(std::exchange(other.fd, -1)), lockFile(std::move(other.lockFile)) {}

PreferenceLock& PreferenceLock::operator=(PreferenceLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd = std::exchange(other.fd, -1);
        lockFile = std::move(other.lockFile);
    }
    return *this;
}

void PreferenceLock::Release() {
    // Closing the only descriptor of the open file lets the lock go.
    if (fd >= 0) ::close(fd);
    fd = -1;
}

PreferenceLock::Outcome PreferenceLock::Take(const std::filesystem::path& file, std::string& why) {
    Release();
    const std::optional<std::filesystem::path> target = PreferenceStore::SaveTarget(file);
    if (!target) {
        why = LockErrorText(ELOOP);
        return Outcome::Failed;
    }
    lockFile = PreferenceStore::LockFile(*target);
    struct stat status {};
    if (::lstat(lockFile.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        why = fmt::format("its lock file {0} is not a regular file", lockFile.string());
        return Outcome::Failed;
    }
    bool made = false;
    const int opened = OpenOrMake(lockFile, made);
    if (opened < 0) {
        why = fmt::format("opening its lock file {0} failed: {1}", lockFile.string(), LockErrorText(errno));
        return Outcome::Failed;
    }
    // Closed on every way out but the one that keeps it.
    PreferenceLock holder;
    holder.fd = opened;
    if (::fstat(opened, &status) != 0 || !S_ISREG(status.st_mode)) {
        why = fmt::format("its lock file {0} is not a regular file", lockFile.string());
        return Outcome::Failed;
    }
    struct stat owner {};
    if (made && ::stat(target->c_str(), &owner) == 0 && (owner.st_uid != status.st_uid || owner.st_gid != status.st_gid) &&
        ::fchown(opened, owner.st_uid, owner.st_gid) != 0) {
        why = fmt::format("giving its lock file {0} the preference file's owner and group failed: {1}", lockFile.string(),
                          LockErrorText(errno));
        return Outcome::Failed;
    }
    while (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) return Outcome::HeldElsewhere;
        why = fmt::format("locking its lock file {0} failed: {1}", lockFile.string(), LockErrorText(errno));
        return Outcome::Failed;
    }
    fd = std::exchange(holder.fd, -1);
    return Outcome::Taken;
}

}  // namespace Engine
