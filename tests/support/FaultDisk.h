#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace by::test {

// A small tmpfs of its own, for the faults a real disk shows: full (Fill), read-only
// (MakeReadOnly). Mounting needs the right to mount; where that is missing, available()
// is false and why() says so, for GTEST_SKIP.
class FaultDisk {
  public:
    explicit FaultDisk(int kilobytes = 64);
    ~FaultDisk();
    FaultDisk(const FaultDisk&) = delete;
    FaultDisk& operator=(const FaultDisk&) = delete;

    bool available() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::string& path() const { return path_; }

    // Takes every free block, so the next write of any size fails with ENOSPC.
    void Fill();
    // Remounts the disk read-only: even root cannot write (chmod would not stop root).
    bool MakeReadOnly();

  private:
    std::string path_;
    std::string why_;
    bool mounted_ = false;
};

// Runs the game binary (of the test program's build) with these arguments, after an optional
// prefix such as "env -u HOME"; the exit code, and stdout and stderr together in output.
#ifdef BLOCKYARD_BINARY
inline int RunBinary(const std::string& arguments, std::string& output,
                     const std::string& prefix = "") {
    std::string command = (prefix.empty() ? "" : prefix + " ") + std::string(BLOCKYARD_BINARY) +
                          " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), pipe)) output += buf.data();
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

}  // namespace by::test
