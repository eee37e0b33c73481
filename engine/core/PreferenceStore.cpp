#include "engine/core/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"

// File format, one entry per line, every line ended by '\n':
//   VelmoraPreferences 1
//   <type>\t<key>\t<value>
// where type is 's' (text), 'i' (integer, decimal without leading zeros) or 'f' (a finite float, the
// shortest text that reads back to the same bits). Keys are never empty. Keys and text values escape
// backslash, tab, newline, carriage return and every other control byte, so any byte string survives;
// bytes from 0x80 up are written as they are. The reader accepts nothing the writer would not produce
// (another spelling of a number, nan or inf, an empty key): anything else means the file is not ours
// or not whole.

namespace Engine {
namespace {

constexpr std::string_view header = "VelmoraPreferences 1";

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                if (IsControl(c)) {
                    out += "\\x";
                    out += hex[c >> 4];
                    out += hex[c & 0xf];
                } else {
                    out += ch;
                }
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Returns an empty optional (and sets the reason) for a field the writer could not have produced.
std::optional<std::string> Unescape(std::string_view field, std::string& reason) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char ch = field[i];
        if (IsControl(static_cast<unsigned char>(ch))) {
            reason = "unescaped control byte";
            return std::nullopt;
        }
        if (ch != '\\') {
            out += ch;
            continue;
        }
        if (++i == field.size()) {
            reason = "escape at end of field";
            return std::nullopt;
        }
        switch (field[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 'x': {
                const int high = i + 1 < field.size() ? HexDigit(field[i + 1]) : -1;
                const int low = i + 2 < field.size() ? HexDigit(field[i + 2]) : -1;
                if (high < 0 || low < 0) {
                    reason = "bad \\x escape";
                    return std::nullopt;
                }
                out += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default:
                reason = "unknown escape";
                return std::nullopt;
        }
    }
    return out;
}

template <class T>
void AppendNumber(std::string& out, T value) {
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ptr);
}

// Only the one spelling the writer gives a number: "007", "-0", "1e1" or "0.50" were written by
// something else.
template <class T>
std::optional<T> ParseNumber(std::string_view field) {
    T value{};
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (ec != std::errc() || ptr != end || field.empty()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    std::string written;
    AppendNumber(written, value);
    if (written != field) return std::nullopt;
    return value;
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Writes all of data, retrying short writes and interruptions.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable. Some file systems refuse to sync a directory; the file's own data
// is already on disk by then, so a failure here is not worth failing the save for.
void SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file(std::move(file)) {
    FileReader::Calls calls;
    if (!this->file.empty()) Load(calls);
}

PreferenceStore::PreferenceStore(std::filesystem::path file, FileReader::Calls& calls) : file(std::move(file)) {
    if (!this->file.empty()) Load(calls);
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const auto* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

bool PreferenceStore::Accepts(const std::string& key) const {
    if (!key.empty()) return true;
    Log::Error("A preference cannot have an empty key; the value is not stored.");
    return false;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    if (Accepts(key)) values[key] = value;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    if (Accepts(key)) values[key] = value;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    if (!Accepts(key)) return;
    if (!std::isfinite(value)) {
        Log::ErrorFormat("Preference '{}' cannot hold {}; the value is not stored.", key, value);
        return;
    }
    values[key] = value;
}
bool PreferenceStore::HasKey(const std::string& key) const { return values.contains(key); }
void PreferenceStore::DeleteKey(const std::string& key) { values.erase(key); }
void PreferenceStore::DeleteAll() { values.clear(); }

std::string PreferenceStore::Text() const {
    std::string text(header);
    text += '\n';
    for (const auto& [key, value] : values) {
        if (const auto* s = std::get_if<std::string>(&value)) {
            text += "s\t";
            AppendEscaped(text, key);
            text += '\t';
            AppendEscaped(text, *s);
        } else if (const auto* i = std::get_if<int>(&value)) {
            text += "i\t";
            AppendEscaped(text, key);
            text += '\t';
            AppendNumber(text, *i);
        } else {
            text += "f\t";
            AppendEscaped(text, key);
            text += '\t';
            AppendNumber(text, std::get<float>(value));
        }
        text += '\n';
    }
    return text;
}

std::optional<std::filesystem::path> PreferenceStore::SaveTarget(const std::filesystem::path& file) {
    // As many links as the system itself follows in one path.
    constexpr int MaximumLinks = 40;
    std::filesystem::path at = file;
    for (int links = 0; links <= MaximumLinks; ++links) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) return at;
        const std::filesystem::path to = std::filesystem::read_symlink(at, ec);
        if (ec) return std::nullopt;
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return std::nullopt;
}

std::filesystem::path PreferenceStore::TemporaryFile(const std::filesystem::path& target) { return WithSuffix(target, ".tmp"); }

std::filesystem::path PreferenceStore::LockFile(const std::filesystem::path& target) { return WithSuffix(target, ".lock"); }

std::filesystem::path PreferenceStore::KeptAsideFile(const std::filesystem::path& target, int n) {
    return WithSuffix(target, n == 0 ? ".damaged" : ".damaged." + std::to_string(n));
}

std::vector<std::filesystem::path> PreferenceStore::PathsWritten(const std::filesystem::path& file) {
    if (file.empty()) return {};
    const std::filesystem::path target = SaveTarget(file).value_or(file);
    std::vector<std::filesystem::path> paths = {target, TemporaryFile(target), LockFile(target)};
    for (int n = 0; n < MaximumKeptDamagedFiles; ++n) paths.push_back(KeptAsideFile(target, n));
    return paths;
}

bool PreferenceStore::Save() {
    if (file.empty()) return true;
    if (loadFailure) {
        Log::ErrorFormat("Preferences not saved to '{}': the file could not be read at start ({}), so it is left as it is.",
                         file.string(), *loadFailure);
        return false;
    }
    const std::string text = Text();
    // The reader would refuse it, so writing it would lose everything at the next start.
    if (text.size() > MaximumFileBytes) {
        Log::ErrorFormat("Could not save preferences to '{}': they would take more than {} bytes.", file.string(),
                         MaximumFileBytes);
        return false;
    }
    // A link is followed, so the file it leads to is updated, in its own folder, and the link stays.
    const std::optional<std::filesystem::path> target = SaveTarget(file);
    if (!target) {
        Log::ErrorFormat("Could not save preferences to '{}': {}", file.string(), ErrnoText(ELOOP));
        return false;
    }
    // The new file takes the old one's owner, group and mode; one that may not be written is not
    // replaced either (the mode decides even for a user whom the system would let write it).
    struct stat old {};
    const bool replacing = ::stat(target->c_str(), &old) == 0;
    // What a link has come to lead to since the load (a device, a FIFO) is no file of ours to replace.
    if (replacing && !S_ISREG(old.st_mode)) {
        Log::ErrorFormat("Preferences not saved to '{}': it is not a regular file, so it is left as it is.", file.string());
        return false;
    }
    if (replacing && ((old.st_mode & 0222) == 0 || ::access(target->c_str(), W_OK) != 0)) {
        Log::ErrorFormat("Preferences not saved to '{}': the file is read-only, so it is left as it is.", file.string());
        return false;
    }

    const std::filesystem::path temporary = TemporaryFile(*target);
    const auto fail = [&](std::string_view step, int error) {
        Log::ErrorFormat("Could not save preferences to '{}': {} failed: {}", file.string(), step, ErrnoText(error));
        ::unlink(temporary.c_str());
        return false;
    };

    // A stale temporary file from an interrupted save is removed rather than opened, so whatever it is
    // (a partial file, a link) it cannot redirect or corrupt this write.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR)
        return fail("removing the old temporary file", errno);
    // A first file follows the umask.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        Log::ErrorFormat("Could not save preferences to '{}': creating '{}' failed: {}", file.string(),
                         temporary.string(), ErrnoText(error));
        return false;
    }
    // The owner first: a change of owner may clear the set-id bits the mode then puts back. A user who
    // may not give the file its owner or group gets no file that is theirs in its place.
    if (replacing && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        const int error = errno;
        ::close(fd);
        return fail("keeping the file's owner and group", error);
    }
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) {
        const int error = errno;
        ::close(fd);
        return fail("keeping the file's mode", error);
    }
    if (!WriteAll(fd, text)) {
        const int error = errno;
        ::close(fd);
        return fail("writing", error);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return fail("flushing", error);
    }
    if (::close(fd) != 0) return fail("closing", errno);
    if (::rename(temporary.c_str(), target->c_str()) != 0) return fail("renaming", errno);
    SyncDirectory(target->parent_path());
    return true;
}

