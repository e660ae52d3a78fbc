#pragma once
#include <functional>
#include <string>
#include <vector>

namespace by {

// The debug log: plain lines without levels, to stderr and to a log file in the data folder.
// Tests capture the lines instead.
class Debug {
  public:
    static void Log(const std::string& line);

    // Starts writing lines to this file too (truncated at start). Empty path stops it. When
    // the file cannot be opened or written (a full disk), one "log file write error: PATH:
    // reason" line goes to stderr and the captured lines, and the file is given up.
    // Appends to the file at path (moved aside to path + ".1" first once it has grown past
    // kLogRotateBytes), starting with a line that tells this run from earlier ones; "" stops
    // writing a file.
    static void SetLogFile(const std::string& path);
    static constexpr long kLogRotateBytes = 1024 * 1024;
    // When on, lines are also kept in memory for Captured(); stderr echo can be muted.
    static void SetCapture(bool on);
    static void SetEcho(bool on);
    static const std::vector<std::string>& Captured();
    static void ClearCaptured();
    static bool Contains(const std::string& line);  // an exact captured line
    static int Count(const std::string& line);
};

}  // namespace by
