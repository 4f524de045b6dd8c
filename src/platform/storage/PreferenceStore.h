#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// The key-value store behind level counters, coins and the save document, kept in one JSON file.
/// Each key holds a single int, float or string; setting a different type replaces the old value, and
/// reading through the wrong type yields the default. Keys and string values are UTF-8; invalid sequences
/// are replaced by U+FFFD on the way in, so what is read back always matches what a reload would give.
/// Not thread-safe: use it from the main thread.
class PreferenceStore {
  public:
    /// Loads `file` now. A file that cannot be used is kept aside (see KeepAside) and the store starts empty.
    explicit PreferenceStore(std::filesystem::path file);
    /// Saves pending changes.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int value);
    /// Any float is kept exactly, NaN and infinities included.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file if anything changed since the last successful save; false if writing failed,
    /// in which case the changes stay pending.
    bool Save();
    bool IsDirty() const { return dirty; }
    const std::filesystem::path& File() const { return file; }

  private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void Store(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;

    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
};

}  // namespace engine
