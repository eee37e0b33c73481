#pragma once
// The key-value preference store: text, integer and float values by key. With a file path it loads
// the file when constructed and writes it atomically on Save (temporary file, flush, rename), so a
// crash between write and rename leaves the previous file whole. A save keeps the file's nature: the
// new file takes the old one's owner, group and mode (a first file is the user's and follows the
// umask), a read-only file is not replaced, and a symbolic link is followed, the file it leads to
// being replaced in its own folder. A hard link to the file is not kept: it goes on naming the old
// text.
// A damaged file is logged, kept aside under another name (beside the file a link leads to, so the
// link stays a link and the next save makes the file again where it was), and replaced by an empty
// store; of such copies only the newest few are kept. A file that exists but cannot be read (or a damaged one that
// cannot be kept aside) is never overwritten: the store logs why at load, and every Save of that run
// refuses and returns false.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/FileReader.h"

namespace Engine {

class PreferenceStore {
public:
    // No honest preference file comes near this; a bigger one is treated as damaged rather than read,
    // and Save refuses to write one.
    static constexpr std::size_t MaximumFileBytes = 16u * 1024u * 1024u;
    // Damaged files are kept as "<file>.damaged", "<file>.damaged.1" ... in the order they were found,
    // up to this many; once they are all taken the oldest is removed, the others move down one
    // number, and the newest takes the last.
    static constexpr int MaximumKeptDamagedFiles = 5;

    PreferenceStore() = default;  // in memory only; Save does nothing
    explicit PreferenceStore(std::filesystem::path file);
    // Reads the file through `calls` (tests make reading fail with it).
    PreferenceStore(std::filesystem::path file, FileReader::Calls& calls);

    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    // An empty key, or a float that is not finite, is refused with an error logged: neither could be
    // read back from the file.
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Returns false (and logs) when the file could not be written or must not be; the values stay in
    // memory.
    bool Save();

    const std::filesystem::path& File() const { return file; }
    // Where a save of `file` writes: the file, or the one its links lead to (none for a loop of links).
    static std::optional<std::filesystem::path> SaveTarget(const std::filesystem::path& file);
    static std::filesystem::path TemporaryFile(const std::filesystem::path& target);
    // The file beside `target` that PreferenceLock locks: never the target itself, which a save
    // replaces by another.
    static std::filesystem::path LockFile(const std::filesystem::path& target);
    // The name of the n-th kept-aside copy of a damaged `target` (0 to MaximumKeptDamagedFiles - 1).
    static std::filesystem::path KeptAsideFile(const std::filesystem::path& target, int n);
    // Every path a store of `file`, or the lock on it, may create, replace or rename onto: the save
    // target, its temporary file, its lock file and the kept-aside copies.
    static std::vector<std::filesystem::path> PathsWritten(const std::filesystem::path& file);
    // Where a damaged file was moved at load, if it was.
    const std::optional<std::filesystem::path>& KeptAside() const { return keptAside; }
    // Why the file could not be read at load, when it exists and could not be: Save then refuses.
    const std::optional<std::string>& LoadFailure() const { return loadFailure; }

    // The file's text form of the values, and the reverse (none, with `why` naming the line at
    // fault, for a text the writer would never produce). `firstLine` is the number `why` gives the
    // text's first line, for a text that stands inside another file.
    std::string Text() const;
    static std::optional<PreferenceStore> FromText(std::string_view text, std::string& why, std::size_t firstLine = 1);
    // Holds `other`'s values in place of its own; its file, and whether it may save to it, stay.
    void TakeValuesOf(const PreferenceStore& other) { values = other.values; }

private:
    using Value = std::variant<std::string, int, float>;
    void Load(FileReader::Calls& calls);
    // Moves the damaged file to its copy's name; none (with `why`) when it could not be moved.
    std::optional<std::filesystem::path> KeepAside(bool& droppedOldest, std::string& why) const;
    bool Accepts(const std::string& key) const;
    std::filesystem::path file;
    std::map<std::string, Value> values;
    std::optional<std::filesystem::path> keptAside;
    std::optional<std::string> loadFailure;
};

}  // namespace Engine
