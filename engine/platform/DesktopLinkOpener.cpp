/*
 * Spawns the opener and returns without waiting; true means the program started, not that it
 * showed the link.
 */
#include "engine/platform/DesktopLinkOpener.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace Engine {

bool DesktopLinkOpener::Open(const std::string& url) {
    // The argument vector takes non-const pointers, hence these copies.
    std::string programArgument = program;
    std::string urlArgument = url;
    char* argv[] = {programArgument.data(), urlArgument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself.
    const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log::ErrorFormat("Browser: could not start {0}: {1}.", program, std::strerror(failed));
        return false;
    }
    std::thread([child] {
        int status = 0;
        // Retries when a signal interrupts the wait; otherwise the child could stay a zombie.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace Engine
