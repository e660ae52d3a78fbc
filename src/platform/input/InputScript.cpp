/*
 * Turns the text of an input script into a list of commands, or into one message naming the first
 * bad line. Loading reads the file and hands its bytes to the parser, which splits each line into
 * words and lets a line parser fill one command from them. Inside the line parser the first word
 * picks a handler, and every step reports through a string in which empty means success, so errors
 * pass straight up. Nothing is executed here, and a single bad line discards the whole script.
 */
#include "platform/input/InputScript.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "platform/app/FileRead.h"
#include "platform/app/QuotedText.h"

namespace by {

namespace {

using Kind = ScriptCommand::Kind;

// Splits on any whitespace, so indentation, repeated spaces and the carriage return of a Windows
// line ending vanish, and no word is ever empty. There is no quoting: a word cannot contain a
// space.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word is a number from min to max; "4294967295" as a finger does not wrap to -1.
bool WholeNumber(const std::string& s, long long min, long long max, long long& out) {
    const char* end = s.data() + s.size();
    // from_chars takes a minus sign but no plus, so one leading plus is stepped over first. A lone
    // "+" leaves an empty range, which fails as an invalid number.
    auto [ptr, ec] = std::from_chars(s.data() + (!s.empty() && s[0] == '+'), end, out);
    return !s.empty() && ec == std::errc() && ptr == end && out >= min && out <= max;
}

// A number word as strtod reads it; nan, inf and overflowing ones are not numbers here.
bool FiniteNumber(const std::string& s, double& out) {
    // strtod skips leading whitespace itself, and on an empty string it would stop at the
    // terminator and pass for 0, so both are refused beforehand.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    // strtod sets errno only on a range error and never clears it, so an old ERANGE would reject a
    // good number.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0' && errno != ERANGE && std::isfinite(out);
}

// Upper limit for fingers and frame counts, which makes the later casts from long long to int
// lossless.
constexpr long long kMaxInt = std::numeric_limits<int>::max();

// Reads one line's words into a command; returns what is wrong, or "".
class LineParser {
  public:
    // Keeps references only: the words and the command must outlive the parser, and there must be
    // at least one word.
    LineParser(const std::vector<std::string>& w, ScriptCommand& c) : w_(w), c_(c) {}

    std::string Parse() {
        const std::string& verb = w_[0];
        if (verb == "key") return Key();
        if (verb == "pointer") return Pointer();
        if (verb == "touch") return Touch();
        if (verb == "pad") return Pad();
        if (verb == "wait") return Wait();
        if (verb == "screenshot") return Screenshot();
        if (verb == "quit") {
            c_.kind = Kind::Quit;
            return w_.size() == 1 ? "" : "'quit' takes nothing after it";
        }
        return "unknown command " + QuotedText(verb);
    }

  private:
    // Sets the command's kind from the second word. Once it returns "", callers may rely on w_
    // having at least two words.
    std::string Action(Kind down, Kind move, Kind up, bool allowMove) {
        if (w_.size() < 2)
            return "'" + w_[0] + "' needs down" + (allowMove ? ", move" : "") + " or up";
        if (w_[1] == "down")
            c_.kind = down;
        else if (w_[1] == "up")
            c_.kind = up;
        else if (w_[1] == "move" && allowMove)
            c_.kind = move;
        else
            return "unknown " + w_[0] + " action " + QuotedText(w_[1]);
        return "";
    }

    std::string Key() {
        // The middle kind is a filler: with allowMove false, "key move" is reported as an unknown
        // action.
        if (auto e = Action(Kind::KeyDown, Kind::KeyDown, Kind::KeyUp, false); !e.empty()) return e;
        if (w_.size() != 3) return "'key " + w_[1] + "' needs one key name";
        c_.key = KeyFromName(w_[2]);
        if (c_.key == KeyCode::None) return "unknown key " + QuotedText(w_[2]);
        return "";
    }

    std::string Coordinate(const std::string& s, ScriptCoordinate& out) {
        double v = 0.0;
        if (!FiniteNumber(s, v)) return QuotedText(s) + " is not a position";
        // The decimal point alone decides the unit: "1" is pixel 1, while "1.0" is the full width
        // or height.
        out.fraction = s.find('.') != std::string::npos;
        if (out.fraction && (v < 0.0 || v > 1.0))
            return QuotedText(s) + ": fractions of the screen lie from 0.0 to 1.0";
        if (!out.fraction && std::fabs(v) > InputScript::kMaxPixel)
            return QuotedText(s) + ": pixel positions lie from -" +
                   std::to_string(InputScript::kMaxPixel) + " to " +
                   std::to_string(InputScript::kMaxPixel);
        out.value = static_cast<float>(v);
        return "";
    }

    // Reads the words after the action and finger: "X Y", or nothing where allowed.
    std::string Position(const std::vector<std::string>& rest, bool required) {
        std::string usage = "'" + w_[0] + " " + w_[1] + "' needs X Y";
        // A release without coordinates leaves hasPosition false, which tells it apart from a
        // release at 0, 0.
        if (rest.empty()) return required ? usage : "";
        if (rest.size() != 2) return usage;
        c_.hasPosition = true;
        if (auto e = Coordinate(rest[0], c_.x); !e.empty()) return e;
        return Coordinate(rest[1], c_.y);
    }

