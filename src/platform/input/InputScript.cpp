/*
 * Parses a text script of frame-stamped input into sorted events that can be fetched frame by
 * frame. Each line goes through Split and ParseLine, which expands taps and drags into plain
 * pointer events and sets taps on named objects aside, since their position is not in the text.
 * Parse then sorts both lists by frame, which the binary searches in EventsForFrame and
 * NamedTapsForFrame and the use of the last entry in LastFrame depend on. The first bad line ends
 * parsing with its number and the problem, and no script is returned.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/storage/AtomicFile.h"

namespace engine {

namespace {

struct TimedEvent {
    std::uint64_t frame;
    InputEvent event;
};

struct ParsedLines {
    std::vector<TimedEvent> timed;
    std::vector<InputScript::NamedTap> named;

    /// Each named tap becomes a press and a release.
    std::size_t EventCount() const { return timed.size() + 2 * named.size(); }
};

// `arguments` of an event that takes the rest of the line as one text.
constexpr std::size_t kRestOfLine = std::numeric_limits<std::size_t>::max();

// One row of the grammar. The argument count leaves out the frame and the event word, and the
// usage text follows the quoted word in the error message.
struct EventSyntax {
    std::string_view word;
    std::size_t arguments;
    std::string_view usage;
};

constexpr std::array kEventSyntax = {
    EventSyntax{"down", 2, "expects <x> <y>"},
    EventSyntax{"move", 2, "expects <x> <y>"},
    EventSyntax{"up", 2, "expects <x> <y>"},
    EventSyntax{"secondarydown", 2, "expects <x> <y>"},
    EventSyntax{"secondaryup", 2, "expects <x> <y>"},
    EventSyntax{"key", 1, "expects <KeyName>"},
    EventSyntax{"keyup", 1, "expects <KeyName>"},
    EventSyntax{"tap", 2, "expects <x> <y>"},
    EventSyntax{"drag", 5, "expects <x0> <y0> <x1> <y1> <frames>"},
    EventSyntax{"tapon", kRestOfLine, "expects the name of an object"},
    EventSyntax{"quit", 0, "takes no arguments"},
};

// One more than the longest line (frame, drag, five numbers) so that extra words are noticed.
constexpr std::size_t kMaxTokens = 8;

struct Tokens {
    std::array<std::string_view, kMaxTokens> words;
    std::size_t count = 0;
};

// Counting the carriage return as a blank lets files with Windows line ends parse the same way.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words are views into the line, so they are valid only while its text is.
Tokens Split(std::string_view line) {
    Tokens tokens;
    std::size_t i = 0;
    while (i < line.size() && tokens.count < kMaxTokens) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        // Trailing blanks end the scan with an empty word, which is not counted.
        if (i > start) tokens.words[tokens.count++] = line.substr(start, i - start);
    }
    return tokens;
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be used up, so "12x" fails instead of reading as 12. A sign is refused
    // as well.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseCoordinate(std::string_view text) {
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parser accepts "inf" and "nan" as floats, so they have to be ruled out separately.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

/// The text from the third word to the end of the line, without trailing blanks.
std::string_view RestOfLine(const Tokens& tokens, std::string_view line) {
    // Needs at least three words that are views into this same line, because the start is found by
    // pointer distance. For "5 tapon Start Button" the result is "Start Button", with its inner
    // blanks kept. The third word is never blank, so the trimming loop below stops before the text
    // runs out.
    std::string_view rest = line.substr(static_cast<std::size_t>(tokens.words[2].data() - line.data()));
    while (IsSpace(rest.back())) rest.remove_suffix(1);
    return rest;
}

/// Parses one non-blank, comment-free line into `parsed`; returns the problem, or empty on success.
std::string ParseLine(const Tokens& tokens, std::string_view line, ParsedLines& parsed) {
    const std::optional<std::uint64_t> frame = ParseUnsigned(tokens.words[0]);
    if (!frame) return "expected a frame number, got " + Quoted(tokens.words[0]);
    if (tokens.count < 2) return "missing event after the frame";

    const std::string_view word = tokens.words[1];
    const auto syntax = std::find_if(kEventSyntax.begin(), kEventSyntax.end(),
                                     [word](const EventSyntax& s) { return s.word == word; });
    if (syntax == kEventSyntax.end()) return "unknown event " + Quoted(word);
    // Handled before the count check, as a name may have any number of words and the marker value
    // never equals a real count.
    if (syntax->arguments == kRestOfLine) {
        if (tokens.count < 3) return Quoted(word) + " " + std::string(syntax->usage);
        // A tap on a name also takes up the following frame, which LastFrame adds, so the highest
        // frame number would wrap to 0.
        if (*frame == std::numeric_limits<std::uint64_t>::max()) {
            return Quoted(word) + " runs past the last frame";
        }
        parsed.named.push_back({*frame, std::string(RestOfLine(tokens, line))});
        return {};
    }
    // At least two words are present here, so the subtraction cannot wrap. "5 down 10 20" has four
    // words and leaves the two that "down" wants.
    if (tokens.count - 2 != syntax->arguments) return Quoted(word) + " " + std::string(syntax->usage);
    std::vector<TimedEvent>& out = parsed.timed;

    const auto argument = [&tokens](std::size_t i) { return tokens.words[2 + i]; };
    std::array<float, 4> numbers{};
    // A drag has five arguments, but only the first four are coordinates; the frame count is
    // parsed as a whole number further down. Key names and "quit" have none.
    const std::size_t coordinates = word == "drag" ? 4 : (syntax->arguments == 2 ? 2 : 0);
    for (std::size_t i = 0; i < coordinates; ++i) {
        const std::optional<float> number = ParseCoordinate(argument(i));
        if (!number) return "bad number " + Quoted(argument(i));
        numbers[i] = *number;
    }
    const auto pointer = [&](std::uint64_t at, InputEvent::Kind kind, float x, float y,
                             std::uint8_t button = 0) {
        out.push_back({at, {.kind = kind, .x = x, .y = y, .button = button}});
    };

    if (word == "down") pointer(*frame, InputEvent::Kind::PointerDown, numbers[0], numbers[1]);
    if (word == "move") pointer(*frame, InputEvent::Kind::PointerMove, numbers[0], numbers[1]);
    if (word == "up") pointer(*frame, InputEvent::Kind::PointerUp, numbers[0], numbers[1]);
    if (word == "secondarydown") pointer(*frame, InputEvent::Kind::PointerDown, numbers[0], numbers[1], 1);
    if (word == "secondaryup") pointer(*frame, InputEvent::Kind::PointerUp, numbers[0], numbers[1], 1);
    if (word == "quit") out.push_back({*frame, {.kind = InputEvent::Kind::Quit}});
    if (word == "key" || word == "keyup") {
        const std::optional<Key> key = KeyFromName(argument(0));
        if (!key) return "unknown key " + Quoted(argument(0));
        const auto kind = word == "key" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        out.push_back({*frame, {.kind = kind, .key = *key}});
    }
    if (word == "tap") {
        // The release comes one frame after the press, so the press cannot sit on the highest
        // frame number.
        if (*frame == std::numeric_limits<std::uint64_t>::max()) return "'tap' runs past the last frame";
        pointer(*frame, InputEvent::Kind::PointerDown, numbers[0], numbers[1]);
        pointer(*frame + 1, InputEvent::Kind::PointerUp, numbers[0], numbers[1]);
    }
    if (word == "drag") {
        const std::optional<std::uint64_t> steps = ParseUnsigned(argument(4));
        if (!steps) return "bad frame count " + Quoted(argument(4));
        if (*steps == 0) return "drag needs at least 1 frame";
        // Limits the work before any event is added, since a single line could otherwise ask for
        // an enormous number of moves.
        if (*steps > InputScript::kMaxDragFrames) {
            return "drag of " + std::to_string(*steps) + " frames is longer than the " +
                   std::to_string(InputScript::kMaxDragFrames) + " allowed";
        }
        // The release falls on frame + steps + 1. Subtracting from the maximum tests this without
        // the sum itself overflowing.
        if (*frame > std::numeric_limits<std::uint64_t>::max() - (*steps + 1)) {
            return "'drag' runs past the last frame";
        }
        const auto [x0, y0, x1, y1] = numbers;
        pointer(*frame, InputEvent::Kind::PointerDown, x0, y0);
        // "10 drag 0 0 100 50 4" presses at frame 10, moves to (25, 12.5), (50, 25), (75, 37.5)
        // and (100, 50) on frames 11 to 14, and releases at frame 15. A drag over n frames thus
        // adds n + 2 events.
        for (std::uint64_t i = 1; i <= *steps; ++i) {
            // The last step lands exactly on the end point rather than wherever rounding puts it.
            const float t = static_cast<float>(i) / static_cast<float>(*steps);
            const float x = i == *steps ? x1 : x0 + (x1 - x0) * t;
            const float y = i == *steps ? y1 : y0 + (y1 - y0) * t;
            pointer(*frame + i, InputEvent::Kind::PointerMove, x, y);
        }
        pointer(*frame + *steps + 1, InputEvent::Kind::PointerUp, x1, y1);
    }
    return {};
}

}  // namespace

InputScriptResult InputScript::Parse(std::string_view text) {
    ParsedLines parsed;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // The last line may lack a newline; the text then becomes empty and the loop ends.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // A # starts a comment anywhere in the line, so an object name after "tapon" cannot
        // contain one.
        line = line.substr(0, line.find('#'));

        const Tokens tokens = Split(line);
        // Blank and comment lines are skipped only after being counted, which keeps line numbers
        // in messages true to the file.
        if (tokens.count == 0) continue;
        std::string problem = ParseLine(tokens, line, parsed);
        // Checked after the line: one line adds at most a longest drag, so the overshoot stays bounded.
        if (problem.empty() && parsed.EventCount() > kMaxEvents) {
            problem = "the script expands to more than " + std::to_string(kMaxEvents) + " events";
        }
        if (!problem.empty()) {
            return {std::nullopt, "input script line " + std::to_string(lineNumber) + ": " + problem};
        }
    }

    const auto byFrame = [](const auto& a, const auto& b) { return a.frame < b.frame; };
    // Lines may come in any frame order. The stable sort keeps events of one frame in the order
    // they were written, so "down" before "up" stays that way.
    std::stable_sort(parsed.timed.begin(), parsed.timed.end(), byFrame);
    std::stable_sort(parsed.named.begin(), parsed.named.end(), byFrame);
    InputScript script;
    // The two vectors run in parallel: frames[i] is the frame of events[i]. Any change must keep
    // their lengths and order matched.
    script.frames.reserve(parsed.timed.size());
    script.events.reserve(parsed.timed.size());
    for (const TimedEvent& entry : parsed.timed) {
        script.frames.push_back(entry.frame);
        script.events.push_back(entry.event);
    }
    script.namedTaps = std::move(parsed.named);
    return {std::move(script), {}};
}

InputScriptResult InputScript::Load(const std::filesystem::path& path) {
    std::string readError;
    const std::optional<std::string> text = ReadWholeFile(path, &readError);
    if (!text) return {std::nullopt, "cannot open input script '" + path.string() + "' (" + readError + ")"};
    InputScriptResult result = Parse(*text);
    if (!result.script) result.error = path.string() + ": " + result.error;
    return result;
}

std::span<const InputScript::NamedTap> InputScript::NamedTapsForFrame(std::uint64_t frame) const {
    // The probe needs only a frame, as the comparison ignores names. The returned span points into
    // this script and is empty when the frame has no named tap.
    const auto [first, last] =
        std::equal_range(namedTaps.begin(), namedTaps.end(), NamedTap{frame, {}},
                         [](const NamedTap& a, const NamedTap& b) { return a.frame < b.frame; });
    return {first, last};
}

std::uint64_t InputScript::LastFrame() const {
    const std::uint64_t lastEvent = frames.empty() ? 0 : frames.back();
    // Both lists are sorted, so their last entries hold the highest frames. The added 1 leaves
    // room for the release and cannot wrap, because ParseLine refuses a named tap on the highest
    // frame. An empty script gives 0, as does one whose only event is on frame 0.
    return namedTaps.empty() ? lastEvent : std::max(lastEvent, namedTaps.back().frame + 1);
}

std::span<const InputEvent> InputScript::EventsForFrame(std::uint64_t frame) const {
    // Finds the range in frames and applies it to events. With frames 3, 5, 5, 8, asking for 5
    // gives offset 1 and length 2; asking for 4 gives an empty span.
    const auto [first, last] = std::equal_range(frames.begin(), frames.end(), frame);
    const auto offset = static_cast<std::size_t>(first - frames.begin());
    return {events.data() + offset, static_cast<std::size_t>(last - first)};
}

}  // namespace engine
