#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "save/OrderedDictionary.h"
#include "save/SavedEntityData.h"

namespace EntitySaveSystem {

/// The whole save document: one record per entity id. Records are shared with the entities bound to them, so a
/// listener's write reaches the document.
class SaveData {
public:
    SaveData() = default;
    /// Copies are deep: a copy shares no record with the original (the values are shared only until either side
    /// changes them), so it can be written out on another thread while listeners go on changing the original.
    SaveData(const SaveData& other);
    SaveData& operator=(const SaveData& other);
    SaveData(SaveData&&) = default;
    SaveData& operator=(SaveData&&) = default;
    ~SaveData() = default;

    Util::OrderedDictionary<std::shared_ptr<SavedEntityData>> entities;

private:
    friend class SaveDataSnapshot;

    /// The ids end to end, and where each one ends, for the document's keys of one layout.
    struct IdText {
        uint64_t layout = 0;
        std::string text;
        std::vector<size_t> ends;
    };
    /// The ids as the last snapshot took them: saves seldom add an entity, so most snapshots share them.
    std::shared_ptr<const IdText> IdsForSnapshot() const;

    mutable std::shared_ptr<const IdText> snapshotIds_;
};

/// A document frozen to be written out on another thread, as the save manager takes it at every save. Each record's
/// values are shared with the record (the record takes a copy of its own if it is changed while the snapshot is
/// still held), and the ids are copied end to end into one text that snapshots share until an entity is added, so
/// taking it costs a reference per entity; its text is the document's, byte for byte.
class SaveDataSnapshot {
public:
    explicit SaveDataSnapshot(const SaveData& document);

private:
    friend std::string ToJsonText(const SaveDataSnapshot& snapshot);

    std::shared_ptr<const SaveData::IdText> ids_;
    /// Each record's values, in the order of the ids.
    std::vector<Util::OrderedDictionary<SavedValue>> values_;
};

/// The form of the document the save manager writes out (found by argument-dependent lookup).
inline SaveDataSnapshot TakeSnapshot(const SaveData& document) { return SaveDataSnapshot(document); }

/// The document as compact JSON: {"entities":{"<id>":{"data":{"<key>":<value>,...}},...}}, members in dictionary
/// order, values as Util::AppendJsonValue writes them.
std::string ToJsonText(const SaveData& document);
std::string ToJsonText(const SaveDataSnapshot& snapshot);

/// Reads a document's JSON text: integers as 64-bit integers, fractions as 64-bit floats, booleans and strings.
/// Members other than "entities", and other than "data" inside a record, are skipped. False, with the reason, when
/// the text is not valid JSON or not of that shape (a record or its data not an object, a value that is a list,
/// an object or null).
bool FromJsonText(std::string_view text, SaveData& document, std::string& problem);

}  // namespace EntitySaveSystem
