#pragma once
// File system calls that fail on request, over the real ones: an errno for open or fstat, a read
// error after some bytes, short reads, interruptions, and a file that grows while it is read. Records
// what was asked, so a test can see how much a reader allocated and that every open was closed.
#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/FileReader.h"

namespace EngineTest {

class FaultyFileCalls : public Engine::FileReader::Calls {
public:
    int openError = 0;
    int statError = 0;
    // Fails the read that would go past this many bytes with readError.
    std::size_t readErrorAfter = std::numeric_limits<std::size_t>::max();
    int readError = EIO;
    // At most this many bytes per read.
    std::size_t chunk = std::numeric_limits<std::size_t>::max();
    // Opening and reading are each interrupted (EINTR) this many times before they go through.
    int interruptions = 0;
    // Bytes handed out after the real file has ended, as if it grew.
    std::string grows;

    std::vector<std::size_t> requested;
    int opened = 0;
    int closed = 0;

    int Open(const char* path, int flags) override {
        if (Interrupted(openInterrupts)) return -1;
        if (openError != 0) return Fail(openError);
        const int fd = Calls::Open(path, flags);
        if (fd >= 0) ++opened;
        return fd;
    }
    int Stat(int fd, struct stat& status) override {
        if (statError != 0) return Fail(statError);
        return Calls::Stat(fd, status);
    }
    ssize_t Read(int fd, void* buffer, std::size_t size) override {
        requested.push_back(size);
        if (Interrupted(readInterrupts)) return -1;
        size = std::min(size, chunk);
        if (given + size > readErrorAfter) return Fail(readError);
        ssize_t got = Calls::Read(fd, buffer, size);
        if (got == 0 && grown < grows.size()) {
            got = static_cast<ssize_t>(std::min(size, grows.size() - grown));
            std::memcpy(buffer, grows.data() + grown, static_cast<std::size_t>(got));
            grown += static_cast<std::size_t>(got);
        }
        if (got > 0) given += static_cast<std::size_t>(got);
        return got;
    }
    int Close(int fd) override {
        ++closed;
        return Calls::Close(fd);
    }

private:
    bool Interrupted(int& count) {
        if (count >= interruptions) return false;
        ++count;
        errno = EINTR;
        return true;
    }
    static int Fail(int error) {
        errno = error;
        return -1;
    }
    int openInterrupts = 0, readInterrupts = 0;
    std::size_t given = 0;
    std::size_t grown = 0;
};

}  // namespace EngineTest
