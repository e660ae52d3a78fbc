/*
 * Checks text quoting, file reads and writes and the log file against real files, including the
 * ways they fail. Reads and writes report failure as text, which the tests compare with the
 * expected reason. TempDir gives a test a folder of its own, while FaultDisk gives a disk that can
 * be filled or made read-only; where that is not available, its tests are skipped. The log tests
 * count Debug's captured lines, which they clear before the part they measure.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/Debug.h"
#include "platform/app/FileRead.h"
#include "platform/app/FileWrite.h"
#include "platform/app/QuotedText.h"
#include "tests/support/FaultDisk.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(QuotedTextTest, EscapesAndCuts) {
    struct Case {
        std::string text;
        size_t max;
        std::string quoted;
    };
    // Bytes outside printable ASCII are escaped one by one, so a two-byte UTF-8 character gives
    // two escapes. A text of exactly max characters stays whole; 100 with a max of 40 keeps 40 and
    // puts the dots before the closing quote.
    for (const Case& c : {
             Case{"left", 40, "'left'"},
             Case{"a\nb\tc\r", 40, "'a\\nb\\tc\\r'"},
             Case{std::string("\x01\x7f\xc3\xa9", 4), 40, "'\\x01\\x7f\\xc3\\xa9'"},
             Case{"it's \\", 40, "'it\\'s \\\\'"},
             Case{std::string(100, 'x'), 40, "'" + std::string(40, 'x') + "...'"},
             Case{std::string(40, 'y'), 40, "'" + std::string(40, 'y') + "'"},
         })
        EXPECT_EQ(QuotedText(c.text, c.max), c.quoted) << c.text;
}

class ReadRegularFileTest : public ::testing::Test {
  protected:
    std::string Path(const std::string& name) { return dir.path() + "/" + name; }
    test::TempDir dir;
};

TEST_F(ReadRegularFileTest, ReadsAWholeFileUpToTheCap) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // it is read.
    std::ofstream(Path("a")) << "12345";
    // The cap is inclusive: five bytes pass with 5, and with 4 the read fails.
    FileReadResult r = ReadRegularFile(Path("a"), 5);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.bytes, "12345");
    FileReadResult big = ReadRegularFile(Path("a"), 4);
    EXPECT_FALSE(big.ok);
    EXPECT_EQ(big.error, Path("a") + ": larger than 4 bytes");
}

TEST_F(ReadRegularFileTest, RefusesWhatIsNotARegularFileWithoutBlocking) {
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    fs::create_directory(Path("folder"));
    fs::create_symlink("/dev/zero", Path("zero"));
    struct Case {
        std::string path;
        std::string reason;
        bool missing;
    };
    // Opening a fifo for reading normally waits for a writer, and none comes here; /dev/zero never
    // reaches an end. The missing flag is true just for the path that does not exist, which lets a
    // caller tell an absent file from an unusable one.
    for (const Case& c : {Case{Path("fifo"), "is not a regular file", false},
                          Case{Path("zero"), "is not a regular file", false},
                          Case{Path("folder"), "is a folder, not a file", false},
                          Case{Path("none"), "No such file or directory", true}}) {
        FileReadResult r = ReadRegularFile(c.path, 1 << 20);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.missing, c.missing) << c.path;
        EXPECT_EQ(r.error, c.path + ": " + c.reason);
    }
}

TEST_F(ReadRegularFileTest, ALinkToARegularFileIsFollowed) {
    std::ofstream(Path("real")) << "x";
    fs::create_symlink(Path("real"), Path("link"));
    EXPECT_EQ(ReadRegularFile(Path("link"), 10).bytes, "x");
}

class WriteFileAtomicallyTest : public ::testing::Test {
  protected:
    test::TempDir dir;
};

TEST_F(WriteFileAtomicallyTest, ReplacesTheFileAndLeavesNoTemporary) {
    std::string path = dir.path() + "/f.json";
    std::ofstream(path) << "old";
    EXPECT_EQ(WriteFileAtomically(path, "new"), "");
    EXPECT_EQ(Slurp(path), "new");
    EXPECT_FALSE(fs::exists(TemporaryPathFor(path)));
}

TEST_F(WriteFileAtomicallyTest, FailuresGiveTheReasonAndLeaveNothingBehind) {
    fs::create_directory(dir.path() + "/taken");
    struct Case {
        std::string path;
        std::string reason;
    };
    // Missing parent folders are not created, and a folder at the target is not replaced.
    for (const Case& c : {Case{dir.path() + "/taken", "is a folder"},
                          Case{dir.path() + "/no/such/f.png", "No such file or directory"}}) {
        EXPECT_EQ(WriteFileAtomically(c.path, "bytes"), c.reason) << c.path;
        EXPECT_FALSE(fs::exists(TemporaryPathFor(c.path))) << c.path;
    }
    EXPECT_TRUE(fs::is_directory(dir.path() + "/taken"));
}

TEST(FaultDiskTest, AFullDiskKeepsTheOldFileWholeAndNoPartLeft) {
    test::FaultDisk disk;
    if (!disk.available()) GTEST_SKIP() << disk.why();
    std::string path = disk.path() + "/prefs.json";
    // The old content must be on the disk before it fills up, as it is what has to survive the
    // failed write.
    ASSERT_EQ(WriteFileAtomically(path, "old"), "");
    disk.Fill();
    EXPECT_EQ(WriteFileAtomically(path, std::string(20000, 'n')), "No space left on device");
    EXPECT_EQ(Slurp(path), "old");
    EXPECT_FALSE(fs::exists(TemporaryPathFor(path)));
}

TEST(FaultDiskTest, AReadOnlyFolderIsRefusedWithItsReason) {
    test::FaultDisk disk;
    if (!disk.available()) GTEST_SKIP() << disk.why();
    ASSERT_TRUE(disk.MakeReadOnly());
    EXPECT_EQ(WriteFileAtomically(disk.path() + "/a", "x"), "Read-only file system");
}

class LogFileTest : public test::EngineTest {};

TEST_F(LogFileTest, AFullDiskIsToldOnceAndTheLinesStillCome) {
    test::FaultDisk disk(16);
    if (!disk.available()) GTEST_SKIP() << disk.why();
    std::string log = disk.path() + "/blockyard.log";
    Debug::SetLogFile(log);
    disk.Fill();
    // Cleared after the disk is full, so what is captured from here is the loop's lines and the
    // error.
    Debug::ClearCaptured();
    for (int i = 0; i < 50; ++i) Debug::Log("line " + std::to_string(i) + std::string(400, '.'));
    const std::string told = "log file write error: " + log + ": No space left on device";
    EXPECT_EQ(Debug::Count(told), 1);
    // 50 lines and one error make 51: the failing log file is reported once, not per line, and
    // does not stop the lines from being captured.
    EXPECT_EQ(Debug::Captured().size(), 51u);
    EXPECT_EQ(Debug::Captured().back(), "line 49" + std::string(400, '.'));
    Debug::SetLogFile("");
}

TEST_F(LogFileTest, ALogFileThatCannotBeOpenedIsTold) {
    Debug::ClearCaptured();
    fs::create_directory(dataDir() + "/log-folder");
    Debug::SetLogFile(dataDir() + "/log-folder");
    // The error comes from SetLogFile itself; no line has to be logged to bring it out.
    EXPECT_EQ(Debug::Count("log file write error: " + dataDir() + "/log-folder: Is a directory"),
              1);
    Debug::SetLogFile("");
}

}  // namespace
}  // namespace by
