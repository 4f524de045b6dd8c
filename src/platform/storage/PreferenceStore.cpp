/*
 * Keeps typed preferences in a map in memory and mirrors them to a JSON file with one object per
 * type. Construction loads the file, getters look values up through Find, and setters go through
 * Store, which marks the store dirty only on a real change. Save and SaveWhenDue act on that flag:
 * Write builds the whole document anew for WriteFileAtomically, and only success clears the flag.
 * Loading separates a file that is unusable as a whole from single bad entries, and in both cases
 * tries to move the original aside.
 */
#include "platform/storage/PreferenceStore.h"

#include "platform/storage/Utf8.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonText.h"

namespace engine {
namespace {

// These names are part of the file format: reading and writing share them, and after renaming one,
// the section in existing files would be left out as an unexpected member.
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

// JSON has no NaN or infinities, so those floats are stored under these names.
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kNegativeInfinity = "-Infinity";

// Decides whether Store has anything to save. Values of different types always differ, so float 1
// over int 1 is a change.
bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    // Bitwise, so that storing NaN over NaN is not a change but -0 over +0 is.
    if (const float* x = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// For example, 0.1f is written as 0.10000000149011612, and narrowing that double gives the same
// float again.
nlohmann::ordered_json EncodeFloat(float value) {
    if (std::isnan(value)) return kNaN;
    if (std::isinf(value)) return value > 0 ? kInfinity : kNegativeInfinity;
    // Doubles are written with enough digits to read back bit-exactly, and every float is one.
    return static_cast<double>(value);
}

// Whole numbers are accepted too, so a 3 among the floats reads as 3.0, while 1e39 is refused as
// beyond the float range.
std::optional<float> DecodeFloat(const nlohmann::json& value) {
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        if (name == kNaN) return std::numeric_limits<float>::quiet_NaN();
        if (name == kInfinity) return std::numeric_limits<float>::infinity();
        if (name == kNegativeInfinity) return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // Converting a double beyond the float range is undefined, and we never write one.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(number);
}

// The parser holds non-negative whole numbers as unsigned and negative ones as signed, so each is
// range-checked in its own 64-bit type before narrowing. 3000000000 is refused, not wrapped.
std::optional<int> DecodeInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(number);
    }
    // This is true for unsigned numbers as well, so the unsigned test has to come first:
    // 18446744073709551615 read as a signed 64-bit value would turn into -1 and pass the range
    // check.
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    // Numbers written with a fraction or an exponent, such as 1.0 or 1e3, are held as doubles and
    // end up here even when they are whole.
    return std::nullopt;
}

/// What reading a document found: `unusable` when nothing of it can be trusted, otherwise the parts that were
/// left out (each bad value, section or duplicate) while the rest was read.
struct Damage {
    // Load takes an empty string to mean that the document could be read.
    std::string unusable;
    std::vector<std::string> leftOut;
};

// Adds the members of one section to `values`. A bad member is noted and skipped, so its
// neighbours survive.
template <class Map>
void DecodeSection(const std::string& section, const nlohmann::json& members, Map& values, Damage& damage) {
    for (const auto& [key, value] : members.items()) {
        std::optional<typename Map::mapped_type> decoded;
        if (section == kInts) {
            if (auto number = DecodeInt(value)) decoded = *number;
        } else if (section == kFloats) {
            if (auto number = DecodeFloat(value)) decoded = *number;
        } else if (value.is_string()) {
            decoded = value.template get<std::string>();
        }
        if (!decoded) {
            damage.leftOut.push_back("'" + section + "' holds an unusable value for key '" + key + "'");
        } else if (!values.emplace(key, std::move(*decoded)).second) {
            // The value already in the map wins. nlohmann::json iterates objects in key order, so
            // floats come before ints and strings: a key in both floats and ints keeps its float.
            damage.leftOut.push_back("key '" + key + "' appears with more than one type");
        }
    }
}

// Only a top level that is not an object makes the document unusable. A missing section is no
// damage; it simply adds no values.
template <class Map>
Damage Decode(const nlohmann::json& document, Map& values) {
    Damage damage;
    if (!document.is_object()) {
        damage.unusable = "the top level is not an object";
        return damage;
    }
    for (const auto& [section, members] : document.items()) {
        if (section != kInts && section != kFloats && section != kStrings) {
            damage.leftOut.push_back("unexpected member '" + section + "'");
        } else if (!members.is_object()) {
            damage.leftOut.push_back("'" + section + "' is not an object");
        } else {
            DecodeSection(section, members, values, damage);
        }
    }
    return damage;
}

/// The first few parts left out, for one log line however many there are.
std::string Summarise(const std::vector<std::string>& leftOut) {
    // With 7 parts left out, the text names 5 and ends in "; and 2 more".
    constexpr size_t kListed = 5;
    std::string text;
    for (size_t i = 0; i < leftOut.size() && i < kListed; ++i) text += (i == 0 ? "" : "; ") + leftOut[i];
    if (leftOut.size() > kListed) text += fmt::format("; and {} more", leftOut.size() - kListed);
    return text;
}

}  // namespace

