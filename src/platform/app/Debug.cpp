#include "platform/app/Debug.h"
#include <sys/stat.h>
#include <ctime>
#include "platform/app/RunState.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace by {

namespace {
struct LogState {
    bool capture = false;
    bool echo = true;
    std::vector<std::string> lines;
    int file = -1;
    std::string filePath;
    bool fileFailed = false;  // told once on stderr; the lines still go there
};
LogState& State() {
    static LogState s;
    return s;
}
void CloseFile(LogState& s) {
    if (s.file >= 0) ::close(s.file);
    s.file = -1;
    s.filePath.clear();
    s.fileFailed = false;
}
// Lines to stderr only, none kept, no file.
const RunStateReset kReset{"Debug", [] {
                               CloseFile(State());
                               State() = LogState{};
                           }};

// The log cannot log its own failure to itself: stderr is told, once per file.
void FileFailed(LogState& s, int error) {
    if (s.fileFailed) return;
    s.fileFailed = true;
    std::string line = "log file write error: " + s.filePath + ": " + std::strerror(error) + "\n";
    if (s.echo) std::fputs(line.c_str(), stderr);
    if (s.capture) s.lines.push_back(line.substr(0, line.size() - 1));
}

void WriteToFile(LogState& s, const std::string& line) {
    if (s.file < 0 || s.fileFailed) return;
    std::string text = line + '\n';
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(s.file, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            FileFailed(s, n < 0 ? errno : ENOSPC);
            return;
        }
        done += static_cast<size_t>(n);
    }
}
}  // namespace

void Debug::Log(const std::string& line) {
    LogState& s = State();
    if (s.echo) {
        std::fputs(line.c_str(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.capture) s.lines.push_back(line);
    WriteToFile(s, line);
}

void Debug::SetLogFile(const std::string& path) {
    LogState& s = State();
    CloseFile(s);
    if (path.empty()) return;
    s.filePath = path;
    // Runs add to the log, so an earlier run's lines are still there to read; a log past
    // its size moves aside to ".1" (replacing the one before) and a new one begins.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= kLogRotateBytes)
        ::rename(path.c_str(), (path + ".1").c_str());
    s.file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (s.file < 0) {
        FileFailed(s, errno);
        return;
    }
    std::time_t now = std::time(nullptr);
    char when[32] = "";
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    WriteToFile(s, std::string("--- run started ") + when + " (process " +
                       std::to_string(::getpid()) + ")");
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
