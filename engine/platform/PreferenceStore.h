#pragma once
// The key-value preference store: text, integer and float values by key. With a file path it loads
// the file when constructed and writes it atomically on Save (temporary file, flush, rename), so a
// crash between write and rename leaves the previous file whole. A damaged file is logged, kept aside
// under another name, and replaced by an empty store.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

class PreferenceStore {
public:
    PreferenceStore() = default;  // in memory only; Save does nothing
    explicit PreferenceStore(std::filesystem::path file);

    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Returns false (and logs) when the file could not be written; the values stay in memory.
    bool Save();

    const std::filesystem::path& File() const { return file; }
    // Where a damaged file was moved at load, if it was.
    const std::optional<std::filesystem::path>& KeptAside() const { return keptAside; }

private:
    using Value = std::variant<std::string, int, float>;
    void Load();
    std::filesystem::path file;
    std::map<std::string, Value> values;
    std::optional<std::filesystem::path> keptAside;
};

}  // namespace Engine
