/*
 * Reads a regular file whole into a string, refusing it once it proves larger than the caller's
 * cap. The two-argument Read supplies the real system calls and hands over to the other, which
 * opens, checks the type and size on the open descriptor, then reads until a read returns nothing.
 * Failures come back as an outcome with an error text and no file contents.
 */
#include "engine/core/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace Engine {

namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

FileReader::Result Failure(FileReader::Outcome outcome, std::string error) {
    FileReader::Result result;
    result.outcome = outcome;
    result.error = std::move(error);
    return result;
}

}  // namespace

int FileReader::Calls::Open(const char* path, int flags) { return ::open(path, flags); }
int FileReader::Calls::Stat(int fd, struct stat& status) { return ::fstat(fd, &status); }
ssize_t FileReader::Calls::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
int FileReader::Calls::Close(int fd) { return ::close(fd); }

FileReader::Result FileReader::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    Calls calls;
    return Read(path, maxBytes, calls);
}

FileReader::Result FileReader::Read(const std::filesystem::path& path, std::size_t maxBytes, Calls& calls) {
    // Non-blocking, so a FIFO without a writer is opened (and then refused) instead of waited on.
    int fd = -1;
    // A signal can interrupt the open before it completes; that is no verdict on the file, so it
    // is tried again.
    do {
        fd = calls.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        // ENOTDIR means a parent in the path is not a directory, so no file can be there either.
        if (error == ENOENT || error == ENOTDIR) return Failure(Outcome::Missing, ErrnoText(error));
        return Failure(Outcome::Unreadable, ErrnoText(error));
    }
    // Every return after the open goes through here, so the descriptor is closed once. The result
    // is built before the call, so its error text is taken before Close can change errno.
    const auto done = [&](Result result) {
        calls.Close(fd);
        return result;
    };

    struct stat status {};
    if (calls.Stat(fd, status) != 0) return done(Failure(Outcome::Unreadable, ErrnoText(errno)));
    if (!S_ISREG(status.st_mode)) return done(Failure(Outcome::Unreadable, "not a regular file"));
    const auto size = static_cast<std::uintmax_t>(std::max<off_t>(status.st_size, 0));
    if (size > maxBytes) return done(Failure(Outcome::TooLarge, fmt::format("larger than {0} bytes", maxBytes)));

    // One byte past what the file holds shows the end without a second look; a file that grows while
    // it is read gets more room, never past the cap.
    Result result;
    std::string& text = result.text;
    text.resize(static_cast<std::size_t>(size) + 1);
    std::size_t filled = 0;
    for (;;) {
        // A full buffer must grow first: a read of zero bytes returns 0 and would pass for the end
        // of the file. With a cap of 10 and a reported size of 4, the buffer goes 5, 10, 11;
        // filling all 11 proves the file too large.
        if (filled == text.size()) {
            if (text.size() > maxBytes) return done(Failure(Outcome::TooLarge, fmt::format("larger than {0} bytes", maxBytes)));
            text.resize(std::min(text.size() * 2, maxBytes + 1));
        }
        const ssize_t got = calls.Read(fd, text.data() + filled, text.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return done(Failure(Outcome::Unreadable, ErrnoText(errno)));
        }
        // Only a read of nothing ends the loop, since a read may return fewer bytes than asked
        // for.
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > maxBytes) return done(Failure(Outcome::TooLarge, fmt::format("larger than {0} bytes", maxBytes)));
    text.resize(filled);
    result.outcome = Outcome::Read;
    return done(std::move(result));
}

}  // namespace Engine
