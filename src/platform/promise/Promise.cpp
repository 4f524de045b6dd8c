/*
 * Words and logs the warning for a promise settled twice, so that the promise template can report
 * it without including the logger.
 */
#include "platform/promise/Promise.h"

#include "platform/log/Log.h"

namespace engine::detail {

namespace {
const char* Word(PromiseState state) {
    return state == PromiseState::Resolved ? "resolved" : "rejected";
}
}  // namespace

void ReportSettledTwice(PromiseState current, PromiseState attempted) {
    Log::Warning("promise settled twice: {} after it was {}; the second call is ignored", Word(attempted),
                 Word(current));
}

}  // namespace engine::detail
