/*
 * Validates what a recording is to hold, opens its target and appends lines to it until a write
 * fails or the size cap is reached. The shorter constructors delegate to the longest one, which
 * checks, then calls Open, then sends the head through Put. Write does nothing unless the file is
 * open and no write has failed. Put does the raw writing for head and frames alike, and Fail sets
 * the flag that stops later frames. A refusal before or during opening is reported through
 * openError, a later failure through the log.
 */
#include "engine/input/InputRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/input/InputFrameText.h"

namespace Engine {

namespace {

// Why a file of this kind takes no recording, or nothing when it may.
const char* RefusedKind(mode_t mode) {
    if (S_ISREG(mode) || S_ISCHR(mode)) return nullptr;
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISDIR(mode)) return "a directory";
    return "not a regular file";
}

// Shared by Refusal and Open, so a path gets the same wording whether it is turned down before or
// after opening.
std::string RefusedWhy(const char* kind) {
    return fmt::format("{0}; a recording is written only to a regular file or a character device", kind);
}

}  // namespace

InputRecorder::InputRecorder(const std::filesystem::path& path, std::size_t maxBytes)
    : InputRecorder(path, RecordingSettings(), maxBytes) {}

InputRecorder::InputRecorder(const std::filesystem::path& path, const RecordingSettings& settings, std::size_t maxBytes)
    : InputRecorder(path, settings, std::nullopt, maxBytes) {}

InputRecorder::InputRecorder(const std::filesystem::path& path, const RecordingSettings& settings,
                             const std::optional<std::string>& preferences, std::size_t maxBytes)
    : path(path), maxBytes(maxBytes) {
    // Checked before the file is touched: a recording the replay would refuse is not begun.
    for (const RecordingSetting& setting : settings) {
        if (setting.IsValid()) continue;
        openError = fmt::format("the setting '{0}' '{1}' cannot be recorded", setting.name, setting.value);
        return;
    }
    std::string why;
    // The size is tested first, so text that is too big never reaches FromText and leaves `why`
    // empty; the message below picks its wording by that. FromText serves only as a check here,
    // its result is dropped.
    if (preferences && (preferences->size() > PreferenceStore::MaximumFileBytes || !PreferenceStore::FromText(*preferences, why))) {
        openError = fmt::format("the preferences cannot be recorded: {0}",
                                why.empty() ? fmt::format("they take more than {0} bytes", PreferenceStore::MaximumFileBytes) : why);
        return;
    }
    Open();
    if (fd < 0) return;
    std::string head = std::string(Header) + '\n';
    for (const RecordingSetting& setting : settings) head += setting.name + ' ' + setting.value + '\n';
    std::optional<std::size_t> preferenceLines;
    if (preferences) {
        preferenceLines = 0;
        // Every line of the store's text ends in a newline, and none holds one otherwise.
        for (std::size_t at = 0; at < preferences->size(); ++*preferenceLines) {
            // The text "a\nb\n" becomes "> a\n> b\n" and leaves the count at 2.
            const std::size_t end = preferences->find('\n', at);
            head += std::string(PreferencesPrefix) + preferences->substr(at, end - at) + '\n';
            at = end + 1;
        }
    }
    head += HeadEnd(preferenceLines) + '\n';
    // Frame number 0 in the log means the head, as a replay expects frames to count from 1. The
    // descriptor stays open after such a failure, so IsOpen and Failed are then both true.
    if (!Put(head, why)) Fail(why, 0);
}

std::string InputRecorder::HeadEnd(std::optional<std::size_t> preferenceLines) {
    if (!preferenceLines) return fmt::format("{0}no preferences", HeadEndPrefix);
    return fmt::format("{0}{1} line{2} of preferences", HeadEndPrefix, *preferenceLines, *preferenceLines == 1 ? "" : "s");
}

InputRecorder::~InputRecorder() { Close(); }

std::string InputRecorder::Refusal(const std::filesystem::path& path) {
    struct stat status {};
    // stat follows symbolic links, so a link is judged by its target. A failing stat gives no
    // refusal; Open then reports whatever opening the path says.
    if (::stat(path.c_str(), &status) != 0) return {};
    const char* kind = RefusedKind(status.st_mode);
    return kind ? RefusedWhy(kind) : std::string();
}

void InputRecorder::Open() {
    // Looked at before opening, so a FIFO is named as such rather than by what opening it says.
    openError = Refusal(path);
    if (!openError.empty()) return;
    struct stat status {};
    // Never waits, even if a FIFO took the path's place since; the kind is checked again on what was
    // opened, and only then is a regular file cut to nothing.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        openError = std::strerror(errno);
        return;
    }
    // The message is built before close runs, since close may change errno.
    const auto refuse = [&](std::string why) {
        openError = std::move(why);
        ::close(fd);
    };
    if (::fstat(fd, &status) != 0) return refuse(std::strerror(errno));
    if (const char* kind = RefusedKind(status.st_mode)) return refuse(RefusedWhy(kind));
    if (S_ISREG(status.st_mode) && ::ftruncate(fd, 0) != 0) return refuse(std::strerror(errno));
    // Later writes must wait for the device: with O_NONBLOCK left on, a busy one would answer
    // EAGAIN, which Put takes for a failure.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return refuse(std::strerror(errno));
    regularFile = S_ISREG(status.st_mode);
    // The member is set only after the last check, so a refusal on the way leaves it at -1 and
    // IsOpen false.
    this->fd = fd;
}

bool InputRecorder::Put(std::string_view text, std::string& why) {
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text, so the loop goes on from the first byte not yet
        // written.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n >= 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (errno == EINTR) continue;
        // Formatted before ftruncate below can overwrite errno. With 500 bytes in `written` and 40
        // of a 120-byte line gone out, the file is cut from 540 back to 500.
        why = fmt::format("writing failed: {0}", std::strerror(errno));
        // A line cut short would make the replay refuse the whole file.
        if (done > 0 && regularFile && ::ftruncate(fd, static_cast<off_t>(written)) != 0)
            why += fmt::format(" (and the part written could not be cut off again: {0})", std::strerror(errno));
        return false;
    }
    // Advanced only once the whole text is out, so it stays the length a failed write is cut back
    // to.
    written += text.size();
    return true;
}

void InputRecorder::Write(long long frameNumber, const InputFrame& frame) {
    if (fd < 0 || failed) return;
    const std::string line = InputFrameText::Write(frameNumber, frame) + '\n';
    // Tested before anything is written, so the cap never splits a line. With a cap of 1000 and
    // 950 written, a line of 50 bytes still fits and one of 51 ends the recording.
    if (written + line.size() > maxBytes) {
        Fail(fmt::format("it would grow past {0} bytes", maxBytes), frameNumber);
        return;
    }
    std::string why;
    if (!Put(line, why)) Fail(why, frameNumber);
}

void InputRecorder::Fail(std::string_view why, long long frameNumber) {
    failed = true;
    Log::Error(fmt::format("Could not write the input recording {0} at frame {1}: {2}; the recording stops there.",
                           path.string(), frameNumber, why));
}

bool InputRecorder::Close() {
    // The destructor comes here too after an explicit Close; fd is -1 by then, so no descriptor is
    // closed twice.
    if (fd < 0) return !failed;
    const bool closed = ::close(fd) == 0;
    fd = -1;
    const bool good = closed && !failed;
    // Fail has already logged a failed write, so only a failing close is logged here.
    if (!good && !failed) Log::Error(fmt::format("Could not write the input recording {0}", path.string()));
    return good;
}

}  // namespace Engine
