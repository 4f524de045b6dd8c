/*
 * Stores input events with their frame numbers and turns them into script lines, one per event
 * that is kept. Record only appends; the sorting and filtering happen in ToText, which works on a
 * copy, so recording can go on afterwards. Write saves that text and reports failures as a
 * message.
 */
#include "platform/input/InputRecorder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <optional>

#include "platform/input/Input.h"

namespace engine {

namespace {

struct Position {
    float x;
    float y;
};

// Shortest text that parses back to the same float, so a replay moves the pointer bit for bit the same.
void AppendNumber(std::string& out, float value) {
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec == std::errc{}) out.append(buffer.data(), end);
}

void AppendPointer(std::string& out, std::string_view word, const InputEvent& event) {
    out += word;
    out += ' ';
    AppendNumber(out, event.x);
    out += ' ';
    AppendNumber(out, event.y);
}

}  // namespace

void InputRecorder::Record(std::uint64_t frame, std::span<const InputEvent> events) {
    // The events are copied, so the caller's span need not outlive the call.
    for (const InputEvent& event : events) recorded.push_back({frame, event});
}

std::string InputRecorder::ToText() const {
    std::vector<TimedEvent> ordered = recorded;
    // The sort must be stable: a press and release in the same frame would otherwise be able to
    // swap and replay differently.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.frame < b.frame; });

    std::string text;
    // Position of the last pointer event written. It starts empty, so a first move is written even
    // when it goes to 0, 0.
    std::optional<Position> pointer;
    for (const auto& [frame, event] : ordered) {
        // Input reads no other pointer button, and the script has no word for one.
        if (event.button >= Input::kPointerButtons) continue;
        std::string line = std::to_string(frame) + ' ';
        switch (event.kind) {
            case InputEvent::Kind::PointerDown:
                AppendPointer(line, event.button == 0 ? "down" : "secondarydown", event);
                break;
            case InputEvent::Kind::PointerMove:
                // The exact comparison drops only moves with no effect: after "down 5 5", a move
                // to 5, 5 adds no line.
                if (pointer && pointer->x == event.x && pointer->y == event.y) continue;
                AppendPointer(line, "move", event);
                break;
            case InputEvent::Kind::PointerUp:
                AppendPointer(line, event.button == 0 ? "up" : "secondaryup", event);
                break;
            case InputEvent::Kind::KeyDown:
            case InputEvent::Kind::KeyUp:
                // A key outside the enum has no name to write, and Input ignores it anyway.
                if (KeyName(event.key).empty()) continue;
                line += event.kind == InputEvent::Kind::KeyDown ? "key " : "keyup ";
                line += KeyName(event.key);
                break;
            case InputEvent::Kind::Quit:
                line += "quit";
                break;
        }
        if (event.kind == InputEvent::Kind::PointerDown || event.kind == InputEvent::Kind::PointerMove ||
            event.kind == InputEvent::Kind::PointerUp) {
            // Presses and releases carry a position too, so they also set what the next move is
            // compared with.
            pointer = Position{event.x, event.y};
        }
        text += line;
        text += '\n';
    }
    return text;
}

std::string InputRecorder::Write(const std::filesystem::path& path) const {
    // Binary mode keeps the line ends as written on every platform.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return "cannot create input recording '" + path.string() + "'";
    const std::string text = ToText();
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes buffered text, so a late write error shows up in the check below.
    file.close();
    if (!file) return "cannot write input recording '" + path.string() + "'";
    return {};
}

}  // namespace engine
