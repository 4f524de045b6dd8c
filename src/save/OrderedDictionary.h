#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace EntitySaveSystem::Util {

/// Where a key was found in an OrderedDictionary, kept by a caller that asks for the same key at every save (an
/// entity for its record). It names the dictionary's keys as they were: once any key is added, it is found afresh.
struct DictionaryPosition {
    uint64_t layout = 0;
    size_t index = 0;
};

/// String-keyed dictionary that keeps its items in the order the keys were first added, as the save document
/// lists them. Small dictionaries (a record's keys) are searched in place; large ones (a document's thousands
/// of entities) build a hash index, so loading and gathering stay linear.
///
/// Copies share their items until one of them is changed, so a save can take a copy of every record for its
/// writer thread at the cost of a reference each; the copy that changes first takes the items for itself. A
/// copy may be read on another thread while the original is changed on this one; each copy itself is used by
/// one thread at a time.
template <class V>
class OrderedDictionary {
public:
    using Item = std::pair<const std::string, V>;

    OrderedDictionary() = default;
    OrderedDictionary(const OrderedDictionary& other) : shared_(other.shared_), layout_(other.layout_) {
        if (shared_ != nullptr) shared_->owners.fetch_add(1, std::memory_order_relaxed);
    }
    OrderedDictionary(OrderedDictionary&& other) noexcept
        : shared_(std::exchange(other.shared_, nullptr)),
          cursor_(std::exchange(other.cursor_, 0)),
          layout_(std::exchange(other.layout_, 0)) {}
    OrderedDictionary& operator=(OrderedDictionary other) noexcept {
        std::swap(shared_, other.shared_);
        std::swap(cursor_, other.cursor_);
        std::swap(layout_, other.layout_);
        return *this;
    }
    ~OrderedDictionary() { Release(); }

    /// Tries the item after the one it found last before it searches, so a walk that meets the keys in the
    /// dictionary's order (a save going over the entities the document was written from, a listener writing
    /// its keys) finds each one by a single comparison, without hashing it.
    V* Find(std::string_view key) {
        const std::vector<Item>& items = Items();
        const size_t at = cursor_ < items.size() && SameKey(items[cursor_].first, key) ? cursor_ : IndexOf(key);
        if (at == npos) return nullptr;
        cursor_ = at + 1;
        return &Own().items[at].second;
    }
    /// The same, reading the value at `position` without comparing keys while no key has been added since the
    /// position was taken (in this dictionary or in the one it was copied from: copies list their keys alike);
    /// otherwise searches and takes the position anew. The position must always be asked with the same key.
    V* Find(std::string_view key, DictionaryPosition& position) {
        if (position.layout == layout_ && layout_ != 0) return &Own().items[position.index].second;
        V* found = Find(key);
        if (found != nullptr) position = {layout_, cursor_ - 1};
        return found;
    }
    const V* Find(std::string_view key) const {
        const size_t at = IndexOf(key);
        return at == npos ? nullptr : &Items()[at].second;
    }
    bool Contains(std::string_view key) const { return IndexOf(key) != npos; }

    /// Overwrites the value of an existing key in place; a new key is appended.
    V& Set(std::string_view key, V value) {
        if (V* existing = Find(key)) return *existing = std::move(value);
        Shared& own = Own();
        own.items.emplace_back(std::string(key), std::move(value));
        layout_ = NextLayout();
        if (!own.index.empty()) {
            own.index.emplace(own.items.back().first, own.items.size() - 1);
        } else if (own.items.size() > kLinearLimit) {
            own.BuildIndex();
        }
        return own.items.back().second;
    }

    /// Changes whenever a key is added, and only then; 0 while there are none. Two dictionaries of one layout
    /// list the same keys in the same order.
    uint64_t Layout() const { return layout_; }
    /// Asks the memory ahead of time for what a copy of this dictionary changes: a walk copying thousands of
    /// dictionaries calls it a few dictionaries ahead, so that their loads overlap.
    void PrefetchForCopy() const {
        if (shared_ != nullptr) __builtin_prefetch(shared_, 1);
    }

    size_t Size() const { return Items().size(); }
    bool Empty() const { return Items().empty(); }

