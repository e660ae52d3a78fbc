#include "platform/app/Debug.h"
#include "platform/app/RunState.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

namespace by {

namespace {
struct LogState {
    bool capture = false;
    bool echo = true;
    std::vector<std::string> lines;
    std::unique_ptr<std::ofstream> file;
};
LogState& State() {
    static LogState s;
    return s;
}
// Lines to stderr only, none kept, no file.
const RunStateReset kReset{"Debug", [] { State() = LogState{}; }};
}  // namespace

void Debug::Log(const std::string& line) {
    LogState& s = State();
    if (s.echo) {
        std::fputs(line.c_str(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file && *s.file) {
        *s.file << line << '\n';
        s.file->flush();
    }
    if (s.capture) s.lines.push_back(line);
}

void Debug::SetLogFile(const std::string& path) {
    LogState& s = State();
    s.file.reset();
    if (!path.empty()) s.file = std::make_unique<std::ofstream>(path, std::ios::trunc);
}

void Debug::SetCapture(bool on) {
    State().capture = on;
}
void Debug::SetEcho(bool on) {
    State().echo = on;
}
const std::vector<std::string>& Debug::Captured() {
    return State().lines;
}
void Debug::ClearCaptured() {
    State().lines.clear();
}

bool Debug::Contains(const std::string& line) {
    return Count(line) > 0;
}

int Debug::Count(const std::string& line) {
    const auto& l = State().lines;
    return static_cast<int>(std::count(l.begin(), l.end(), line));
}

}  // namespace by
