#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace EntitySaveSystem::Util {

/// String-keyed dictionary that keeps its items in the order the keys were first added, as the save document
/// lists them. Small dictionaries (a record's keys) are searched in place; large ones (a document's thousands of
/// entities) build a hash index, so loading and gathering stay linear.
template <class V>
class OrderedDictionary {
public:
    using Item = std::pair<const std::string, V>;

    OrderedDictionary() = default;
    /// A copy takes the items only: copies are made to be read through (a snapshot being written out), so the
    /// index is built again only by the copy's first addition; lookups before that search in place.
    OrderedDictionary(const OrderedDictionary& other) : items_(other.items_) {}
    OrderedDictionary& operator=(const OrderedDictionary& other) {
        if (this != &other) *this = OrderedDictionary(other);
        return *this;
    }
    OrderedDictionary(OrderedDictionary&&) = default;
    OrderedDictionary& operator=(OrderedDictionary&&) = default;
    ~OrderedDictionary() = default;

    /// Tries the item after the one it found last before it searches, so a walk that meets the keys in the
    /// dictionary's order (a save going over the entities the document was written from, a listener writing its
    /// keys) finds each one by a single comparison, without hashing it.
    V* Find(std::string_view key) {
        const size_t at = cursor_ < items_.size() && items_[cursor_].first == key ? cursor_ : IndexOf(key);
        if (at == npos) return nullptr;
        cursor_ = at + 1;
        return &items_[at].second;
    }
    const V* Find(std::string_view key) const {
        const size_t at = IndexOf(key);
        return at == npos ? nullptr : &items_[at].second;
    }
    bool Contains(std::string_view key) const { return IndexOf(key) != npos; }

    /// Overwrites the value of an existing key in place; a new key is appended.
    V& Set(std::string_view key, V value) {
        if (V* existing = Find(key)) return *existing = std::move(value);
        items_.emplace_back(std::string(key), std::move(value));
        if (!index_.empty()) {
            index_.emplace(items_.back().first, items_.size() - 1);
        } else if (items_.size() > kLinearLimit) {
            BuildIndex();
        }
        return items_.back().second;
    }

    size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

    /// Items in order. Keys are read-only, values may be changed in place.
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    static constexpr size_t kLinearLimit = 16;

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    size_t IndexOf(std::string_view key) const {
        if (!index_.empty()) {
            auto found = index_.find(key);
            return found == index_.end() ? npos : found->second;
        }
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].first == key) return i;
        }
        return npos;
    }

    void BuildIndex() {
        index_.reserve(items_.size() * 2);
        for (size_t i = 0; i < items_.size(); ++i) index_.emplace(items_[i].first, i);
    }

    std::vector<Item> items_;
    /// Where the next search looks first; only searches that may change the dictionary move it, so reading a
    /// shared dictionary from several threads stays safe.
    size_t cursor_ = 0;
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
};

}  // namespace EntitySaveSystem::Util
