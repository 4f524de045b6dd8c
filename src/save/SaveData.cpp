#include "save/SaveData.h"

#include "save/JsonText.h"

namespace EntitySaveSystem {

SaveData::SaveData(const SaveData& other) : entities(other.entities) {
    for (auto& [id, record] : entities) {
        record = record ? std::make_shared<SavedEntityData>(*record) : std::make_shared<SavedEntityData>();
    }
}

SaveData& SaveData::operator=(const SaveData& other) {
    if (this != &other) *this = SaveData(other);
    return *this;
}

std::string ToJsonText(const SaveData& document) {
    std::string out = "{\"entities\":{";
    bool firstRecord = true;
    for (const auto& [id, record] : document.entities) {
        if (!std::exchange(firstRecord, false)) out += ',';
        Util::AppendJsonString(out, id);
        out += ":{\"data\":{";
        bool firstValue = true;
        if (record) {
            for (const auto& [key, value] : record->data) {
                if (!std::exchange(firstValue, false)) out += ',';
                Util::AppendJsonString(out, key);
                out += ':';
                Util::AppendJsonValue(out, value);
            }
        }
        out += "}}";
    }
    out += "}}";
    return out;
}

}  // namespace EntitySaveSystem
