/*
 * Backs the record's templated accessors with plain functions: one turns JSON into text, the
 * others log why a value was not stored or gave way to the default.
 */
#include "save/SavedEntityData.h"

#include "platform/log/Log.h"

namespace EntitySaveSystem {

std::string SavedEntityData::CompactText(const engine::Json& json) {
    // An indent of -1 keeps the text on one line. The replace handler swaps invalid UTF-8 for
    // U+FFFD, where the default handler would throw and the value would not be stored.
    return json.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

void SavedEntityData::ReportUnreadable(std::string_view key, const SavedValue& stored, const SavedValue& wanted) {
    engine::Log::Warning("[SavedEntityData] '{}' holds {}, which cannot be read as {}; using the default", key,
                         Util::KindOf(stored), Util::KindOf(wanted));
}

void SavedEntityData::ReportSerializeFailure(std::string_view key, const char* reason) {
    engine::Log::Error("[SavedEntityData] the value for '{}' could not be turned into JSON ({}); nothing was stored",
                       key, reason);
}

void SavedEntityData::ReportDeserializeFailure(std::string_view key, const char* reason) {
    engine::Log::Warning("[SavedEntityData] the JSON text under '{}' could not be read ({}); using the default", key,
                         reason);
}

}  // namespace EntitySaveSystem
