#pragma once
// Keeps a preference file to one holder at a time, so that two processes playing on one file cannot
// each save over what the other saved. The lock is an exclusive flock on the file's lock file
// (PreferenceStore::LockFile, beside the file a save replaces), not on the preference file itself: a
// save renames a new file onto that one, and a lock on the old file would not hold the new. The lock
// file is opened, or made when missing, and never removed: a holder that removed it could let the
// next one lock a file of the same name that a third has just made. Being a flock, the lock belongs
// to the open file, so two locks in one process exclude each other as two processes do, and the
// system lets it go when the process ends, however it ends: a killed holder leaves nothing stale. A
// lock file made beside another user's preference file (by root) is given that file's owner and
// group, so the owner's own runs can still open it.
#include <filesystem>
#include <string>

namespace Engine {

class PreferenceLock {
public:
    enum class Outcome {
        Taken,
        HeldElsewhere,  // another holder has it, in this process or another
        Failed,         // the lock file could not be opened, made or locked (`why` says why)
    };

    PreferenceLock() = default;  // holds nothing
    ~PreferenceLock();
    PreferenceLock(PreferenceLock&& other) noexcept;
    PreferenceLock& operator=(PreferenceLock&& other) noexcept;
    PreferenceLock(const PreferenceLock&) = delete;
    PreferenceLock& operator=(const PreferenceLock&) = delete;

    // Locks the preference file `file` (through whatever links lead to it), without waiting. Whatever
    // this object held before is let go first.
    Outcome Take(const std::filesystem::path& file, std::string& why);
    bool Held() const { return fd >= 0; }
    // The lock file, once Take has looked for it.
    const std::filesystem::path& LockFile() const { return lockFile; }

private:
    void Release();
    int fd = -1;
    std::filesystem::path lockFile;
};

}  // namespace Engine
