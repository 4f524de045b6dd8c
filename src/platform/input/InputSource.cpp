/*
 * Replays a script frame by frame, holding back the release of a named tap until a later frame is
 * polled.
 */
#include "platform/input/InputSource.h"

#include "platform/log/Log.h"

namespace engine {

void ScriptInputSource::Poll(std::uint64_t frame, const PointLocator& locate, std::vector<InputEvent>& out) {
    // A tap pressed at frame 5 goes up on the first poll past 5. Emptying the list before new
    // presses queue theirs lets one pressFrame cover it.
    if (!releases.empty() && frame > pressFrame) {
        out.insert(out.end(), releases.begin(), releases.end());
        releases.clear();
    }
    const auto events = script.EventsForFrame(frame);
    out.insert(out.end(), events.begin(), events.end());
    for (const InputScript::NamedTap& tap : script.NamedTapsForFrame(frame)) {
        const std::optional<ScreenPoint> at = locate ? locate(tap.name) : std::nullopt;
        if (!at) {
            Log::Error("input script, frame {}: nothing named '{}' is on the screen to tap", frame, tap.name);
            continue;
        }
        out.push_back({.kind = InputEvent::Kind::PointerDown, .x = at->x, .y = at->y});
        releases.push_back({.kind = InputEvent::Kind::PointerUp, .x = at->x, .y = at->y});
        pressFrame = frame;
    }
}

}  // namespace engine
