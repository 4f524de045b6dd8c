/*
 * Keeps one process-wide flag that Setup raises and IsSetUp reports; repeated Setup calls log
 * nothing more.
 */
#include "platform/sdk/PublisherSdk.h"

#include "platform/log/Log.h"

namespace engine {
namespace {
bool setUp = false;
}

void PublisherSdk::Setup() {
#ifdef BRICKROAD_PUBLISHER_SDK
#error "no publisher SDK is available on this platform yet"
#endif
    if (!setUp) Log::Debug("publisher SDK stand-in: set up");
    setUp = true;
}

bool PublisherSdk::IsSetUp() { return setUp; }

}  // namespace engine
