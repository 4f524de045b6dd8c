/*
 * Runs the publisher SDK's setup when the component starts, then logs it.
 */
#include "core/SDKWenraInit.h"

#include "platform/log/Log.h"
#include "platform/sdk/PublisherSdk.h"

void SDKWenraInit::Start() {
    engine::PublisherSdk::Setup();
    engine::Log::Info("Called Setup");
}
