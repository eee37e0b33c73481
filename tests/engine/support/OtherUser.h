#pragma once
// A user other than the one running the tests, for tests that root runs to see what is done to the
// files of someone else, or what someone else's process may do: the system's "nobody", in its own
// group and no other.
#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace EngineTest {

struct OtherUser {
    uid_t uid = 0;
    gid_t gid = 0;
    std::string name;
};

// "nobody", when the system has such a user.
inline std::optional<OtherUser> Nobody() {
    const passwd* entry = ::getpwnam("nobody");
    if (!entry) return std::nullopt;
    return OtherUser{entry->pw_uid, entry->pw_gid, entry->pw_name};
}

// Becomes `user`, with no other groups, for the rest of the process: only in a child that runs
// nothing else afterwards. False when the system refuses.
inline bool Become(const OtherUser& user) {
    return ::setgroups(0, nullptr) == 0 && ::setgid(user.gid) == 0 && ::setuid(user.uid) == 0;
}

// Runs `body` in a child process as `user` and returns its exit code: `body`'s, 125 when the child
// could not become `user`, -1 when it did not exit.
template <class Body>
int RunAs(const OtherUser& user, Body body) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) ::_exit(Become(user) ? body() : 125);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace EngineTest
