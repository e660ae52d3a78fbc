/*
 * Checks writing textures to PNG files and reading them back. A picture goes out through WritePng
 * or EncodePng and comes in through Texture::LoadPNG or FromPng; damaged, oversized or foreign
 * bytes must give null and a message naming the file and the problem. The disk tests use a
 * FaultDisk that can be filled or made read-only, and check that a failed write reports the reason
 * and, on a full disk, leaves nothing behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/Debug.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Texture.h"
#include "tests/support/FaultDisk.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

namespace fs = std::filesystem;

// The two pixels sit in opposite corners of the picture's pattern and differ in colour, so a
// picture mirrored, flipped or turned by 180 degrees would not compare equal.
Texture Picture() {
    Texture t(8, 4);
    t.SetPixel(1, 0, Color::red());
    t.SetPixel(6, 3, Color::blue());
    return t;
}

// The PNG's header with another size written into it (the size sits at bytes 16 to 23).
std::string WithSize(std::string png, uint32_t w, uint32_t h) {
    // PNG stores numbers with the highest byte first: 16384 is written as 0, 0, 64, 0. The
    // header's checksum is not rewritten to match, so the size has to be judged before the
    // checksum for the size message to come out.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(w >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(h >> (24 - 8 * i));
    }
    return png;
}

class PngFileTest : public test::EngineTest {};

TEST_F(PngFileTest, WhatIsWrittenReadsBackTheSame) {
    std::string path = dataDir() + "/p.png";
    // Starts with some text so that the check below shows a successful write clearing it.
    std::string error = "unset";
    ASSERT_TRUE(WritePng(Picture(), path, &error));
    EXPECT_EQ(error, "");
    TexturePtr back = Texture::LoadPNG(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pixels(), Picture().pixels());
}

TEST_F(PngFileTest, PicturesLargerThanTheCapAreRefusedBeforeUnpacking) {
    const std::string png = EncodePng(Picture());
    struct Case {
        uint32_t w, h;
        bool ok;
    };
    // 8 x 4 is the true size and leaves the bytes as they were, which shows that the rewriting
    // itself does no harm. The limit holds for each side alone: 8193 x 4 is few pixels but still
    // refused.
    for (Case c : {Case{8, 4, true}, Case{16384, 16384, false}, Case{8193, 4, false},
                   Case{4, 8193, false}, Case{0x7fffffff, 1, false}}) {
        std::string error;
        TexturePtr t = Texture::FromPng(WithSize(png, c.w, c.h), "big.png", error);
        EXPECT_EQ(t != nullptr, c.ok) << c.w << " x " << c.h;
        // For the width 0x7fffffff only the refusal is checked, not the wording.
        if (!c.ok && c.w <= 16384) {
            EXPECT_EQ(error, "big.png: " + std::to_string(c.w) + " x " + std::to_string(c.h) +
                                 " pixels is more than 8192 x 8192");
        }
    }
}

// Only whole PNG files reach the decoder: it reads other formats too, and some of its paths
// misbehave on damaged input (found by fuzzing: a JPEG's tables, an empty first data chunk).
TEST_F(PngFileTest, OnlyWholePngFilesReachTheDecoder) {
    const std::string png = EncodePng(Picture());
    ASSERT_EQ(Texture::PngStructureProblem(png), "");
    // The first chunk after the header (IHDR: 8 + 25 bytes).
    const size_t second = 33;
    // The chunk is 4 bytes of length (zero), 4 of type and 4 of checksum. The explicit 12 is
    // needed because a string built from the bare literal would end at its first zero byte.
    std::string emptyData =
        png.substr(0, second) + std::string("\0\0\0\0IDAT\0\0\0\0", 12) + png.substr(second);
    // The closing IEND chunk carries no data, so it is exactly 12 bytes long.
    std::string noEnd = png.substr(0, png.size() - 12);
    struct Case {
        std::string name;
        std::string bytes;
        std::string problem;
    };
    // The cut at 20 bytes falls inside the header chunk, after the width and before the height.
    // Cutting 20 from the end takes the closing chunk and 8 bytes of the one before it.
    for (const Case& c : {
             Case{"text", "not a png", "not a PNG file"},
             Case{"jpeg", std::string("\xff\xd8\xff\xe0\0\x10JFIF\0", 11), "not a PNG file"},
             Case{"cut in the header", png.substr(0, 20), "cut short"},
             Case{"cut in the data", png.substr(0, png.size() - 20), "cut short"},
             Case{"no end", noEnd, "cut short"},
             Case{"empty first data chunk", emptyData, "empty image data"},
         }) {
        EXPECT_EQ(Texture::PngStructureProblem(c.bytes), c.problem) << c.name;
        std::string error;
        EXPECT_EQ(Texture::FromPng(c.bytes, "x.png", error), nullptr) << c.name;
        EXPECT_EQ(error, "x.png: not a picture that can be read (" + c.problem + ")") << c.name;
    }
}

// Writing must fail without replacing or removing the folder, and loading from that path gives
// null.
TEST_F(PngFileTest, AFolderInPlaceOfTheFileIsRefusedAndKept) {
    fs::create_directory(dataDir() + "/shot.png");
    std::string error;
    EXPECT_FALSE(WritePng(Picture(), dataDir() + "/shot.png", &error));
    EXPECT_EQ(error, "is a folder");
    EXPECT_TRUE(fs::is_directory(dataDir() + "/shot.png"));
    EXPECT_EQ(Texture::LoadPNG(dataDir() + "/shot.png"), nullptr);
}

TEST_F(PngFileTest, AFullDiskLeavesNoFileBehind) {
    test::FaultDisk disk;
    // Where no such disk can be set up, the test is skipped with the reason instead of failing.
    if (!disk.available()) GTEST_SKIP() << disk.why();
    disk.Fill();
    Texture big(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            big.SetPixel(x, y, Color((x * 7 % 13) / 13.0f, y / 256.0f, 0));
    std::string path = disk.path() + "/shot.png", error;
    EXPECT_FALSE(WritePng(big, path, &error));
    // This is the system's own text for the error, so WritePng passes on the cause of the failure.
    EXPECT_EQ(error, "No space left on device");
    EXPECT_FALSE(fs::exists(path));
    // The temporary name next to the target must be gone as well, or failed writes would go on
    // taking up room on a full disk.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(PngFileTest, AReadOnlyFolderIsRefused) {
    test::FaultDisk disk;
    if (!disk.available()) GTEST_SKIP() << disk.why();
    ASSERT_TRUE(disk.MakeReadOnly());
    std::string error;
    EXPECT_FALSE(WritePng(Picture(), disk.path() + "/shot.png", &error));
    EXPECT_EQ(error, "Read-only file system");
}

}  // namespace
}  // namespace by
