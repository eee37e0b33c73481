#include "engine/input/InputReplay.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/PreferenceStore.h"
#include "engine/input/InputFile.h"
#include "engine/input/InputFrameText.h"

namespace Engine {

namespace {

constexpr const char* NoHeader = "not an input recording (no header line)";

// A header's version text as an error quotes it: as it is when it is a short word of printable
// characters, else in quotes, cut short, each byte that is not printable (or is a quote or a
// backslash) written as \xNN.
std::string ShownVersion(std::string_view text) {
    constexpr std::size_t Shown = 24;
    bool plain = !text.empty() && text.size() <= Shown;
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < Shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c <= ' ' || c > '~') plain = false;
        if (c < ' ' || c > '~' || c == '"' || c == '\\') shown += fmt::format("\\x{0:02x}", c);
        else shown += static_cast<char>(c);
    }
    if (plain) return shown;
    return fmt::format("\"{0}{1}\"", shown, text.size() > Shown ? "..." : "");
}

// The format version the header line names, or 0 with `error` saying why there is none this reader
// knows: the line is no recording's header, or it names another version or spells one otherwise than
// the recorder does ("03").
int HeaderVersion(std::string_view line, std::string& error) {
    const std::string_view name = InputRecorder::HeaderPrefix.substr(0, InputRecorder::HeaderPrefix.size() - 1);
    if (line != name && !line.starts_with(InputRecorder::HeaderPrefix)) {
        error = NoHeader;
        return 0;
    }
    const std::string_view version = line.substr(std::min(line.size(), InputRecorder::HeaderPrefix.size()));
    for (int known = 1; known <= InputRecorder::FormatVersion; ++known)
        if (version == std::to_string(known)) return known;
    if (version.empty())
        error = fmt::format("a recording header without its format's version (this game reads 1 to {0})",
                            InputRecorder::FormatVersion);
    else
        error = fmt::format("recording format {0}, which this game does not read (it reads 1 to {1})", ShownVersion(version),
                            InputRecorder::FormatVersion);
    return 0;
}

// Whether a line before the first frame belongs to the head by its first character: a setting or a
// line of the preferences.
bool StartsAHeadLine(int version, char first) {
    return (version >= 2 && first >= 'a' && first <= 'z') || (version >= 3 && first == InputRecorder::PreferencesPrefix.front());
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string CutShort(int lineNumber) {
    return fmt::format("line {0}: cut short (no newline at its end), so the recording's head is not whole", lineNumber);
}

// A "name value" line; false when the line is not one the recorder writes.
bool ReadSetting(std::string_view line, RecordingSetting& setting) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return false;
    setting.name = std::string(line.substr(0, space));
    setting.value = std::string(line.substr(space + 1));
    return setting.IsValid();
}

}  // namespace

