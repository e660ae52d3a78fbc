/*
 * Tests reading a model from a path: the shipped samples have to give a model that stands on the
 * ground, and anything else tried here has to give ok false with an error that says why. The
 * refusals use real things on disk, such as a pipe and an oversized file, because a file's kind
 * and size are judged as well as its content.
 */
#include "persistence/ModelFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/TestEngine.h"

namespace by::test {
namespace {

std::string Shipped(const std::string& name) {
    return std::string(BLOCKYARD_SOURCE_DIR) + "/assets/models/voxel/" + name;
}

TEST(ModelFile, TheShippedSamplesRead) {
    struct Case {
        const char* file;
        int size_y;  // each stands upright: taller than a cell and filled on the ground
    };
    for (const Case& c :
         {Case{"cottage.vox", 10}, Case{"toadstool.vox", 6}, Case{"apple_tree.qef", 10}}) {
        VoxelReadResult r = ReadModelFile(Shipped(c.file));
        ASSERT_TRUE(r.ok) << c.file << ": " << r.error;
        EXPECT_EQ(r.model.size_y, c.size_y) << c.file;
        bool onGround = false;
        // One voxel at y 0 is enough; a model whose lowest voxel had y 1 would fail even with the
        // right size_y.
        for (const Voxel& v : r.model.voxels) onGround = onGround || v.y == 0;
        EXPECT_TRUE(onGround) << c.file;
    }
}

TEST(ModelFile, OnlyRegularFilesOfSaneSizeAreRead) {
    TempDir dir;
    const std::string fifo = dir.path() + "/pipe.vox";
    // Mode 0600 lets the owner read the pipe, so the refusal is for its kind and not for want of
    // permission.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = dir.path() + "/big.vox";
    {
        std::ofstream f(big);
        f << "VOX ";
    }
    // Sparse: the size is what counts, not the blocks on disk.
    ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(kMaxModelFileBytes + 1)), 0);
    const std::string text = dir.path() + "/notes.qef";
    {
        std::ofstream f(text);
        f << "shopping list\n";
    }
    const std::string other = dir.path() + "/picture.png";
    {
        std::ofstream f(other);
        f << "\x89PNG";
    }
    struct Case {
        std::string path;
        const char* error;
    };
    const Case cases[] = {
        {dir.path() + "/missing.vox", "cannot open missing.vox"},
        {dir.path(), "is not a regular file"},
        {fifo, "pipe.vox is not a regular file"},  // and no hang waiting for a writer
        {big, "big.vox is too large"},
        {text, "not a Qubicle Exchange Format file"},
        {other, "not a .vox or .qef model"},
    };
    for (const Case& c : cases) {
        VoxelReadResult r = ReadModelFile(c.path);
        EXPECT_FALSE(r.ok) << c.path;
        // Part of the message is enough, so the folder's row need not spell out its temporary
        // name.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.path << ": " << r.error;
    }
}

}  // namespace
}  // namespace by::test
