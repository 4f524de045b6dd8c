// Reads the save document with the JSON parser's event interface, straight into the records: no intermediate
// tree, and entity lookups through the document's index, so a large or hostile file costs time linear in its size.
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "save/SaveData.h"

namespace EntitySaveSystem {
namespace {

class SaveDataReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit SaveDataReader(SaveData& document) : document_(document) {}
    const std::string& Problem() const { return problem_; }

    bool null() override { return Scalar(Kind::Null, {}); }
    bool boolean(bool value) override { return Scalar(Kind::Scalar, value); }
    bool number_integer(number_integer_t value) override { return Scalar(Kind::Scalar, int64_t{value}); }
    bool number_unsigned(number_unsigned_t value) override {
        // Integers read as 64-bit integers; only those beyond that range stay unsigned.
        if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return Scalar(Kind::Scalar, static_cast<int64_t>(value));
        }
        return Scalar(Kind::Scalar, uint64_t{value});
    }
    bool number_float(number_float_t value, const string_t& /*text*/) override {
        if (!std::isfinite(value)) return Fail("a number is beyond the range of a 64-bit float");
        return Scalar(Kind::Scalar, double{value});
    }
    bool string(string_t& value) override { return Scalar(Kind::Scalar, std::move(value)); }
    bool binary(binary_t& /*value*/) override { return Fail("binary data"); }
    bool key(string_t& name) override {
        key_ = std::move(name);
        return true;
    }
    bool start_object(std::size_t /*elements*/) override { return Open(Kind::Object); }
    bool start_array(std::size_t /*elements*/) override { return Open(Kind::Array); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& error) override {
        // The parser quotes the last token, which in a damaged file can be megabytes long.
        constexpr size_t kLongest = 160;
        const std::string_view what = error.what();
        problem_ = what.size() <= kLongest ? std::string(what) : std::string(what.substr(0, kLongest)) + "...";
        return false;
    }

private:
    enum class Kind { Object, Array, Null, Scalar };
    enum class Action { Enter, Skip, Store, Fail };

    // Depths, counted in open containers: 0 the document itself, 1 its members, 2 the records under "entities",
    // 3 a record's members, 4 the values under "data".
    Action Decide(Kind kind) {
        switch (depth_) {
            case 0: return kind == Kind::Object ? Action::Enter : Refuse("the document is not a JSON object");
            case 1: return Member("entities", kind, "'entities' is not an object");
            case 2:
                return kind == Kind::Object ? Action::Enter : Refuse("the record of '" + key_ + "' is not an object");
            case 3: return Member("data", kind, "the data of '" + id_ + "' is not an object");
            default:
                return kind == Kind::Scalar ? Action::Store
                                            : Refuse("'" + key_ + "' of '" + id_ + "' holds " + KindName(kind) +
                                                     ", which a record cannot hold");
        }
    }

    /// A member of the document or of a record: the one wanted must be an object; others are skipped.
    Action Member(std::string_view wanted, Kind kind, std::string refusal) {
        if (key_ != wanted) return Action::Skip;
        return kind == Kind::Object ? Action::Enter : Refuse(std::move(refusal));
    }

    bool Fail(std::string problem) {
        problem_ = std::move(problem);
        return false;
    }
    Action Refuse(std::string problem) {
        Fail(std::move(problem));
        return Action::Fail;
    }

    static std::string KindName(Kind kind) {
        switch (kind) {
            case Kind::Object: return "an object";
            case Kind::Array: return "a list";
            default: return "null";
        }
    }

    bool Open(Kind kind) {
        if (skipFrom_ == 0) {
            switch (Decide(kind)) {
                case Action::Fail: return false;
                case Action::Skip: skipFrom_ = depth_ + 1; break;
                default:
                    if (depth_ == 2) EnterRecord();
                    break;
            }
        }
        ++depth_;
        return true;
    }

    bool Close() {
        --depth_;
        if (depth_ < skipFrom_) skipFrom_ = 0;
        return true;
    }

    bool Scalar(Kind kind, SavedValue value) {
        if (skipFrom_ != 0) return true;
        switch (Decide(kind)) {
            case Action::Fail: return false;
            case Action::Store: record_->data.Set(key_, std::move(value)); return true;
            default: return true;
        }
    }

    void EnterRecord() {
        id_ = key_;
        record_ = document_.entities.Set(id_, std::make_shared<SavedEntityData>());
    }

    SaveData& document_;
    std::string problem_;
    std::string key_;
    std::string id_;
    std::shared_ptr<SavedEntityData> record_;
    int depth_ = 0;
    /// The depth inside a skipped container, or 0 while nothing is skipped.
    int skipFrom_ = 0;
};

}  // namespace

bool FromJsonText(std::string_view text, SaveData& document, std::string& problem) {
    SaveData read;
    SaveDataReader reader(read);
    const bool parsed = nlohmann::json::sax_parse(text, &reader);
    if (!parsed || !reader.Problem().empty()) {
        problem = reader.Problem().empty() ? "it is not valid JSON" : reader.Problem();
        return false;
    }
    document = std::move(read);
    return true;
}

}  // namespace EntitySaveSystem
