/*
 * Checks the per-frame timing trace at two levels. Row and Header are first tested as plain text
 * made from a hand-filled TracedFrame. The trace then runs inside an engine beside a fake renderer
 * that reports fixed phase times, and its file is read back once the engine is gone. FramePhases
 * is shared static state, so the tests also check that measuring is off afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/FramePhases.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/FrameTrace.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

// Empty fields between commas are kept, but one after a trailing comma is lost: "a,,b" gives three
// fields and "a,b," gives two.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) out.push_back(field);
    return out;
}

TEST(FrameTraceRowTest, TheUpdateIsWhatThePartsLeaveAndTheDrawingLeavesOutItsUploads) {
    TracedFrame f;
    f.frame = 42;
    f.scene = "game";
    f.wallSeconds = 0.050;
    f.chunks = 0.002;
    f.upload = 0.001;
    f.uploads = 3;
    f.draw = 0.031;  // the upload's millisecond among it
    f.finish = 0.010;
    f.present = 0.003;
    f.swap = 0.001;
    f.render.drawCalls = 12;
    f.render.triangles = 98000;
    f.render.objects = 30;
    f.render.culled = 5;
    const std::vector<std::string> header = Split(FrameTraceSystem::Header());
    const std::vector<std::string> row = Split(FrameTraceSystem::Row(f));
    ASSERT_EQ(row.size(), header.size());
    // Looks values up by column name. The size check above keeps the header's index valid for the
    // row.
    auto at = [&](const std::string& name) {
        for (size_t i = 0; i < header.size(); ++i)
            if (header[i] == name) return row[i];
        ADD_FAILURE() << "no column " << name;
        return std::string();
    };
    EXPECT_EQ(at("frame"), "42");
    EXPECT_EQ(at("scene"), "game");
    EXPECT_EQ(at("wall_ms"), "50.000");
    EXPECT_EQ(at("draw_ms"), "30.000");
    EXPECT_EQ(at("update_ms"), "3.000");  // 50 - (2 + 1 + 30 + 10 + 3 + 1)
    EXPECT_EQ(at("uploads"), "3");
    EXPECT_EQ(at("triangles"), "98000");
    EXPECT_EQ(at("culled"), "5");
    // A frame whose parts were measured past its wall-clock time shows no negative update.
    f.wallSeconds = 0.040;
    // The parts add up to 47 ms against 40 ms of wall time, so the difference of -7 is shown as
    // zero.
    EXPECT_EQ(Split(FrameTraceSystem::Row(f))[3], "0.000");
}

// Stands in for the renderer: spends known times in the phases every frame.
class FakeDrawing : public Subsystem {
  public:
    int priority() const override { return 1000; }
    // Times are given in seconds and written in milliseconds, so these appear as 4.000 and 1.000
    // in the rows.
    void EndFrame() override {
        FramePhases::Add(FramePhase::Draw, 0.004);
        FramePhases::Add(FramePhase::Swap, 0.001);
    }
};

class FrameTraceTest : public test::EngineTest {};

TEST_F(FrameTraceTest, WritesALineForEveryFrameAfterTheFirstWithItsOwnPhases) {
    SceneManager::RegisterScene("traced", [](Scene&) {});
    const std::string path = dataDir() + "/trace.csv";
    auto trace = std::make_unique<FrameTraceSystem>(path);
    // Must be asked before the move below, which leaves this pointer null.
    ASSERT_TRUE(trace->open());
    engine->AddSubsystem(std::move(trace));
    engine->AddSubsystem(std::make_unique<FakeDrawing>());
    engine->LoadSceneNow("traced");
    Step(4);
    engine.reset();  // closes the file

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u + 3u) << "the header, then the frames that had one before them";
    EXPECT_EQ(lines[0], FrameTraceSystem::Header());
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> row = Split(lines[i]);
        EXPECT_EQ(row[1], "traced");
        // If phases piled up, the second row would show 8.000.
        EXPECT_EQ(row[7], "4.000") << "a frame's phases are its own, not summed with earlier ones";
        EXPECT_EQ(row[10], "1.000");
    }
    EXPECT_FALSE(FramePhases::enabled()) << "the trace stops the measuring when it ends";
}

TEST_F(FrameTraceTest, AFileThatCannotBeWrittenIsSaid) {
    // Opening a file for writing does not create missing folders, so this path fails.
    FrameTraceSystem trace(dataDir() + "/no such folder/trace.csv");
    EXPECT_FALSE(trace.open());
    EXPECT_FALSE(FramePhases::enabled());
}

}  // namespace
}  // namespace by