// Load runs in the body, after the default member initialisers, so the dirty flag it may set is
// not reset.
PreferenceStore::PreferenceStore(std::filesystem::path file) : file(std::move(file)) {
    Load();
}

// This attempt is made at once, even if SaveWhenDue would still be waiting. If it fails, the
// pending changes are lost with the object.
PreferenceStore::~PreferenceStore() {
    if (dirty) Save();
}

void PreferenceStore::Load() {
    std::error_code missing;
    // symlink_status looks at the link itself, so a dangling link is not mistaken for a first run:
    // reading it fails below and it is handled as damaged.
    if (std::filesystem::symlink_status(file, missing).type() == std::filesystem::file_type::not_found)
        return;

    Damage damage;
    try {
        // Passing `damage.unusable` collects the reason for the single log line written later, and
        // keeps ReadWholeFile from logging one of its own.
        if (auto bytes = ReadWholeFile(file, &damage.unusable)) {
            nlohmann::json document;
            if (ParseJson(*bytes, document, damage.unusable)) damage = Decode(document, values);
        }
    } catch (const std::exception& failure) {
        damage.unusable = failure.what();
    }
    if (!damage.unusable.empty()) {
        // An exception can arrive half-way through Decode, when some values are already in the
        // map.
        values.clear();
        KeepDamagedFile(damage.unusable, "starting empty");
    } else if (!damage.leftOut.empty()) {
        KeepDamagedFile(Summarise(damage.leftOut), "those values read as their defaults, the rest is kept");
    }
}

void PreferenceStore::KeepDamagedFile(std::string_view problem, std::string_view outcome) {
    // The qualification is needed: inside the class, a plain KeepAside finds the member that
    // copies a key.
    const std::filesystem::path kept = engine::KeepAside(file, "damaged");
    if (kept.empty()) {
        Log::Error("Preferences file '{}' is damaged ({}) and could not be moved aside; {}", file.string(),
                   problem, outcome);
        // The damaged file is still in place here, so dirty is left alone: loading by itself does
        // not overwrite it, only a save after a later change does.
        return;
    }
    Log::Error("Preferences file '{}' is damaged ({}); kept it as '{}'; {}", file.string(), problem,
               kept.string(), outcome);
    // Put a good file back in its place at the next save.
    dirty = true;
}

// Does not look at `retryAt`, so a direct call tries at once even during a wait.
bool PreferenceStore::Save() {
    if (!dirty) return true;
    std::string problem;
    if (!Write(problem)) {
        // One line per outage: a full disk or a locked folder would otherwise fill the log at every attempt.
        if (failedSaves++ == 0) {
            Log::Error("Could not save preferences: {}; trying again, less often each time", problem);
        } else {
            Log::Debug("Could not save preferences, attempt {}: {}", failedSaves, problem);
        }
        return false;
    }
    if (failedSaves > 0) {
        Log::Info("Saved preferences to '{}' again after {} failed attempt(s)", file.string(), failedSaves);
    }
    // Starting from zero again gives the next outage its own error line and a first wait of 1
    // second.
    failedSaves = 0;
    dirty = false;
    return true;
}

void PreferenceStore::SaveWhenDue(double now) {
    // `retryAt` starts at 0, so on a clock that is not negative the first attempt is not held
    // back.
    if (!dirty || now < retryAt) return;
    if (Save()) return;
    constexpr double kFirstWait = 1;
    constexpr double kLongestWait = 60;
    // Save has already counted this failure, so the exponent starts at 0: failures 1, 2 and 3 wait
    // 1, 2 and 4 seconds, the sixth 32, and the seventh 60 instead of 64. Should exp2 ever
    // overflow to infinity, the result is still 60.
    retryAt = now + std::min(kLongestWait, kFirstWait * std::exp2(failedSaves - 1));
}

