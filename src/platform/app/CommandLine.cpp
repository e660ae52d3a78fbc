#include "platform/app/CommandLine.h"
#include "platform/app/RunState.h"

#include <cstdlib>

namespace by {

const std::set<std::string>& CommandLine::Switches() {
    static const std::set<std::string> s = {"--headless", "--dev", "--gles", "--stats", "--help"};
    return s;
}

const std::set<std::string>& CommandLine::Options() {
    static const std::set<std::string> s = {"--frames", "--scene",      "--dt",     "--data-dir",
                                            "--assets", "--screenshot", "--width",  "--height",
                                            "--vsync",  "--play",       "--start",  "--seed",
                                            "--import", "--ad-fill",    "--consent"};
    return s;
}

namespace {
bool IsInt(const std::string& v) {
    if (v.empty()) return false;
    char* end = nullptr;
    std::strtol(v.c_str(), &end, 10);
    return *end == '\0';
}
bool IsFloat(const std::string& v) {
    if (v.empty()) return false;
    char* end = nullptr;
    std::strtod(v.c_str(), &end);
    return *end == '\0';
}
}  // namespace

std::string CommandLine::Parse(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (Switches().count(a)) {
            switches_.insert(a);
        } else if (Options().count(a)) {
            if (i + 1 >= args.size()) return a + " needs a value";
            values_[a] = args[++i];
        } else {
            return "unknown option: " + a;
        }
    }
    for (const char* n : {"--frames", "--width", "--height", "--seed"})
        if (values_.count(n) && !IsInt(values_[n])) return std::string(n) + " needs a whole number";
    if (values_.count("--dt") && !IsFloat(values_["--dt"])) return "--dt needs a number";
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
        std::string head = v.substr(0, v.find(':'));
        bool hasValue = v.find(':') != std::string::npos;
        std::string value = hasValue ? v.substr(v.find(':') + 1) : "";
        bool good = ((head == "always" || head == "never") && !hasValue) ||
                    (head == "fail" && (!hasValue || !value.empty())) ||
                    (head == "random" && (!hasValue || IsInt(value)));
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
    if (!v || !IsInt(*v)) return std::nullopt;
    return std::strtol(v->c_str(), nullptr, 10);
}

std::optional<double> CommandLine::GetFloat(const std::string& name) const {
    auto v = Get(name);
    if (!v || !IsFloat(*v)) return std::nullopt;
    return std::strtod(v->c_str(), nullptr);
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
void CommandLine::SetCurrent(const CommandLine& cmd) {
    CurrentRef() = cmd;
}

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
           "  --ad-fill MODE        test adverts: always, never, fail[:MESSAGE], random[:SEED]\n"
           "  --consent ANSWER      consent answered at once: personalized, non-personalized,\n"
           "                        outside-region, form-error, none (never answers)\n";
}

}  // namespace by
