// velmora: runs the game headless and prints what happens.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "app/CommandLine.h"

namespace {

using Velmora::App::CommandLine;

bool Closed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

}  // namespace

int main(int argc, char** argv) {
    // Nothing the run prints could reach anyone: refused before anything is made.
    if (Closed(STDOUT_FILENO)) {
        std::cerr << "velmora: stdout is closed, so nothing it prints could be written; nothing was run.\n";
        return CommandLine::StartFailed;
    }
    // A closed stderr would be the next file the run opens (its recording, its preference file), and
    // what the run says there would be written into that file: /dev/null, read only, holds the place,
    // and a write to it fails as to a closed stream.
    if (Closed(STDERR_FILENO)) {
        const int placeholder = ::open("/dev/null", O_RDONLY);
        if (placeholder >= 0 && placeholder != STDERR_FILENO) {
            ::dup2(placeholder, STDERR_FILENO);
            ::close(placeholder);
        }
    }
    const int code = CommandLine::Run(argc, argv, std::cout, std::cerr);
    // std::cout keeps what it is given until it is flushed, and only then does a stdout that takes
    // nothing (a full disk) show. The command line flushes and checks what it printed: this is for
    // whatever it did not.
    if (!std::cout) return code;
    errno = 0;
    if (std::cout.flush()) return code;
    std::cerr << "velmora: stdout could not be written" << (errno ? std::string(": ") + std::strerror(errno) : std::string()) << ".\n";
    return code == CommandLine::Success ? CommandLine::StartFailed : code;
}
