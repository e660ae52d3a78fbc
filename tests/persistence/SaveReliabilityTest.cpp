#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "persistence/AtomicFile.h"
#include "persistence/Saves.h"
#include "persistence/TextLines.h"
#include "persistence/WorldFile.h"
#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "tests/persistence/SavesFixture.h"
#include "tests/support/TestEngine.h"
#include "world/ChangeLog.h"
#include "world/GameCore.h"

namespace by::test {
namespace {

namespace fs = std::filesystem;

constexpr int kChangesPerSave = 20000;

// Save number k: seed k, and every change's block k % 200 + 1, so a file mixing two saves or
// cut short shows.
std::string SaveNumber(int k) {
    ChangeLog log;
    auto block = static_cast<uint8_t>(k % 200 + 1);
    for (int i = 0; i < kChangesPerSave; ++i)
        log.push_back(
            Change({float(i % 25), float(i / 625), float(i / 25 % 25)}, {0, 0}, block, 0));
    return FormatWorldFile({k, false, 12, 2}, {}, log);
}

// Which save a file is, or -1 when it is not a whole one.
int WholeSave(const std::string& path) {
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text || text->empty() || text->back() != '\n') return -1;
    WorldRead r = ReadWorldLines(SplitLines(*text, false));
    if (!r.ok() || !r.seed || r.changes.size() != kChangesPerSave) return -1;
    for (const Change& c : r.changes)
        if (c.block != *r.seed % 200 + 1) return -1;
    return *r.seed;
}

// A child saves over and over, numbering its saves, and is killed at a random moment; each
// time the world file is a whole save, the last one or the one before, and so is its backup.
TEST(SaveCrash, AKillAtAnyMomentLeavesTheNewOrThePreviousSaveNeverABrokenOne) {
    TempDir dir;
    const std::string file = dir.path() + "/obdata.txt";
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> wait(0, 40);
    int last = 0, kills = 40, advanced = 0;
    for (int round = 0; round < kills; ++round) {
        int first = last + 1;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string error;
            for (int k = first;; ++k) {
                if (!ReplaceFileAtomically(file, SaveNumber(k), error)) _exit(3);
                // The parent learns how far a save got only from the files themselves.
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + wait(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
        int now = WholeSave(file);
        if (last == 0 && now < 0) {
            // Killed before any first save was in place: nothing to load yet, and no file.
            EXPECT_FALSE(fs::exists(file));
            continue;
        }
        ASSERT_GE(now, first > 1 ? last : first) << "round " << round;
        // Killed between keeping the backup and putting the new file in place, the backup is
        // the save that is still in place: whole either way.
        int bak = WholeSave(file + ".bak");
        if (now > 1) {
            EXPECT_TRUE(bak == now - 1 || bak == now) << "round " << round << ": " << bak;
        }
        advanced += now > last;
        last = now;
    }
    // Kills fell during saves, not only before the first one of a round (a sanitizer build is
    // slower, so not every round gets as far).
    EXPECT_GT(advanced, kills / 4);
}

// The data folder on a small file system of its own, in a mount namespace of this process,
// where the test may make one.
class SmallDiskTest : public SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            GTEST_SKIP() << "no private mount namespace here (needs CAP_SYS_ADMIN): "
                         << strerror(errno);
        folder = dir.path();
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs: " << strerror(errno);
        mounted = true;
        Application::SetPersistentDataPath(folder);
    }
    void TearDown() override {
        if (mounted) umount2(folder.c_str(), MNT_DETACH);
        SavesTest::TearDown();
    }
    std::string File() const { return folder + "/obdata.txt"; }

    TempDir dir;
    std::string folder;
    bool mounted = false;
};

TEST_F(SmallDiskTest, AFullDiskSaysSoAndLosesNothing) {
    editor->DoChange({1, 17, 1}, {0, 0}, Id("stone"), 0);
    core->SaveToPersistent();
    ASSERT_TRUE(Shown("world data saved"));
    std::string before = Read(File());
    // A world too big for the disk: about 2 MB of change lines.
    for (int i = 0; i < 100000; ++i)
        editor->changes.push_back(
            Change({float(i % 25), 20, float(i / 25 % 25)}, {float(i / 625 * 25), 0}, 4, 0));
    core->SaveToPersistent();
    EXPECT_TRUE(Shown("write data error"));
    EXPECT_TRUE(Debug::Contains("write data error"));
    EXPECT_EQ(Read(File()), before);
    EXPECT_FALSE(fs::exists(File() + ".tmp"));
    // The old save still loads whole.
    core->StartGameFromSave();
    EXPECT_FALSE(Shown("load error"));
    EXPECT_EQ(editor->changes.size(), 1u);
}

TEST_F(SmallDiskTest, AReadOnlyFolderSaysSoAndLosesNothing) {
    editor->DoChange({1, 17, 1}, {0, 0}, Id("stone"), 0);
    core->SaveToPersistent();
    std::string before = Read(File()), objects = Read(folder + "/npcdata.txt");
    ASSERT_EQ(mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << strerror(errno);
    editor->DoChange({2, 17, 1}, {0, 0}, Id("stone"), 0);
    core->SaveToPersistent();
    EXPECT_TRUE(Shown("write data error"));
    EXPECT_TRUE(Shown("write characters error"));
    EXPECT_EQ(Read(File()), before);
    EXPECT_EQ(Read(folder + "/npcdata.txt"), objects);
}

}  // namespace
}  // namespace by::test
