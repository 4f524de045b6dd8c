#pragma once

namespace engine {

/// Values of the screen's sleep time-out setting.
namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

/// Application-wide state the game may read or set: quitting, playing, the screen.
struct Application {
    /// False in edit-time tools: helpers that destroy objects then do so at once.
    bool isPlaying = true;
    bool quitRequested = false;
    int sleepTimeout = SleepTimeout::SystemSetting;
    /// Screen size in pixels (the virtual screen in headless runs); portrait like a phone by default.
    int screenWidth = 540;
    int screenHeight = 960;

    void Quit() { quitRequested = true; }
};

}  // namespace engine
