#pragma once
// Reads a whole file of outside data within a size cap. Only a regular file is read: a FIFO, a device
// or a directory is refused without waiting on it, and only what the file holds is allocated (plus
// one byte, so a file that grows past the cap while it is read is caught). The system calls go through
// Calls, so a test can make any step fail the way a real disk or process limit would.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

struct stat;

namespace Engine {

class FileReader {
public:
    class Calls {
    public:
        virtual ~Calls() = default;
        virtual int Open(const char* path, int flags);
        virtual int Stat(int fd, struct stat& status);
        virtual ssize_t Read(int fd, void* buffer, std::size_t size);
        virtual int Close(int fd);
    };

    enum class Outcome {
        Read,        // text holds the whole file
        Missing,     // there is no file at the path
        TooLarge,    // a regular file over the cap; nothing was kept
        Unreadable,  // it exists but could not be read (error says why)
    };
    struct Result {
        Outcome outcome = Outcome::Unreadable;
        std::string text;
        std::string error;
    };

    static Result Read(const std::filesystem::path& path, std::size_t maxBytes);
    static Result Read(const std::filesystem::path& path, std::size_t maxBytes, Calls& calls);
};

}  // namespace Engine
