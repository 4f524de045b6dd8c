#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "save/OrderedDictionary.h"
#include "save/SavedEntityData.h"

namespace EntitySaveSystem {

/// The whole save document: one record per entity id. Records are shared with the entities bound to them, so a
/// listener's write reaches the document.
class SaveData {
public:
    SaveData() = default;
    /// Copies are deep: a copy shares no record with the original, so it can be written out on another thread
    /// while listeners go on changing the original.
    SaveData(const SaveData& other);
    SaveData& operator=(const SaveData& other);
    SaveData(SaveData&&) = default;
    SaveData& operator=(SaveData&&) = default;
    ~SaveData() = default;

    Util::OrderedDictionary<std::shared_ptr<SavedEntityData>> entities;
};

/// The document as compact JSON: {"entities":{"<id>":{"data":{"<key>":<value>,...}},...}}, members in dictionary
/// order, values as Util::AppendJsonValue writes them.
std::string ToJsonText(const SaveData& document);

/// Reads a document's JSON text: integers as 64-bit integers, fractions as 64-bit floats, booleans and strings.
/// Members other than "entities", and other than "data" inside a record, are skipped. False, with the reason, when
/// the text is not valid JSON or not of that shape (a record or its data not an object, a value that is a list,
/// an object or null).
bool FromJsonText(std::string_view text, SaveData& document, std::string& problem);

}  // namespace EntitySaveSystem