std::optional<PreferenceStore> PreferenceStore::FromText(std::string_view text, std::string& reason, std::size_t firstLine) {
    std::map<std::string, Value> loaded;
    std::size_t lineNumber = 0;
    std::string_view rest = text;
    const auto lineFault = [&](std::string_view what) {
        reason = "line " + std::to_string(lineNumber + firstLine - 1) + ": " + std::string(what);
        return std::nullopt;
    };
    while (!rest.empty()) {
        ++lineNumber;
        const std::size_t newline = rest.find('\n');
        if (newline == std::string_view::npos) return lineFault("unterminated line");
        const std::string_view line = rest.substr(0, newline);
        rest.remove_prefix(newline + 1);
        if (lineNumber == 1) {
            if (line != header) return lineFault("unknown header");
            continue;
        }
        const std::size_t firstTab = line.find('\t');
        const std::size_t secondTab = firstTab == std::string_view::npos ? firstTab : line.find('\t', firstTab + 1);
        if (secondTab == std::string_view::npos || line.find('\t', secondTab + 1) != std::string_view::npos)
            return lineFault("expected three tab-separated fields");
        const std::string_view type = line.substr(0, firstTab);
        const std::string_view keyField = line.substr(firstTab + 1, secondTab - firstTab - 1);
        const std::string_view valueField = line.substr(secondTab + 1);

        std::string escapeFault;
        auto key = Unescape(keyField, escapeFault);
        if (!key) return lineFault("key: " + escapeFault);
        if (key->empty()) return lineFault("empty key");
        if (loaded.contains(*key)) return lineFault("duplicate key");

        if (type == "s") {
            auto value = Unescape(valueField, escapeFault);
            if (!value) return lineFault("value: " + escapeFault);
            loaded.emplace(std::move(*key), std::move(*value));
        } else if (type == "i") {
            const auto value = ParseNumber<int>(valueField);
            if (!value) return lineFault("bad integer");
            loaded.emplace(std::move(*key), *value);
        } else if (type == "f") {
            const auto value = ParseNumber<float>(valueField);
            if (!value) return lineFault("bad float");
            loaded.emplace(std::move(*key), *value);
        } else {
            return lineFault("unknown type");
        }
    }
    // An empty file has no header. The writer always writes one and replaces the file in one rename,
    // so an empty file was cut short or written by something else: keep it for a look.
    if (lineNumber == 0) {
        reason = "empty file";
        return std::nullopt;
    }
    PreferenceStore store;
    store.values = std::move(loaded);
    return store;
}