    /// Items in order. Keys are read-only, values may be changed in place (so a shared dictionary takes its
    /// items for itself first; walk a const one to only read).
    auto begin() { return shared_ != nullptr ? Own().items.begin() : MutableIterator(); }
    auto end() { return shared_ != nullptr ? Own().items.end() : MutableIterator(); }
    auto begin() const { return Items().begin(); }
    auto end() const { return Items().end(); }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    static constexpr size_t kLinearLimit = 16;

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    /// The items and their index, with the number of dictionaries sharing them.
    struct Shared {
        Shared() = default;
        Shared(const Shared& other) : items(other.items) {
            if (!other.index.empty()) BuildIndex();
        }
        Shared& operator=(const Shared&) = delete;

        void BuildIndex() {
            index.reserve(items.size() * 2);
            for (size_t i = 0; i < items.size(); ++i) index.emplace(items[i].first, i);
        }

        std::atomic<size_t> owners{1};
        std::vector<Item> items;
        std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index;
    };

    /// Keys are compared at every value a listener writes, and a call to memcmp costs more than comparing the
    /// short keys records use: those of up to 16 bytes are compared here, a word or two at a time.
    static bool SameKey(std::string_view stored, std::string_view key) {
        const size_t size = key.size();
        if (stored.size() != size) return false;
        if (size > 16) return stored == key;
        if (size >= 8) return SameEnds<uint64_t>(stored.data(), key.data(), size);
        if (size >= 4) return SameEnds<uint32_t>(stored.data(), key.data(), size);
        for (size_t i = 0; i < size; ++i) {
            if (stored[i] != key[i]) return false;
        }
        return true;
    }
    /// Compares the first and the last word of two texts of the same size, one to two words long (they overlap
    /// when shorter than two).
    template <class Word>
    static bool SameEnds(const char* a, const char* b, size_t size) {
        const size_t last = size - sizeof(Word);
        return Load<Word>(a) == Load<Word>(b) && Load<Word>(a + last) == Load<Word>(b + last);
    }
    template <class Word>
    static Word Load(const char* at) {
        Word word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }

    /// Value-initialised iterators compare equal: the walk of a dictionary that never had items.
    using MutableIterator = typename std::vector<Item>::iterator;

    static const std::vector<Item>& NoItems() {
        static const std::vector<Item> none;
        return none;
    }
    const std::vector<Item>& Items() const { return shared_ != nullptr ? shared_->items : NoItems(); }

    /// The items, for changing: taken for this dictionary alone first when another copy shares them. Seeing
    /// itself the only owner (acquire) orders every read another thread made through its copy before this
    /// change.
    Shared& Own() {
        if (shared_ != nullptr && shared_->owners.load(std::memory_order_acquire) == 1) [[likely]] {
            return *shared_;
        }
        return TakeOwn();
    }
    /// Out of line: it runs once per dictionary, and every write of a value asks Own() first.
    [[gnu::noinline]] Shared& TakeOwn() {
        if (shared_ == nullptr) {
            shared_ = new Shared();
        } else {
            Shared* own = new Shared(*shared_);
            Release();
            shared_ = own;
        }
        return *shared_;
    }

    void Release() {
        if (shared_ != nullptr && shared_->owners.fetch_sub(1, std::memory_order_acq_rel) == 1) delete shared_;
        shared_ = nullptr;
    }

    /// Layouts are unique across dictionaries, so a position taken in one never matches another's keys.
    static uint64_t NextLayout() {
        static std::atomic<uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    size_t IndexOf(std::string_view key) const {
        if (shared_ == nullptr) return npos;
        if (!shared_->index.empty()) {
            auto found = shared_->index.find(key);
            return found == shared_->index.end() ? npos : found->second;
        }
        const std::vector<Item>& items = shared_->items;
        for (size_t i = 0; i < items.size(); ++i) {
            if (SameKey(items[i].first, key)) return i;
        }
        return npos;
    }

    Shared* shared_ = nullptr;
    /// Where the next search looks first; only searches that may change the dictionary move it.
    size_t cursor_ = 0;
    uint64_t layout_ = 0;
};

}  // namespace EntitySaveSystem::Util