    std::string Pointer() {
        if (auto e = Action(Kind::PointerDown, Kind::PointerMove, Kind::PointerUp, true);
            !e.empty())
            return e;
        std::vector<std::string> rest(w_.begin() + 2, w_.end());
        static const char* buttons[] = {"left", "right", "middle"};
        // An optional button name is taken off the end, so that only the coordinates remain: "10
        // 20 right" sets button 1 and leaves "10 20". Without a name, button stays 0, the left
        // one. After "pointer up left" nothing remains, hence the emptiness test before back().
        for (int b = 0; b < 3 && !rest.empty(); ++b) {
            if (rest.back() != buttons[b]) continue;
            if (c_.kind == Kind::PointerMove) return "'pointer move' takes no button";
            c_.button = b;
            rest.pop_back();
        }
        return Position(rest, c_.kind != Kind::PointerUp);
    }

    std::string Touch() {
        if (auto e = Action(Kind::TouchDown, Kind::TouchMove, Kind::TouchUp, true); !e.empty())
            return e;
        long long finger = 0;
        // The size test must come first, as it guards w_[2] here and the iterator w_.begin() + 3
        // below.
        if (w_.size() < 3 || !WholeNumber(w_[2], 0, kMaxInt, finger))
            return "'touch " + w_[1] + "' needs a finger number from 0 to " +
                   std::to_string(kMaxInt);
        c_.finger = static_cast<int>(finger);
        return Position({w_.begin() + 3, w_.end()}, c_.kind != Kind::TouchUp);
    }

    std::string Pad() {
        if (w_.size() < 2) return "'pad' needs down, up or axis";
        if (w_[1] == "axis") return PadAxis();
        if (w_[1] != "down" && w_[1] != "up")
            return "unknown pad action " + QuotedText(w_[1]) + " (down, up or axis)";
        c_.kind = w_[1] == "down" ? Kind::PadDown : Kind::PadUp;
        if (w_.size() != 3) return "'pad " + w_[1] + "' needs one button name";
        KeyCode k = KeyFromName(w_[2]);
        // A bare name may also be a keyboard key: "left" is then outside the pad range and is
        // looked up again as "padleft".
        if (!IsPadButton(k)) k = KeyFromName("pad" + w_[2]);
        if (!IsPadButton(k)) return "unknown pad button " + QuotedText(w_[2]);
        c_.key = k;
        return "";
    }

    std::string PadAxis() {
        c_.kind = Kind::PadAxis;
        if (w_.size() != 4) return "'pad axis' needs an axis name and a value";
        c_.axis = GamepadAxisFromName(w_[2]);
        if (c_.axis == GamepadAxis::Count) return "unknown pad axis " + QuotedText(w_[2]);
        double v = 0.0;
        if (!FiniteNumber(w_[3], v)) return QuotedText(w_[3]) + " is not a number";
        bool trigger = c_.axis == GamepadAxis::LeftTrigger || c_.axis == GamepadAxis::RightTrigger;
        // Triggers rest at 0 and have no negative side, so their lower bound differs from the
        // sticks'.
        if (!(v >= (trigger ? 0.0 : -1.0) && v <= 1.0))  // not-a-number fails too
            return trigger ? "triggers go from 0 to 1" : "sticks go from -1 to 1";
        c_.value = static_cast<float>(v);
        return "";
    }

    // Relies on the pad buttons being consecutive in KeyCode, from GamepadSouth to
    // GamepadDPadRight.
    static bool IsPadButton(KeyCode k) {
        return k >= KeyCode::GamepadSouth && k <= KeyCode::GamepadDPadRight;
    }

    std::string Wait() {
        c_.kind = Kind::Wait;
        long long n = 0;
        if (w_.size() != 2 || !WholeNumber(w_[1], 1, kMaxInt, n))
            return "'wait' needs a number of frames from 1 to " + std::to_string(kMaxInt);
        c_.frames = static_cast<int>(n);
        return "";
    }

    std::string Screenshot() {
        c_.kind = Kind::Screenshot;
        if (w_.size() != 2) return "'screenshot' needs one file name";
        c_.file = w_[1];
        return "";
    }

    const std::vector<std::string>& w_;
    ScriptCommand& c_;
};

}  // namespace

// Stops at the first bad line; error is written only on failure.
std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& name,
                                              std::string& error) {
    InputScript script;
    script.name = name;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines and comments are skipped, so messages match the line numbers
        // an editor shows.
        ++lineNo;
        std::vector<std::string> w = Words(line);
        // Only a # that starts the first word marks a comment; after a command it counts as
        // another word.
        if (w.empty() || w[0][0] == '#') continue;
        // A fresh command for each line, so that fields a line does not mention keep their
        // defaults.
        ScriptCommand c;
        c.line = lineNo;
        std::string problem = LineParser(w, c).Parse();
        if (!problem.empty()) {
            error = name + ":" + std::to_string(lineNo) + ": " + problem;
            return std::nullopt;
        }
        script.commands.push_back(c);
    }
    return script;
}

// The path doubles as the script's name, so parse errors begin with it.
std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    FileReadResult file = ReadRegularFile(path, kMaxFileBytes);
    if (!file.ok) {
        error = "cannot read the input script " + file.error;
        return std::nullopt;
    }
    return Parse(file.bytes, path, error);
}

}  // namespace by