bool PreferenceStore::Write(std::string& problem) const {
    std::string bytes;
    try {
        // Each inner pair starts with a string, which makes this an object and not an array. The
        // sections are present even when empty and keep this order; within them keys follow the
        // sorted map, so equal contents give equal bytes.
        nlohmann::ordered_json document{{kInts, nlohmann::ordered_json::object()},
                                        {kFloats, nlohmann::ordered_json::object()},
                                        {kStrings, nlohmann::ordered_json::object()}};
        for (const auto& [key, value] : values) {
            if (const int* number = std::get_if<int>(&value)) {
                document[kInts][key] = *number;
            } else if (const float* real = std::get_if<float>(&value)) {
                document[kFloats][key] = EncodeFloat(*real);
            } else {
                document[kStrings][key] = std::get<std::string>(value);
            }
        }
        // Text is repaired on the way in; replacing here as well means a slip can never make saving throw.
        bytes = document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        bytes.push_back('\n');
    } catch (const std::exception& failure) {
        problem = "'" + file.string() + "' could not be made: " + failure.what();
        return false;
    }
    // The reason goes into `problem` instead of the log, so that Save can choose the log level.
    return WriteFileAtomically(file, bytes, &problem);
}

// Repairs the key as Store does, so a key with invalid bytes finds what was stored under it. The
// result points into the map and is valid only until that entry is erased.
const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    auto repaired = RepairedUtf8(key);
    auto found = values.find(repaired ? std::string_view(*repaired) : key);
    return found == values.end() ? nullptr : &found->second;
}

void PreferenceStore::Store(std::string_view key, Value value) {
    auto repaired = RepairedUtf8(key);
    const std::string_view cleanKey = repaired ? std::string_view(*repaired) : key;
    auto found = values.find(cleanKey);
    if (found == values.end()) {
        values.emplace(std::string(cleanKey), std::move(value));
    } else if (!SameValue(found->second, value)) {
        found->second = std::move(value);
    } else {
        // Setting an equal value leaves the flag as it was, so repeating a setting costs no disk
        // write.
        return;
    }
    dirty = true;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Find(key);
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    const float* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // Store repairs only keys, so the value is repaired here. Otherwise the text in memory would
    // differ from what a reload gives, since Write replaces invalid bytes.
    auto repaired = RepairedUtf8(value);
    Store(key, repaired ? std::move(*repaired) : std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::optional<PreferenceType> PreferenceStore::TypeOf(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr) return std::nullopt;
    if (std::holds_alternative<int>(*value)) return PreferenceType::Int;
    if (std::holds_alternative<float>(*value)) return PreferenceType::Float;
    return PreferenceType::String;
}

std::string PreferenceStore::KeepAside(std::string_view key, std::string_view reason) {
    const Value* value = Find(key);
    if (value == nullptr) return {};
    std::string kept;
    // The empty name forces the first round. With key "coins" and reason "old", "coins.old-1" is
    // tried first, and "coins.old-2" if that is taken.
    for (int n = 1; kept.empty() || HasKey(kept); ++n) kept = fmt::format("{}.{}-{}", key, reason, n);
    // Store takes its own copy of the value, and inserting into a std::map leaves pointers to
    // other entries valid.
    Store(kept, *value);
    return kept;
}

std::string_view DescribePreferenceType(PreferenceType type) {
    switch (type) {
        case PreferenceType::Int:
            return "an int";
        case PreferenceType::Float:
            return "a float";
        case PreferenceType::String:
            return "a string";
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new type is not handled above.
    return "a value";
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto repaired = RepairedUtf8(key);
    // Erasing needs an iterator, which Find does not give, so the lookup is repeated here with the
    // same key repair.
    auto found = values.find(repaired ? std::string_view(*repaired) : key);
    if (found == values.end()) return;
    values.erase(found);
    dirty = true;
}

void PreferenceStore::DeleteAll() {
    // Clearing an empty store is no change and must not cause a write.
    if (values.empty()) return;
    values.clear();
    dirty = true;
}

}  // namespace engine
