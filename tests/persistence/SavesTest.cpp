/*
 * Saves and loads worlds through GameCore and compares what comes back with what was there.
 * SavedWorldTest builds a known world and notes its position and change log; a typical test then
 * saves, plays a different world, loads, and checks the core, the log, the player, the placed
 * objects and the messages. Other tests write the two save files by hand, damage them or block
 * their writing, to show which save survives and what the player is told.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editing/ObjectManager.h"
#include "editing/StandaloneObject.h"
#include "persistence/Saves.h"
#include "platform/app/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "player/FPController.h"
#include "tests/persistence/SavesFixture.h"
#include "world/GameCore.h"
#include "world/GlobalVars.h"

namespace by::test {
namespace {

namespace fs = std::filesystem;

// The ground height is 16, so things standing on it are at y = 17; that number shows up in the
// objects file.
constexpr float kTop = PlayerWorldTest::kGround + 1;

// A world worth keeping: settings, a view, edits in two chunks (one a deletion, one turned),
// and two placed things.
class SavedWorldTest : public SavesTest {
  protected:
    // The position is noted after a frame has run, and the log after all three edits, so both
    // describe the world that the tests go on to save.
    void SetUp() override {
        SavesTest::SetUp();
        core->seed = 4242;
        core->flat_center_height = PlayerWorldTest::kGround;
        editor->DoChange({3, 17, 15}, {0, 25}, Id("stone"), 0);
        // Block 0 is the deletion. It carries a rotation of 2, which has to survive the file as
        // well.
        editor->DoChange({24, 16, 0}, {-25, 0}, 0, 2);
        editor->DoChange({1, 18, 1}, {0, 0}, Id("planks"), 3);
        // Leaves room for both things below; the tests count on exactly two being there.
        objects->objects_limit = 10;
        ASSERT_NE(objects->Spawn(1, {12.5f, kTop, 16.5f}, Quaternion::Euler(0, 90, 0), false),
                  nullptr);
        ASSERT_NE(objects->Spawn(2, {9.25f, kTop, 14}, Quaternion::Euler(0, 270, 0), false),
                  nullptr);
        Place({12.5f, kSurface, 12.5f});
        // The turn of the body and the tilt of the camera are separate rotations, given different
        // angles so that a mix-up in the file would show.
        fp->m_CharacterTargetRot = Quaternion::Euler(0, 30, 0);
        fp->m_CameraTargetRot = Quaternion::Euler(-20, 0, 0);
        Frames(1);
        savedAt = Position();
        savedLog = LogLines();
    }

    // A different world in between, so that loading has something to undo.
    void PlaySomethingElse() {
        core->StartEmptyWithSeed(99);
        // A record in a chunk that the saved world never touched: if loading left it in the log,
        // the comparison with savedLog would fail.
        editor->DoChange({5, 5, 5}, {50, 50}, Id("stone"), 0);
        Frames(2);
    }

    // Where the player stood before saving; a load is expected to put them 2 higher.
    Vector3 savedAt;
    std::vector<std::string> savedLog;
};

TEST_F(SavedWorldTest, AWorldComesBackWithItsSettingsEditsObjectsAndTwoUnitsHigher) {
    core->SaveToPersistent();
    EXPECT_TRUE(Shown("world data saved"));
    PlaySomethingElse();
    // Drops what was logged so far, so the log checks further down see only the load.
    Debug::ClearCaptured();

    core->StartGameFromSave();
    EXPECT_EQ(GlobalVars::gamestate, GlobalVars::GAME_RUNNING);
    EXPECT_EQ(core->seed, 4242);
    EXPECT_TRUE(core->flat_center);  // the saved world's, though loading starts it off
    EXPECT_EQ(core->flat_center_height, PlayerWorldTest::kGround);
    EXPECT_EQ(LogLines(), savedLog);
    Vector3 at = Position();
    EXPECT_FLOAT_EQ(at.x, savedAt.x);
    EXPECT_FLOAT_EQ(at.y, savedAt.y + 2);
    EXPECT_FLOAT_EQ(at.z, savedAt.z);
    EXPECT_NEAR(fp->m_CharacterTargetRot.eulerAngles().y, 30, 1e-3);
    // The tilt was set as -20 degrees, and eulerAngles gives it as 360 - 20 = 340.
    EXPECT_NEAR(fp->m_CameraTargetRot.eulerAngles().x, 340, 1e-3);

    std::vector<StandaloneObject*> placed = FindObjectsOfType<StandaloneObject>();
    // Exactly two: neither doubled by the load nor missing.
    ASSERT_EQ(placed.size(), 2u);
    int found = 0;
    for (StandaloneObject* o : placed) {
        Vector3 p = o->transform().position();
        // Exact comparison works because 12.5, 17 and 16.5 have exact float values and short
        // texts, so nothing is lost on the way through the file.
        if (o->block_index == 1 && p == Vector3(12.5f, kTop, 16.5f)) {
            EXPECT_NEAR(o->transform().eulerAngles().y, 90, 1e-3);
            ++found;
        }
        if (o->block_index == 2 && p == Vector3(9.25f, kTop, 14)) ++found;
    }
    EXPECT_EQ(found, 2);
    // The log has three edits, so this count takes in one more than the edits.
    EXPECT_TRUE(Debug::Contains("Data read: 4"));
    EXPECT_TRUE(Debug::Contains("Objects read: 2"));
    EXPECT_TRUE(Debug::Contains("seed: 4242"));
    EXPECT_FALSE(Debug::Contains("load error"));

    // The chunks made again show the saved edits.
    Frames(60);
    // BlockAt takes world coordinates: the edit at z = 15 in the chunk starting at z = 25 is found
    // at z = 40.
    EXPECT_EQ(BlockAt(3, 17, 40), Id("stone"));
    EXPECT_EQ(BlockAt(1, 18, 1), Id("planks"));
    EXPECT_EQ(RotAt(1, 18, 1), 3);
}

TEST_F(SavedWorldTest, TheFilesHoldTheLinesOfTheFormat) {
    core->SaveToPersistent();
    std::string world = Read(WorldFile());
    // The first line is the seed, the flat centre switch as 1 or 0, its height and its size.
    EXPECT_EQ(world.substr(0, world.find('\n')),
              "4242 1 16 " + std::to_string(core->flat_center_size));
    // The line breaks on both sides make this match a whole line, not the tail of a longer one.
    EXPECT_NE(world.find("\n3 17 15 0 25 " + std::to_string(Id("stone")) + " 0\n"),
              std::string::npos);
    // A deletion is a line like any other: block 0, then its rotation.
    EXPECT_NE(world.find("\n24 16 0 -25 0 0 2\n"), std::string::npos);
    EXPECT_EQ(world.back(), '\n');
    std::string things = Read(ObjectsFile());
    // No leading line break here, since this may be the first line of the file.
    EXPECT_NE(things.find("1 12.5 17 16.5 0 90 0\n"), std::string::npos) << things;
}

TEST_F(SavedWorldTest, ASecondSaveKeepsThePreviousOneAsBackup) {
    core->SaveToPersistent();
    // Both files are read before the second save, which replaces them.
    std::string first = Read(WorldFile()), firstObjects = Read(ObjectsFile());
    editor->DoChange({2, 20, 2}, {0, 0}, Id("stone"), 0);
    core->SaveToPersistent();
    EXPECT_EQ(Read(WorldFile() + ".bak"), first);
    EXPECT_EQ(Read(ObjectsFile() + ".bak"), firstObjects);
    EXPECT_NE(Read(WorldFile()), first);
    EXPECT_FALSE(fs::exists(WorldFile() + ".tmp"));
}

// What can become of the newest world file outside the game.
enum class Damage { CutInALine, CutAfterTheSettings, Emptied, Deleted, Overwritten };

// Runs the same story once for each kind of damage: two saves, the newer world file spoiled, then
// a load that has to fall back on the backup.
class DamagedWorldTest : public SavedWorldTest, public ::testing::WithParamInterface<Damage> {
  protected:
    // newer is the intact text of the file, which the two cuts shorten; the backup beside it is
    // left alone in every case.
    void Spoil(const std::string& newer) {
        switch (GetParam()) {
            case Damage::CutInALine:
                // The last line ends in " 0" and a line break, so dropping four characters takes
                // the rotation and the last digit of the block with it.
                Write(WorldFile(), newer.substr(0, newer.size() - 4));
                break;
            case Damage::CutAfterTheSettings:
                // Keeps the settings line, its line break and the first four characters of the
                // player line.
                Write(WorldFile(), newer.substr(0, newer.find('\n') + 5));
                break;
            case Damage::Emptied:
                Write(WorldFile(), "");
                break;
            case Damage::Deleted:
                fs::remove(WorldFile());
                break;
            case Damage::Overwritten:
                // Zero bytes have to be passed with a length, as a plain literal would end at the
                // first one.
                Write(WorldFile(), std::string(3000, '\0'));
                break;
        }
    }
};

TEST_P(DamagedWorldTest, ADamagedWorldFileSaysSoAndTheSaveBeforeItIsLoaded) {
    core->SaveToPersistent();
    editor->DoChange({2, 20, 2}, {0, 0}, Id("stone"), 0);
    // The second save gets another seed and one more edit, so the checks can tell which of the two
    // was loaded.
    core->seed = 777;
    core->SaveToPersistent();
    Spoil(Read(WorldFile()));
    PlaySomethingElse();

    // Must hold even for Deleted, where the backup is the only world file left.
    EXPECT_TRUE(Saves::HasSave());
    core->StartGameFromSave();
    EXPECT_TRUE(Debug::Contains("load error"));
    EXPECT_TRUE(Shown("load error"));
    EXPECT_TRUE(Shown("the save before it was loaded"));
    // 777 here would mean that something of the damaged file got through.
    EXPECT_EQ(core->seed, 4242);
    EXPECT_EQ(LogLines(), savedLog);
    EXPECT_EQ(FindObjectsOfType<StandaloneObject>().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedWorldTest,
                         ::testing::Values(Damage::CutInALine, Damage::CutAfterTheSettings,
                                           Damage::Emptied, Damage::Deleted, Damage::Overwritten));

// Nothing is saved in this test, so there is no backup to turn to. The "x" in the fourth line ends
// the reading, and the settings, the player and the one edit before it stay.
TEST_F(SavedWorldTest, WithoutABackupADamagedFileKeepsWhatWasReadBeforeTheBadLine) {
    Write(WorldFile(), "31 1 12 4\n1 2 3 0 0 0 1 0 0 0 1\n3 17 15 0 25 1 0\n3 17 x 0 25 1 0\n");
    // An empty objects file is a valid list of no objects, so it must not raise an error of its
    // own.
    Write(ObjectsFile(), "");
    core->StartGameFromSave();
    EXPECT_TRUE(Shown("load error"));
    EXPECT_FALSE(Shown("the save before it was loaded"));
    EXPECT_EQ(core->seed, 31);
    EXPECT_TRUE(core->flat_center);
    EXPECT_EQ(core->flat_center_size, 4);
    EXPECT_EQ(editor->changes.size(), 1u);
    // The player line says y = 2, and loading adds 2.
    EXPECT_FLOAT_EQ(Position().y, 4.0f);
    EXPECT_FALSE(Shown("objects load error"));
}

TEST_F(SavedWorldTest, AMissingObjectsFileKeepsTheLoadedWorld) {
    core->SaveToPersistent();
    fs::remove(ObjectsFile());
    // remove just returns false when there is no such file, so it does not matter whether a single
    // save made a backup.
    fs::remove(ObjectsFile() + ".bak");
    PlaySomethingElse();
    core->StartGameFromSave();
    EXPECT_TRUE(Shown("objects load error"));
    EXPECT_TRUE(Debug::Contains("objects load error"));
    // The world itself loaded well, and only the objects are reported.
    EXPECT_FALSE(Shown("load error"));
    EXPECT_EQ(core->seed, 4242);
    EXPECT_TRUE(FindObjectsOfType<StandaloneObject>().empty());
}

TEST_F(SavedWorldTest, AFileWrittenWithDecimalCommasLoads) {
    // Fields are parted by spaces, so a comma can only be a decimal sign. Even the whole
    // coordinate "0,0" of the edit is accepted.
    Write(WorldFile(), "8 0 16 3\n12,5 15,5 -3,25 0 0 0 1 0 0 0 1\n0,0 16 0 0 0 1 0\n");
    Write(ObjectsFile(), "1 12,5 17 16,5 0 90 0\n");
    core->StartGameFromSave();
    EXPECT_FALSE(Shown("load error"));
    EXPECT_FALSE(Shown("objects load error"));
    EXPECT_FLOAT_EQ(Position().x, 12.5f);
    // 15.5 from the file plus the 2 that loading adds.
    EXPECT_FLOAT_EQ(Position().y, 17.5f);
    EXPECT_EQ(editor->changes.size(), 1u);
    ASSERT_EQ(FindObjectsOfType<StandaloneObject>().size(), 1u);
}

TEST_F(SavedWorldTest, ObjectsOverTheLimitAreRefusedOneMessageEach) {
    objects->objects_limit = 2;
    // The settings line may be just the seed.
    Write(WorldFile(), "8\n12.5 16 12.5 0 0 0 1 0 0 0 1\n");
    Write(ObjectsFile(),
          "1 10 17 10 0 0 0\n1 11 17 10 0 0 0\n1 12 17 10 0 0 0\n2 13 17 10 0 0 0\n");
    core->StartGameFromSave();
    // The two things placed in SetUp must be gone before the file's objects are counted, or they
    // would use up the limit of 2. Of the four lines the first two fit.
    EXPECT_EQ(FindObjectsOfType<StandaloneObject>().size(), 2u);
    int refused = 0;
    // Each matching label adds 1, so a single message for both refusals would fail the test.
    for (const std::string& m : Messages()) refused += m == "no more objects allowed";
    EXPECT_EQ(refused, 2);
}

TEST_F(SavedWorldTest, AFailedWriteLeavesTheOldSaveWholeAndSaysSo) {
    core->SaveToPersistent();
    std::string before = Read(WorldFile()), beforeObjects = Read(ObjectsFile());
    // The temporary files cannot be made: a folder stands in their place.
    fs::create_directory(WorldFile() + ".tmp");
    // A folder cannot be opened as a file for writing, so both saves fail before the real files
    // are touched.
    fs::create_directory(ObjectsFile() + ".tmp");
    editor->DoChange({2, 20, 2}, {0, 0}, Id("stone"), 0);
    core->SaveToPersistent();
    EXPECT_TRUE(Shown("write data error"));
    EXPECT_TRUE(Shown("write characters error"));
    EXPECT_TRUE(Debug::Contains("write data error"));
    EXPECT_TRUE(Debug::Contains("write characters error"));
    EXPECT_EQ(Read(WorldFile()), before);
    EXPECT_EQ(Read(ObjectsFile()), beforeObjects);
}

// A new world beside old objects would be halves of two different saves. A failure on the objects
// side therefore has to hold back the world file too, report both, and clean up the world's
// temporary file.
TEST_F(SavedWorldTest, WhenOnlyTheObjectsCannotBeWrittenTheOldPairStaysTogether) {
    core->SaveToPersistent();
    std::string before = Read(WorldFile()), beforeObjects = Read(ObjectsFile());
    fs::create_directory(ObjectsFile() + ".tmp");
    editor->DoChange({2, 20, 2}, {0, 0}, Id("stone"), 0);
    core->SaveToPersistent();
    EXPECT_TRUE(Shown("write characters error"));
    EXPECT_TRUE(Shown("write data error"));
    EXPECT_EQ(Read(WorldFile()), before);
    EXPECT_EQ(Read(ObjectsFile()), beforeObjects);
    EXPECT_FALSE(fs::exists(WorldFile() + ".tmp"));
}

// Uses the plain fixture, which has no edits and no placed things, so the objects file comes out
// empty.
TEST_F(SavesTest, TheLoadButtonIsClickableOnceASaveExists) {
    EXPECT_FALSE(LoadButtonClickable());
    core->SaveToPersistent();
    EXPECT_TRUE(LoadButtonClickable());
    EXPECT_TRUE(Read(ObjectsFile()).empty());
    // The position just after the second line break equals the length of the file, so there are
    // exactly two lines: settings and player.
    EXPECT_EQ(Read(WorldFile()).find('\n', Read(WorldFile()).find('\n') + 1) + 1,
              Read(WorldFile()).size());  // two lines: no edits yet
}

}  // namespace
}  // namespace by::test
