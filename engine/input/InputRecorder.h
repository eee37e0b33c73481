#pragma once
// Writes every sampled frame of a run to a text file. Its head comes first: a header line with the
// format's version, the run's settings (what decided the run besides its input, a "name value" line
// each), the preferences the run started from when it is given them (the preference file's text,
// each line behind "> "), and a line that ends the head and counts the preference lines above it:
//
//   # velmora input recording 4
//   seed 7
//   autopilot no
//   game none
//   level none
//   > VelmoraPreferences 1
//   # end of head: 1 line of preferences
//
// ("N lines of preferences" for more, "no preferences" when none were given). Then one line per frame
// in the form of InputFrameText. The head goes out in one write and each frame line in one of its
// own, as it is made, so a run that ends early, or is killed, keeps every frame it had. A kill in the
// middle of a write can leave the file's last line cut short: the replay knows it by its missing
// newline, and a head cut at a line's end by its missing last line.
// A write that fails (a full disk, the file-size limit) stops the recording with an error logged at
// once, and what it wrote of the line is cut off again, so the file stays whole up to its last
// complete frame; a recording that would outgrow what InputReplay reads is stopped before it does.
//
// Only a regular file (made if missing) or a character device such as /dev/null takes a recording.
// A FIFO or socket is refused without waiting on it: it would hold the run until something reads it,
// and kill it once that reader goes. A block device is refused so a mistyped path never writes over a
// disk.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputFrame.h"

namespace Engine {

// One thing that decided a recorded run besides its input: "seed" "7" is the line "seed 7". A name is
// lower-case letters, a value printable ASCII without spaces, each 1 to MaximumLength characters.
struct RecordingSetting {
    static constexpr std::size_t MaximumLength = 64;

    std::string name;
    std::string value;

    bool IsValid() const {
        if (name.empty() || name.size() > MaximumLength || value.empty() || value.size() > MaximumLength) return false;
        for (const char c : name)
            if (c < 'a' || c > 'z') return false;
        for (const char c : value)
            if (c <= ' ' || c > '~') return false;
        return true;
    }
    bool operator==(const RecordingSetting&) const = default;
};
using RecordingSettings = std::vector<RecordingSetting>;

class InputRecorder {
public:
    // Version 1 had no settings, version 2 no preferences, version 3 no line that ends the head; the
    // replay reads all four.
    static constexpr int FormatVersion = 4;
    static constexpr std::string_view HeaderPrefix = "# velmora input recording ";
    static constexpr std::string_view Header = "# velmora input recording 4";
    // What each line of the recorded preferences starts with.
    static constexpr std::string_view PreferencesPrefix = "> ";
    static constexpr std::string_view HeadEndPrefix = "# end of head: ";
    // The line that ends the head, after that many lines of preferences (none: none were recorded).
    static std::string HeadEnd(std::optional<std::size_t> preferenceLines);
    // Some hours of frames; the replay refuses a bigger file unread.
    static constexpr std::size_t MaximumFileBytes = 256u * 1024u * 1024u;

    // Check IsOpen: a file that cannot be created or is refused, or settings or preferences the
    // replay could not read back, leave the recorder closed, and OpenError says why. `preferences`
    // is a preference file's text (PreferenceStore::Text), recorded when given.
    explicit InputRecorder(const std::filesystem::path& path, std::size_t maxBytes = MaximumFileBytes);
    InputRecorder(const std::filesystem::path& path, const RecordingSettings& settings, std::size_t maxBytes = MaximumFileBytes);
    InputRecorder(const std::filesystem::path& path, const RecordingSettings& settings,
                  const std::optional<std::string>& preferences, std::size_t maxBytes = MaximumFileBytes);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Why the file at `path` takes no recording, by its kind, seen without opening it; empty when it
    // may (a regular file or a character device) or when nothing is there yet.
    static std::string Refusal(const std::filesystem::path& path);

    bool IsOpen() const { return fd >= 0; }
    const std::string& OpenError() const { return openError; }
    const std::filesystem::path& Path() const { return path; }
    void Write(long long frameNumber, const InputFrame& frame);
    // Closes; false (with an error logged) when the file could not be written whole.
    bool Close();
    // A write failed or the recording reached its cap: the file lacks frames of the run.
    bool Failed() const { return failed; }

private:
    void Open();
    // False, with errno's reason in `why`, when `text` did not go out whole.
    bool Put(std::string_view text, std::string& why);
    void Fail(std::string_view why, long long frameNumber);

    std::filesystem::path path;
    int fd = -1;
    bool regularFile = false;
    std::string openError;
    std::size_t maxBytes;
    // Bytes of whole lines in the file.
    std::size_t written = 0;
    bool failed = false;
};

}  // namespace Engine
