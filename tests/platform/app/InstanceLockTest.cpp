/*
 * Checks that one game at a time can hold a data folder and that the log file keeps its earlier
 * runs. OtherGame takes the folder's lock file with flock, and InstanceLock then tries for the
 * same folder, from this process or from the game binary run by the test. The log test opens and
 * closes one file repeatedly to stand for successive runs.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/app/Debug.h"
#include "platform/app/InstanceLock.h"
#include "tests/support/FaultDisk.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

// Another game on the same data folder holds its lock file the way a second process does:
// through an open file of its own.
class OtherGame {
  public:
    explicit OtherGame(const std::string& folder) {
        // Close on exec matters because a flock lives as long as any descriptor of the same open
        // file: a program started by a test would otherwise inherit it and could keep the lock.
        fd_ = ::open((folder + "/blockyard.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // LOCK_NB makes a taken lock fail at once instead of waiting. Locks of two separate opens
        // conflict even within one process, so one test can play both games.
        locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~OtherGame() {
        // Closing drops the lock but leaves the lock file, so the file's presence alone must not
        // count as a running game.
        if (fd_ >= 0) ::close(fd_);
    }
    bool locked() const { return locked_; }

  private:
    int fd_ = -1;
    bool locked_ = false;
};

class InstanceLockTest : public test::EngineTest {
  protected:
    test::TempDir dir;
};

TEST_F(InstanceLockTest, ASecondGameOnTheFolderIsRefusedUntilTheFirstEnds) {
    {
        OtherGame first(dir.path());
        ASSERT_TRUE(first.locked());
        std::string error = InstanceLock::Acquire(dir.path());
        EXPECT_NE(error.find("already running"), std::string::npos) << error;
        EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
        EXPECT_TRUE(InstanceLock::refused());
        EXPECT_FALSE(InstanceLock::held());
    }
    EXPECT_EQ(InstanceLock::Acquire(dir.path()), "");
    EXPECT_TRUE(InstanceLock::held());
    OtherGame second(dir.path());
    EXPECT_FALSE(second.locked()) << "ours now";
    InstanceLock::Release();
}

TEST_F(InstanceLockTest, TheGameBinaryOnABusyFolderSaysSoAndExitsOne) {
    OtherGame first(dir.path());
    ASSERT_TRUE(first.locked());
    std::string out;
    // The frame limit ends the run should the lock fail to stop it.
    EXPECT_EQ(test::RunBinary("--headless --frames 2 --data-dir " + dir.path(), out), 1);
    EXPECT_NE(out.find("already running"), std::string::npos) << out;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(InstanceLockTest, TheLogKeepsEarlierRunsAndMovesAsideWhenLarge) {
    const std::string log = dir.path() + "/blockyard.log";
    Debug::SetLogFile(log);
    Debug::Log("first run's line");
    Debug::SetLogFile("");
    // Opening the same file again must append and add another start line.
    Debug::SetLogFile(log);
    Debug::Log("second run's line");
    Debug::SetLogFile("");
    std::string text = ReadAll(log);
    EXPECT_NE(text.find("first run's line"), std::string::npos);
    EXPECT_NE(text.find("second run's line"), std::string::npos);
    size_t starts = 0;
    for (size_t at = text.find("--- run started"); at != std::string::npos;
         at = text.find("--- run started", at + 1))
        ++starts;
    EXPECT_EQ(starts, 2u);

    // Past its size: the old log becomes ".1" and the new one starts empty but for its line.
    std::filesystem::resize_file(log, Debug::kLogRotateBytes + 10);
    Debug::SetLogFile(log);
    Debug::Log("third run's line");
    Debug::SetLogFile("");
    // The exact size shows that the move came before anything was written for the third run.
    EXPECT_EQ(std::filesystem::file_size(log + ".1"),
              static_cast<uintmax_t>(Debug::kLogRotateBytes + 10));
    text = ReadAll(log);
    EXPECT_EQ(text.find("first run's line"), std::string::npos);
    EXPECT_NE(text.find("third run's line"), std::string::npos);
    EXPECT_LT(text.size(), 200u);
}

}  // namespace
}  // namespace by