std::unique_ptr<InputReplay> InputReplay::Parse(std::string_view text, std::string& error) {
    std::vector<InputFrame> frames;
    RecordingSettings settings;
    std::optional<std::string> preferences;
    int firstPreferenceLine = 0;
    std::size_t preferenceLines = 0;
    std::size_t position = 0;
    int lineNumber = 0;
    int version = 0;
    int cutShortLine = 0;
    // Since the fourth version the head ends in a line of its own, which counts the preference lines;
    // before, it ended at the first frame, and a head cut at the end of a line read as a whole one.
    bool headEnded = false;
    while (position < text.size()) {
        std::size_t end = text.find('\n', position);
        // The recorder ends every line it writes with a newline: a line without one was cut short.
        const bool terminated = end != std::string_view::npos;
        if (!terminated) end = text.size();
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (version == 0) {
            // The header's own text cut short is no other header.
            if (!terminated && !line.empty() && InputRecorder::HeaderPrefix.starts_with(line)) {
                error = CutShort(lineNumber);
                return nullptr;
            }
            version = HeaderVersion(line, error);
            if (version == 0) return nullptr;
            if (!terminated) {
                error = CutShort(lineNumber);
                return nullptr;
            }
            continue;
        }
        if (line.empty()) continue;
        const bool inHead = version >= 4 ? !headEnded : frames.empty() && StartsAHeadLine(version, line.front());
        if (!terminated) {
            // Preferences cut short may still read as a store's text, and a setting cut short as a
            // setting: neither can be trusted.
            if (inHead) {
                error = CutShort(lineNumber);
                return nullptr;
            }
            // A frame the recorder did not finish writing, its run killed: the frames before it are whole.
            if (IsDigit(line.front())) {
                cutShortLine = lineNumber;
                break;
            }
        }
        if (version >= 4 && !headEnded && line.front() == InputRecorder::HeadEndPrefix.front()) {
            const std::string due = InputRecorder::HeadEnd(preferences ? std::optional(preferenceLines) : std::nullopt);
            if (line != due) {
                error = fmt::format("line {0}: not the end of the head that was due (\"{1}\")", lineNumber, due);
                return nullptr;
            }
            headEnded = true;
            continue;
        }
        // Then the preferences, each line behind its prefix, up to the end of the head.
        if (version >= 3 && line.starts_with(InputRecorder::PreferencesPrefix.front())) {
            if (!line.starts_with(InputRecorder::PreferencesPrefix)) {
                error = fmt::format("line {0}: not a line of the recorded preferences", lineNumber);
                return nullptr;
            }
            if (!frames.empty()) {
                error = fmt::format("line {0}: recorded preferences after the first frame", lineNumber);
                return nullptr;
            }
            if (headEnded) {
                error = fmt::format("line {0}: recorded preferences after the end of the head", lineNumber);
                return nullptr;
            }
            line.remove_prefix(InputRecorder::PreferencesPrefix.size());
            if (!preferences) {
                preferences.emplace();
                firstPreferenceLine = lineNumber;
            }
            if (preferences->size() + line.size() + 1 > PreferenceStore::MaximumFileBytes) {
                error = fmt::format("line {0}: the recorded preferences take more than {1} bytes", lineNumber,
                                    PreferenceStore::MaximumFileBytes);
                return nullptr;
            }
            *preferences += line;
            *preferences += '\n';
            ++preferenceLines;
            continue;
        }
        // Settings come between the header and the preferences; a frame line starts with its number.
        if (version >= 2 && line.front() >= 'a' && line.front() <= 'z') {
            RecordingSetting setting;
            if (!ReadSetting(line, setting)) {
                error = fmt::format("line {0}: not a setting (a name and a value)", lineNumber);
                return nullptr;
            }
            if (!frames.empty()) {
                error = fmt::format("line {0}: the setting {1} after the first frame", lineNumber, setting.name);
                return nullptr;
            }
            if (headEnded) {
                error = fmt::format("line {0}: the setting {1} after the end of the head", lineNumber, setting.name);
                return nullptr;
            }
            if (preferences) {
                error = fmt::format("line {0}: the setting {1} after the recorded preferences", lineNumber, setting.name);
                return nullptr;
            }
            for (const RecordingSetting& earlier : settings) {
                if (earlier.name != setting.name) continue;
                error = fmt::format("line {0}: the setting {1} a second time", lineNumber, setting.name);
                return nullptr;
            }
            settings.push_back(std::move(setting));
            continue;
        }
        long long number = 0;
        InputFrame frame;
        std::string why;
        if (!InputFrameText::Read(line, number, frame, why)) {
            error = fmt::format("line {0}: {1}", lineNumber, why);
            return nullptr;
        }
        if (version >= 4 && !headEnded) {
            error = fmt::format("line {0}: a frame before the end of the head", lineNumber);
            return nullptr;
        }
        if (number != static_cast<long long>(frames.size()) + 1) {
            error = fmt::format("line {0}: frame {1} where frame {2} was due", lineNumber, number, frames.size() + 1);
            return nullptr;
        }
        frames.push_back(frame);
    }
    if (version == 0) {
        error = NoHeader;
        return nullptr;
    }
    if (version >= 4 && !headEnded) {
        error = fmt::format("line {0}: the recording ends there, before the end of its head", lineNumber);
        return nullptr;
    }
    std::string why;
    if (preferences && !PreferenceStore::FromText(*preferences, why, static_cast<std::size_t>(firstPreferenceLine))) {
        error = why + " in the recorded preferences";
        return nullptr;
    }
    error.clear();
    auto replay = std::make_unique<InputReplay>(std::move(frames), version, std::move(settings), std::move(preferences));
    replay->cutShortLine = cutShortLine;
    return replay;
}

std::unique_ptr<InputReplay> InputReplay::Load(const std::filesystem::path& path, std::string& error) {
    return ParseInputFile<InputReplay>(path, InputRecorder::MaximumFileBytes, error);
}

void InputReplay::Sample(double, double, InputFrame& frame) {
    if (next < frames.size()) frame = frames[next++];
}

}  // namespace Engine
