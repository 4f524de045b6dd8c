#include "save/SaveData.h"

#include <utility>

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

namespace {

/// Writes a document's text one record at a time, so the document and its snapshot share one format.
class DocumentText {
public:
    void BeginRecord(std::string_view id) {
        if (!std::exchange(firstRecord_, false)) out_ += ',';
        Util::AppendJsonString(out_, id);
        out_ += ":{\"data\":{";
        firstValue_ = true;
    }
    void Value(std::string_view key, const SavedValue& value) {
        if (!std::exchange(firstValue_, false)) out_ += ',';
        Util::AppendJsonString(out_, key);
        out_ += ':';
        Util::AppendJsonValue(out_, value);
    }
    void EndRecord() { out_ += "}}"; }
    std::string Finish() && {
        out_ += "}}";
        return std::move(out_);
    }

private:
    std::string out_ = "{\"entities\":{";
    bool firstRecord_ = true;
    bool firstValue_ = true;
};

}  // namespace

SaveDataSnapshot::SaveDataSnapshot(const SaveData& document) {
    size_t idLength = 0;
    for (const auto& [id, record] : document.entities) idLength += id.size();
    ids_.reserve(idLength);
    records_.reserve(document.entities.Size());
    for (const auto& [id, record] : document.entities) {
        ids_ += id;
        records_.push_back({ids_.size(), record ? std::as_const(record->data) : Util::OrderedDictionary<SavedValue>()});
    }
}

std::string ToJsonText(const SaveData& document) {
    DocumentText text;
    for (const auto& [id, record] : document.entities) {
        text.BeginRecord(id);
        if (record) {
            for (const auto& [key, value] : std::as_const(record->data)) text.Value(key, value);
        }
        text.EndRecord();
    }
    return std::move(text).Finish();
}

std::string ToJsonText(const SaveDataSnapshot& snapshot) {
    DocumentText text;
    size_t idStart = 0;
    for (const SaveDataSnapshot::Record& record : snapshot.records_) {
        text.BeginRecord(std::string_view(snapshot.ids_).substr(idStart, record.idEnd - idStart));
        idStart = record.idEnd;
        for (const auto& [key, value] : record.values) text.Value(key, value);
        text.EndRecord();
    }
    return std::move(text).Finish();
}

}  // namespace EntitySaveSystem
