#pragma once

namespace engine {

/// The publisher's advertising and analytics SDK. Builds without BRICKROAD_PUBLISHER_SDK use a stand-in whose
/// set-up only notes that it ran.
class PublisherSdk {
public:
    /// The one-time set-up call, before the first frame of the start-up component.
    static void Setup();
    static bool IsSetUp();
};

}  // namespace engine
