/*
 * Checks what is drawn over the 3D scene (flat quads, the debug panel, the notice of a failed
 * screenshot) and the PNG files that screenshots leave. State is set first, through Draw2D::Add or
 * an injected key; then Frame draws and hands back the picture, or Step runs frames where only
 * their effects matter. Colours are then compared at chosen pixels, with y counted from the
 * bottom, so row kHeight - 2 is near the top edge. A key press shows its effect in the frame run
 * after it, so the order of injecting and stepping matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/Draw2D.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/FaultDisk.h"
#include "tests/support/RenderFixture.h"

namespace by::test {
namespace {

// Corners go round from the lower left by way of the upper left, in pixels. Without a texture the
// quad is plain colour.
Quad2D Rect2D(float x0, float y0, float x1, float y1, Color c, TexturePtr t = nullptr) {
    Quad2D q;
    q.corners[0] = {x0, y0};
    q.corners[1] = {x0, y1};
    q.corners[2] = {x1, y1};
    q.corners[3] = {x1, y0};
    q.color = c;
    q.texture = std::move(t);
    return q;
}

// Adds nothing to RenderTest; a suite name of its own lets these tests be instantiated for each
// API.
class InterfaceDrawingTest : public RenderTest {};

TEST_P(InterfaceDrawingTest, QuadsCoverTheSceneInTheirOrderAndKeepToTheirClip) {
    // The white wall stands behind the quads, so a pixel no quad covers reads white.
    AddObject("wall", FacingQuad(50.0f), MakeMaterial(MaterialKind::Opaque, Color::white()),
              {0, 0, 5});
    auto checker = std::make_shared<Texture>(2, 2);
    checker->SetPixel(0, 0, Color::red());
    checker->SetPixel(1, 0, Color::green());
    checker->SetPixel(0, 1, Color::blue());
    checker->SetPixel(1, 1, Color::white());
    Draw2D::Add(Rect2D(0, 0, 80, 120, Color::red()));
    Draw2D::Add(Rect2D(40, 0, 120, 60, Color(0, 0, 1, 0.5f)));
    Quad2D clipped = Rect2D(0, 60, 160, 120, Color::green());
    clipped.clipped = true;
    // Position, then size: of the green quad only x 100 to 120 and y 80 to 100 may show. The point
    // (130, 90) fails on x alone, (90, 70) on both.
    clipped.clip = Rect(100, 80, 20, 20);
    Draw2D::Add(clipped);
    // Each of the four texels covers 20 by 20 pixels, and the points read below lie 5 pixels in
    // from the quad's edges. White leaves the texture's colours as they are.
    Draw2D::Add(Rect2D(120, 0, 160, 40, Color::white(), checker));
    Texture f = Frame();
    EXPECT_TRUE(ColorNear(PixelAt(f, 10, 100), Color::red()));
    EXPECT_TRUE(ColorNear(PixelAt(f, 60, 30), Color(0.5f, 0, 0.5f)));   // blue half over red
    EXPECT_TRUE(ColorNear(PixelAt(f, 100, 30), Color(0.5f, 0.5f, 1)));  // blue half over the wall
    EXPECT_TRUE(ColorNear(PixelAt(f, 110, 90), Color::green()));
    EXPECT_TRUE(ColorNear(PixelAt(f, 130, 90), Color::white())) << "outside the clip";
    EXPECT_TRUE(ColorNear(PixelAt(f, 90, 70), Color::white())) << "outside the clip";
    // The texture's first row is at the quad's bottom, its first column at the left.
    EXPECT_TRUE(ColorNear(PixelAt(f, 125, 5), Color::red()));
    EXPECT_TRUE(ColorNear(PixelAt(f, 155, 5), Color::green()));
    EXPECT_TRUE(ColorNear(PixelAt(f, 125, 35), Color::blue()));
    EXPECT_TRUE(ColorNear(PixelAt(f, 155, 35), Color::white()));
}

TEST_P(InterfaceDrawingTest, ACutAtFractionalEdgesEndsWhereAQuadWithThoseEdgesWould) {
    // Above: a quad from x 40.7 to 100.3. Below: a wider quad cut to the same edges, as a
    // scroll view's mask at a canvas scale that puts it between pixels cuts its content.
    Draw2D::Add(Rect2D(40.7f, 20, 100.3f, 40, Color::white()));
    Quad2D cut = Rect2D(0, 60, 160, 80, Color::white());
    cut.clipped = true;
    // The right edge is 40.7 + 59.6 = 100.3, as above. The clip's height, 50.2 to 89.8, holds the
    // whole quad, so only the sides are cut.
    cut.clip = Rect(40.7f, 50.2f, 59.6f, 39.6f);
    Draw2D::Add(cut);
    Texture f = Frame();
    // A pixel's centre is half a pixel past its column: 40.5 is left of 40.7 and 100.5 is right of
    // 100.3, so both stay dark. A clip rounded outwards to whole pixels would light columns 40 and
    // 100 and differ from the quad above.
    for (int x = 30; x < 110; ++x)
        EXPECT_EQ(PixelAt(f, x, 30).r > 0.5f, PixelAt(f, x, 70).r > 0.5f) << "column " << x;
    // Pixels count when their centres are inside: 41 to 99, never a column more.
    EXPECT_TRUE(ColorNear(PixelAt(f, 40, 70), Color::black()));
    EXPECT_TRUE(ColorNear(PixelAt(f, 41, 70), Color::white()));
    EXPECT_TRUE(ColorNear(PixelAt(f, 99, 70), Color::white()));
    EXPECT_TRUE(ColorNear(PixelAt(f, 100, 70), Color::black()));
}

TEST_P(InterfaceDrawingTest, F3ShowsAndHidesTheDebugOverlay) {
    camera->backgroundColor = Color::white();
    EXPECT_TRUE(ColorNear(PixelAt(Frame(), 1, kHeight - 2), Color::white()));
    Input::InjectKey(KeyCode::F3, true);
    Texture shown = Frame();
    EXPECT_TRUE(DebugOverlay::visible());
    // The panel's corner: white under 60 % black.
    EXPECT_TRUE(ColorNear(PixelAt(shown, 1, kHeight - 2), Color(0.4f, 0.4f, 0.4f)));
    // The release gets a frame of its own, so that the next press counts as a new one and not as
    // the key still held.
    Input::InjectKey(KeyCode::F3, false);
    Step();
    Input::InjectKey(KeyCode::F3, true);
    EXPECT_TRUE(ColorNear(PixelAt(Frame(), 1, kHeight - 2), Color::white()));
}

TEST_P(InterfaceDrawingTest, ScreenshotsAreWrittenTopRowFirst) {
    // A mark in one corner only makes the picture differ top from bottom: a file written upside
    // down would show red at kHeight - 3 instead.
    Draw2D::Add(Rect2D(0, 0, 10, 10, Color::red()));
    Step();
    std::string path = dataDir() + "/shot.png";
    ASSERT_TRUE(render->SaveScreenshot(path));
    // Loading flips the file's rows back to bottom first.
    TexturePtr shot = Texture::LoadPNG(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), kWidth);
    EXPECT_EQ(shot->height(), kHeight);
    EXPECT_TRUE(ColorNear(shot->GetPixel(2, 2), Color::red()));
    EXPECT_TRUE(ColorNear(shot->GetPixel(2, kHeight - 3), Color::black()));
    EXPECT_FLOAT_EQ(shot->GetPixel(2, 2).a, 1.0f);
    // A folder that does not exist makes the save report failure.
    EXPECT_FALSE(render->SaveScreenshot(dataDir() + "/no/such/folder/shot.png"));
}

TEST_P(InterfaceDrawingTest, F12WritesNumberedScreenshotsIntoTheDataFolder) {
    Step();
    for (const char* name : {"screenshot-0001.png", "screenshot-0002.png"}) {
        // Press and release each get a frame, so two rounds are two presses and must give two
        // numbers, not one file written twice.
        Input::InjectKey(KeyCode::F12, true);
        Step();
        Input::InjectKey(KeyCode::F12, false);
        Step();
        std::string path = dataDir() + "/" + name;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_TRUE(Debug::Contains("screenshot saved: " + path));
    }
}

TEST_P(InterfaceDrawingTest, AFailedF12ScreenshotIsToldOnScreenAndWritesNothing) {
    FaultDisk disk;
    if (!disk.available()) GTEST_SKIP() << disk.why();
    disk.Fill();
    // Screenshots go to the persistent data path, so it must point at the full disk before F12 is
    // pressed.
    Application::SetPersistentDataPath(disk.path());
    camera->backgroundColor = Color::white();
    Step();
    EXPECT_TRUE(ColorNear(PixelAt(Frame(), 1, kHeight - 2), Color::white()));
    // Drops earlier messages, so the checks below speak of this press alone.
    Debug::ClearCaptured();
    Input::InjectKey(KeyCode::F12, true);
    Step();
    Input::InjectKey(KeyCode::F12, false);
    const std::string path = disk.path() + "/screenshot-0001.png";
    const std::string told = "screenshot: cannot write " + path + ": No space left on device";
    EXPECT_TRUE(Debug::Contains(told));
    EXPECT_FALSE(Debug::Contains("screenshot saved: " + path));
    EXPECT_FALSE(std::filesystem::exists(path));
    // Nothing half-written may stay behind under the temporary name either.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // The line stays in the top-left corner for a while, then goes.
    Step();
    EXPECT_TRUE(render->noticeShown());
    EXPECT_EQ(render->notice(), told);
    EXPECT_TRUE(ColorNear(PixelAt(Frame(), 1, kHeight - 2), Color(0.4f, 0.4f, 0.4f)));
    // The notice darkens the corner to the same 0.4 grey as the debug panel, so this check tells
    // the two apart.
    EXPECT_FALSE(DebugOverlay::visible());
    // Frames have already run since the notice appeared, so this many more takes it past its time.
    Step(RenderSystem::kNoticeFrames);
    EXPECT_FALSE(render->noticeShown());
    EXPECT_TRUE(ColorNear(PixelAt(Frame(), 1, kHeight - 2), Color::white()));
}

// Runs every test of the suite once for each API; a new TEST_P here is covered without further
// listing.
INSTANTIATE_TEST_SUITE_P(Apis, InterfaceDrawingTest, ::testing::Values(Api::Core, Api::Gles),
                         ApiName);

}  // namespace
}  // namespace by::test
