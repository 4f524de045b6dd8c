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

std::shared_ptr<const SaveData::IdText> SaveData::IdsForSnapshot() const {
    if (snapshotIds_ && snapshotIds_->layout == entities.Layout()) return snapshotIds_;
    auto ids = std::make_shared<IdText>();
    ids->layout = entities.Layout();
    size_t length = 0;
    for (const auto& [id, record] : entities) length += id.size();
    ids->text.reserve(length);
    ids->ends.reserve(entities.Size());
    for (const auto& [id, record] : entities) {
        ids->text += id;
        ids->ends.push_back(ids->text.size());
    }
    snapshotIds_ = std::move(ids);
    return snapshotIds_;
}

SaveDataSnapshot::SaveDataSnapshot(const SaveData& document) : ids_(document.IdsForSnapshot()) {
    // The records and their values' shared blocks lie all over the heap: each record is asked for a few records
    // ahead and its shared block a few after that, so that the loads overlap instead of coming one by one.
    constexpr size_t kAhead = 6;
    const auto records = std::as_const(document.entities).begin();
    const size_t count = document.entities.Size();
    values_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count) __builtin_prefetch(records[i + 2 * kAhead].second.get());
        if (i + kAhead < count) {
            if (const auto& ahead = records[i + kAhead].second) ahead->data.PrefetchForCopy();
        }
        // One copy each: every copy of shared values is an atomic count, and they add up over thousands.
        if (const std::shared_ptr<SavedEntityData>& record = records[i].second) {
            values_.push_back(record->data);
        } else {
            values_.emplace_back();
        }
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
    const std::string_view ids = snapshot.ids_->text;
    size_t idStart = 0;
    for (size_t i = 0; i < snapshot.values_.size(); ++i) {
        const size_t idEnd = snapshot.ids_->ends[i];
        text.BeginRecord(ids.substr(idStart, idEnd - idStart));
        idStart = idEnd;
        for (const auto& [key, value] : snapshot.values_[i]) text.Value(key, value);
        text.EndRecord();
    }
    return std::move(text).Finish();
}

}  // namespace EntitySaveSystem
