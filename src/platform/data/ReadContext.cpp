/*
 * Keeps the JSON place current while readers move through a document, stores the first error with
 * that place, and resolves ids, external indexes and asset paths, turning a bad index or a failed
 * load into such an error.
 */
#include "platform/data/ReadContext.h"

#include <fmt/format.h>

#include "platform/object/DataAsset.h"

namespace engine {
namespace {

// JSON pointer escaping: "~" becomes "~0" and "/" becomes "~1".
void AppendEscaped(std::string& place, std::string_view member) {
    for (char c : member) {
        if (c == '~') {
            place += "~0";
        } else if (c == '/') {
            place += "~1";
        } else {
            place += c;
        }
    }
}

}  // namespace

bool ReadContext::Fail(std::string_view message) {
    if (error_.empty()) error_ = fmt::format("{}: {}: {}", file_, Place(), message);
    return false;
}

// Remembers the length before appending, and the destructor cuts back to it, so scopes must end in
// reverse order of entry. Entering "a/b" below "/fields" gives "/fields/a~1b".
ReadContext::Scope::Scope(ReadContext& context, std::string_view member)
    : context_(context), previous_(context.place_.size()) {
    context_.place_ += '/';
    AppendEscaped(context_.place_, member);
}

ReadContext::Scope::Scope(ReadContext& context, size_t index) : context_(context), previous_(context.place_.size()) {
    context_.place_ += '/';
    context_.place_ += std::to_string(index);
}

// Null means either an unknown id or an object destroyed since it was mapped; no failure is
// recorded, so the caller decides.
Object* ReadContext::ResolveId(int64_t id) const {
    auto found = ids_.find(id);
    return found == ids_.end() ? nullptr : found->second.Get();
}

bool ReadContext::ResolveExternal(size_t index, Object*& out) {
    if (externals_ == nullptr || index >= externals_->size()) {
        return Fail("an external reference is only valid in an in-memory copy");
    }
    out = (*externals_)[index].Get();
    return true;
}

DataAsset* ReadContext::LoadAsset(std::string_view path) {
    if (!assetLoader_) {
        Fail(fmt::format("no asset loader for '{}'", path));
        return nullptr;
    }
    std::string error;
    DataAsset* asset = assetLoader_(path, error);
    if (asset == nullptr) Fail(error);
    return asset;
}

}  // namespace engine
