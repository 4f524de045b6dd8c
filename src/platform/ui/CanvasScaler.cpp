/*
 * Works out pixels per canvas unit, as a fixed factor or by blending the screen's width and height
 * ratios to a reference resolution.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/log/Log.h"

namespace engine {

float CanvasScaler::ScaleFor(glm::ivec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        // The exchange sets the flag while reading it, so each scaler warns once and not on every
        // call.
        if (!std::exchange(warned_, true)) {
            Log::Warning(
                "canvas scaler: reference resolution {}x{} or screen {}x{} is not positive; using scale 1",
                referenceResolution.x, referenceResolution.y, screen.x, screen.y);
        }
        return 1;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(static_cast<float>(screen.x) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.y) / referenceResolution.y);
    // For a 540x960 reference on a 1080x960 screen the logs are 1 and 0, so a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
