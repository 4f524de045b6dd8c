#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class PreferenceType { Int, Float, String };

/// "an int", "a float" or "a string", for messages.
std::string_view DescribePreferenceType(PreferenceType type);

/// The key-value store behind level counters, coins and the save document, kept in one JSON file.
/// Each key holds a single int, float or string; setting a different type replaces the old value, and
/// reading through the wrong type yields the default. Keys and string values are UTF-8; invalid sequences
/// are replaced by U+FFFD on the way in, so what is read back always matches what a reload would give.
/// Not thread-safe: use it from the main thread.
class PreferenceStore {
  public:
    /// Loads `file` now. A file that cannot be used is kept aside (see engine::KeepAside) and the store
    /// starts empty; one with unusable values (a string among the ints, 1e23 for an int, ...) is kept aside
    /// too, but its good values are kept and only the bad ones read as their defaults.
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
    /// The type of the value under the key; none when the key is absent.
    std::optional<PreferenceType> TypeOf(std::string_view key) const;
    /// Copies the value under `key`, type and all, to the first free key of `<key>.<reason>-1`, `-2`, ...
    /// and returns that key; empty when `key` is absent.
    std::string KeepAside(std::string_view key, std::string_view reason);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file if anything changed since the last successful save; false if writing failed,
    /// in which case the changes stay pending.
    bool Save();
    /// Saves when changes are pending, unless an earlier failure's wait is not over: after a failed save the
    /// next attempt comes 1 second later, then 2, 4, ... up to a minute. `now` is seconds on a steady clock.
    void SaveWhenDue(double now);
    bool IsDirty() const { return dirty; }
    const std::filesystem::path& File() const { return file; }

  private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    /// Writes the file; false with the reason in `problem` when that failed.
    bool Write(std::string& problem) const;
    /// Moves the file aside and says so; what the store goes on with is `outcome`.
    void KeepDamagedFile(std::string_view problem, std::string_view outcome);
    void Store(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;

    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
    /// Failed saves since the last one that worked.
    int failedSaves = 0;
    /// When SaveWhenDue may try again after a failure.
    double retryAt = 0;
};

}  // namespace engine
