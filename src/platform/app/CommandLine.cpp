/*
 * Sorts the arguments into switches and name-value pairs, checks the values and answers questions
 * about them. Parse goes by the two name tables, then tests the stored values and returns the
 * first problem as text. Values stay strings: GetInt and GetFloat convert them at each call with
 * the same helpers the range check uses. One shared instance, empty until SetCurrent copies a
 * command line into it, serves callers of Current.
 */
#include "platform/app/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "platform/app/QuotedText.h"
#include "platform/app/RunState.h"

namespace by {

const std::set<std::string>& CommandLine::Switches() {
    static const std::set<std::string> s = {"--headless", "--dev", "--gles", "--stats", "--help"};
    return s;
}

const std::set<std::string>& CommandLine::Options() {
    static const std::set<std::string> s = {
        "--frames", "--scene",   "--dt",      "--data-dir",      "--assets", "--screenshot",
        "--width",  "--height",  "--vsync",   "--play",          "--start",  "--seed",
        "--import", "--ad-fill", "--consent", "--view-distance", "--trace"};
    return s;
}

// Both bounds are inclusive. Parse looks values up by these names, so a rule takes effect only if
// its name is also in Options.
const std::vector<CommandLine::NumberRule>& CommandLine::NumberRules() {
    static const std::vector<NumberRule> rules = {
        {"--frames", true, 0, 2147483647}, {"--width", true, 1, 16384},
        {"--height", true, 1, 16384},      {"--seed", true, -2147483648.0, 2147483647},
        {"--dt", false, 0.0001, 1},        {"--view-distance", true, 1, 12},
    };
    return rules;
}

namespace {
// The whole text is a number in the type's range; "12abc", "", "1e99" for a whole number and
// overflowing ones are not.
std::optional<long long> ReadWhole(const std::string& v) {
    long long n = 0;
    const char* end = v.data() + v.size();
    // from_chars accepts a minus but no plus, so one leading '+' is stepped over: "+12" gives 12.
    // For "12abc" it stops at the 'a', ptr is not end, and the text is refused.
    auto [ptr, ec] = std::from_chars(v.data() + (!v.empty() && v[0] == '+'), end, n);
    if (v.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return n;
}
std::optional<double> ReadFloat(const std::string& v) {
    // strtod would skip leading white space by itself, so " 1" has to be refused before the call.
    if (v.empty() || std::isspace(static_cast<unsigned char>(v[0]))) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success; an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    double d = std::strtod(v.c_str(), &end);
    // "inf" and "nan" are valid to strtod and set no errno, hence the separate finite test.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(d)) return std::nullopt;
    return d;
}
// A random fill's seed: a whole number from 0 to 4294967295.
bool IsSeed(const std::string& v) {
    auto n = ReadWhole(v);
    return n && *n >= 0 && *n <= 4294967295LL;
}
std::string Shown(double v, bool whole) {
    // A stream prints six significant digits by default, which would show 2147483647 as
    // 2.14748e+09.
    if (whole) return std::to_string(static_cast<long long>(v));
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

std::string CommandLine::CheckNumber(const NumberRule& rule, const std::string& value) {
    // Stays empty when the text cannot be read, so unreadable and out-of-range values share one
    // message. For --width, "abc" and "0" both end in "is not a whole number from 1 to 16384".
    std::optional<double> v;
    if (rule.whole) {
        if (auto n = ReadWhole(value)) v = static_cast<double>(*n);
    } else {
        v = ReadFloat(value);
    }
    if (v && *v >= rule.min && *v <= rule.max) return "";
    return rule.name + ": " + QuotedText(value) + " is not " +
           (rule.whole ? "a whole number" : "a number") + " from " + Shown(rule.min, rule.whole) +
           " to " + Shown(rule.max, rule.whole);
}

// Expects the arguments without the program name, which would be reported as an unknown option. An
// error returns at once and leaves what was stored before it in the object, so the values are only
// checked when the result is "".
std::string CommandLine::Parse(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (Switches().count(a)) {
            switches_.insert(a);
        } else if (Options().count(a)) {
            if (i + 1 >= args.size()) return a + " needs a value";
            // An empty value would quietly mean the default (an empty --data-dir: the home
            // folder's); say so instead.
            if (args[i + 1].empty()) return a + " needs a value, not an empty text";
            // The next argument is the value whatever it looks like, which lets "--seed -5" work;
            // the increment keeps it from being read as an option. A repeated option overwrites
            // the earlier value.
            values_[a] = args[++i];
        } else {
            return "unknown option: " + QuotedText(a);
        }
    }
    // Runs after all arguments are stored, so of a repeated option only the last value is checked.
    for (const NumberRule& rule : NumberRules()) {
        auto it = values_.find(rule.name);
        if (it == values_.end()) continue;
        if (std::string e = CheckNumber(rule, it->second); !e.empty()) return e;
    }
    // The count comes first because operator[] would insert an empty value for an absent option,
    // and Has would then report it as given.
    if (values_.count("--vsync") && values_["--vsync"] != "on" && values_["--vsync"] != "off")
        return "--vsync takes on or off";
    if (values_.count("--consent")) {
        static const std::set<std::string> answers = {"personalized", "non-personalized",
                                                      "outside-region", "form-error", "none"};
        if (!answers.count(values_["--consent"]))
            return "--consent takes personalized, non-personalized, outside-region, form-error "
                   "or none";
    }
    if (values_.count("--ad-fill")) {
        const std::string& v = values_["--ad-fill"];
        // Splits at the first colon: "random:7" gives "random" and "7", "fail:a:b" gives "fail"
        // and "a:b". Without a colon find returns npos, and substr takes the whole text.
        std::string head = v.substr(0, v.find(':'));
        bool hasValue = v.find(':') != std::string::npos;
        std::string value = hasValue ? v.substr(v.find(':') + 1) : "";
        // A colon promises a value, so "fail:" and "random:" are refused, and "always:" is too
        // since it takes none.
        bool good = ((head == "always" || head == "never") && !hasValue) ||
                    (head == "fail" && (!hasValue || !value.empty())) ||
                    (head == "random" && (!hasValue || IsSeed(value)));
        if (!good) return "--ad-fill takes always, never, fail[:MESSAGE] or random[:SEED]";
    }
    return "";
}

bool CommandLine::Has(const std::string& name) const {
    return switches_.count(name) > 0 || values_.count(name) > 0;
}

std::optional<std::string> CommandLine::Get(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string CommandLine::Get(const std::string& name, const std::string& fallback) const {
    auto v = Get(name);
    return v ? *v : fallback;
}

std::optional<long> CommandLine::GetInt(const std::string& name) const {
    auto v = Get(name);
    if (!v) return std::nullopt;
    auto n = ReadWhole(*v);
    // Matters where long is narrower than long long: a value that does not fit gives nullopt
    // instead of being cut by the cast.
    if (!n || *n < std::numeric_limits<long>::min() || *n > std::numeric_limits<long>::max())
        return std::nullopt;
    return static_cast<long>(*n);
}

std::optional<double> CommandLine::GetFloat(const std::string& name) const {
    auto v = Get(name);
    if (!v) return std::nullopt;
    return ReadFloat(*v);
}

namespace {
CommandLine& CurrentRef() {
    static CommandLine current;
    return current;
}
const RunStateReset kReset{"CommandLine", [] { CurrentRef() = CommandLine(); }};
}  // namespace

const CommandLine& CommandLine::Current() {
    return CurrentRef();
}
// Stores a copy, so later changes to cmd do not show in Current. References handed out by Current
// stay valid and see the new contents.
void CommandLine::SetCurrent(const CommandLine& cmd) {
    CurrentRef() = cmd;
}

// Written by hand: a change to Switches, Options or the --view-distance range in NumberRules has
// to be repeated here.
std::string CommandLine::Usage() {
    return "usage: blockyard [options]\n"
           "  --headless            run without window, GPU or sound\n"
           "  --frames N            stop after N frames\n"
           "  --dt SECONDS          fixed frame time instead of the clock\n"
           "  --scene NAME          start in this scene\n"
           "  --start MODE          start a world at once: empty, saved, structures, builder\n"
           "  --seed N              world seed for --start\n"
           "  --import FILE         put a .vox or .qef model in front of the player\n"
           "  --data-dir DIR        folder for saves, settings and the log\n"
           "  --assets DIR          folder of the shipped assets\n"
           "  --dev                 development mode\n"
           "  --width W --height H  window size\n"
           "  --vsync on|off        wait for the display\n"
           "  --gles                use OpenGL ES 3.0\n"
           "  --screenshot FILE     write a PNG of the last frame (with --frames)\n"
           "  --play FILE           replay an input script\n"
           "  --stats               log frame statistics once a second\n"
           "  --trace FILE          write each frame's times by phase to FILE (CSV)\n"
           "  --view-distance N     chunks streamed around the player (1 to 12) this run\n"
           "  --ad-fill MODE        test adverts: always, never, fail[:MESSAGE], random[:SEED]\n"
           "  --consent ANSWER      consent answered at once: personalized, non-personalized,\n"
           "                        outside-region, form-error, none (never answers)\n";
}

}  // namespace by