void PreferenceStore::Load(FileReader::Calls& calls) {
    FileReader::Result read = FileReader::Read(file, MaximumFileBytes, calls);
    if (read.outcome == FileReader::Outcome::Missing) return;
    if (read.outcome == FileReader::Outcome::Unreadable) {
        loadFailure = read.error;
        Log::ErrorFormat("Could not read preferences from '{}': {}; this run starts empty and will not save to it.",
                         file.string(), read.error);
        return;
    }
    std::string reason = read.error;
    if (read.outcome == FileReader::Outcome::Read) {
        if (auto parsed = FromText(read.text, reason)) {
            values = std::move(parsed->values);
            return;
        }
    }

    bool droppedOldest = false;
    std::string why;
    const auto aside = KeepAside(droppedOldest, why);
    if (!aside) {
        loadFailure = "damaged (" + reason + ") and could not be kept aside: " + why;
        Log::ErrorFormat("Preference file '{}' is damaged ({}) and could not be kept aside: {}; this run starts empty "
                         "and will not save to it.",
                         file.string(), reason, why);
        return;
    }
    keptAside = aside;
    if (droppedOldest) {
        Log::ErrorFormat("Preference file '{}' is damaged ({}); kept aside as '{}', starting empty; only the newest {} "
                         "damaged copies are kept, so the oldest was removed",
                         file.string(), reason, aside->string(), MaximumKeptDamagedFiles);
    } else {
        Log::ErrorFormat("Preference file '{}' is damaged ({}); kept aside as '{}', starting empty", file.string(), reason,
                         aside->string());
    }
}

std::optional<std::filesystem::path> PreferenceStore::KeepAside(bool& droppedOldest, std::string& why) const {
    // The file a link leads to is what is damaged: moving the link instead would leave the file
    // where it was and put a new file in the link's place, under another lock than the file's.
    const std::filesystem::path target = SaveTarget(file).value_or(file);
    const auto copy = [&target](int n) { return KeptAsideFile(target, n); };
    // A name that cannot even be checked counts as free; the rename then reports why.
    const auto kind = [](const std::filesystem::path& path) {
        std::error_code statusError;
        return std::filesystem::symlink_status(path, statusError).type();
    };
    const auto taken = [&](const std::filesystem::path& path) {
        const auto type = kind(path);
        return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
    };
    int slot = 0;
    while (slot < MaximumKeptDamagedFiles && taken(copy(slot))) ++slot;
    std::error_code ec;
    if (slot == MaximumKeptDamagedFiles) {
        // Only copies the store made itself are moved: a rename over anything else could stop half way.
        for (int n = 0; n < MaximumKeptDamagedFiles; ++n) {
            if (kind(copy(n)) == std::filesystem::file_type::regular) continue;
            why = fmt::format("'{}' is not a regular file", copy(n).string());
            return std::nullopt;
        }
        for (int n = 1; n < MaximumKeptDamagedFiles; ++n) {
            std::filesystem::rename(copy(n), copy(n - 1), ec);
            if (ec) {
                why = fmt::format("'{}' could not be moved down: {}", copy(n).string(), ec.message());
                return std::nullopt;
            }
        }
        droppedOldest = true;
        slot = MaximumKeptDamagedFiles - 1;
    }
    std::filesystem::rename(target, copy(slot), ec);
    if (ec) {
        why = ec.message();
        return std::nullopt;
    }
    return copy(slot);
}

}  // namespace Engine
