/*
 * Checks the text scripts that drive the game's input, from a line of text to the state the game
 * reads. Parse turns text into commands or fails with a message of the form "name:line: problem",
 * and Load adds checks on the file before its text is parsed. The player tests then alternate
 * engine steps with Advance, which injects commands until a wait or the end. Since Advance comes
 * after the step, whatever it injects shows up in Input only one frame later, and the frame counts
 * below depend on that order.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "platform/app/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

using Kind = ScriptCommand::Kind;

// Parses text that has to be good, under the name "test.play" that later shows up in player
// errors. An ASSERT cannot be used in a function that returns a value, so a failed parse is
// recorded and an empty script returned: the test goes on to fail on its own checks instead of
// reading an empty optional.
InputScript MustParse(const std::string& text) {
    std::string error;
    auto s = InputScript::Parse(text, "test.play", error);
    EXPECT_TRUE(s.has_value()) << error;
    return s.value_or(InputScript{});
}

// A script line and the command it should become. Fields the command has no use for are compared
// too, so they must keep their neutral values: no key, button 0, finger 0, no position, 0 frames.
struct GoodLine {
    const char* text;
    Kind kind;
    KeyCode key;
    int button;
    int finger;
    bool hasPosition;
    // The position as written, not yet scaled to the screen: 0.5 stays 0.5, with xFraction telling
    // it from a pixel count.
    float x;
    bool xFraction;
    float y;
    int frames;
};

class ScriptLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptLineTest, ReadsTheCommand) {
    const GoodLine& g = GetParam();
    InputScript s = MustParse(g.text);
    // Stops here if the parse failed, since commands[0] would not exist.
    ASSERT_EQ(s.commands.size(), 1u);
    const ScriptCommand& c = s.commands[0];
    EXPECT_EQ(c.kind, g.kind);
    EXPECT_EQ(c.line, 1);
    EXPECT_EQ(c.key, g.key);
    EXPECT_EQ(c.button, g.button);
    EXPECT_EQ(c.finger, g.finger);
    EXPECT_EQ(c.hasPosition, g.hasPosition);
    EXPECT_FLOAT_EQ(c.x.value, g.x);
    EXPECT_EQ(c.x.fraction, g.xFraction);
    EXPECT_FLOAT_EQ(c.y.value, g.y);
    EXPECT_EQ(c.frames, g.frames);
}

using K = KeyCode;
// The rows show that key names ignore case (pageup, RightShift) and that blanks around and between
// words do not count. A pointer's button comes after the position and is the left one, 0, when
// left out; right is 1 and middle 2. A touch gives its finger first, so "touch down 1 0.75 0.5" is
// finger 1 at x 0.75. Written as 1.0, a position is a fraction, while 640 is pixels.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptLineTest,
    ::testing::Values(
        GoodLine{"key down w", Kind::KeyDown, K::W, 0, 0, false, 0, false, 0, 0},
        GoodLine{"key up keypad8", Kind::KeyUp, K::Keypad8, 0, 0, false, 0, false, 0, 0},
        GoodLine{"  key down   RightShift  ", Kind::KeyDown, K::RightShift, 0, 0, false, 0, false,
                 0, 0},
        GoodLine{"key down pageup", Kind::KeyDown, K::PageUp, 0, 0, false, 0, false, 0, 0},
        GoodLine{"pointer down 0.5 0.25", Kind::PointerDown, K::None, 0, 0, true, 0.5f, true, 0.25f,
                 0},
        GoodLine{"pointer down 640 360 right", Kind::PointerDown, K::None, 1, 0, true, 640, false,
                 360, 0},
        GoodLine{"pointer move 1.0 0", Kind::PointerMove, K::None, 0, 0, true, 1, true, 0, 0},
        GoodLine{"pointer up", Kind::PointerUp, K::None, 0, 0, false, 0, false, 0, 0},
        GoodLine{"pointer up middle", Kind::PointerUp, K::None, 2, 0, false, 0, false, 0, 0},
        GoodLine{"touch down 1 0.75 0.5", Kind::TouchDown, K::None, 0, 1, true, 0.75f, true, 0.5f,
                 0},
        GoodLine{"touch up 3", Kind::TouchUp, K::None, 0, 3, false, 0, false, 0, 0},
        GoodLine{"wait 12", Kind::Wait, K::None, 0, 0, false, 0, false, 0, 12},
        GoodLine{"quit", Kind::Quit, K::None, 0, 0, false, 0, false, 0, 0}));

// A faulty script line and a piece of text that the error must contain somewhere after its file
// and line.
struct BadLine {
    const char* text;
    const char* complaint;
};

class ScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrorTest, NamesTheLineAndTheProblem) {
    // The faulty line comes fourth, after a comment, a blank line and a good command, so the 4
    // expected below holds only if skipped lines are counted as well. The good line after it must
    // not rescue the parse.
    std::string text = std::string("# a comment\n\nkey down w\n") + GetParam().text + "\nquit\n";
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, "bug.play", error).has_value());
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(error.rfind("bug.play:4: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().complaint), std::string::npos) << error;
}

// Besides wrong words, the rows probe the edges of the numbers. 2147483648 is one more than an int
// holds, 4294967295 would turn into -1 if squeezed into 32 bits, and 1e400 is beyond a double;
// each must be refused, not wrapped or clamped. "nan" and "inf" are refused although C's number
// parsing accepts them. In the last row the control bytes must come back as visible \x01 and \x1b,
// so that printing the error cannot send commands to a terminal.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrorTest,
    ::testing::Values(
        BadLine{"jump", "unknown command 'jump'"},
        BadLine{"key press w", "unknown key action 'press'"},
        BadLine{"key down", "needs one key name"}, BadLine{"key down jmup", "unknown key 'jmup'"},
        BadLine{"pointer down 10", "needs X Y"},
        BadLine{"pointer down ten 10", "'ten' is not a position"},
        BadLine{"pointer move 1.5 0.5", "fractions of the screen"},
        BadLine{"pointer move 3 4 left", "takes no button"},
        BadLine{"pointer up 1 2 3", "needs X Y"},
        BadLine{"touch down x 1 2", "needs a finger number"}, BadLine{"touch move 1", "needs X Y"},
        BadLine{"wait", "number of frames"}, BadLine{"wait 0", "number of frames"},
        BadLine{"wait soon", "number of frames"}, BadLine{"screenshot", "one file name"},
        BadLine{"quit now", "nothing after it"},
        BadLine{"pad press south", "unknown pad action 'press' (down, up or axis)"},
        BadLine{"pad", "needs down, up or axis"}, BadLine{"pad down", "needs one button name"},
        BadLine{"pad down space", "unknown pad button 'space'"},
        BadLine{"pad axis leftx", "an axis name and a value"},
        BadLine{"pad axis middle 0.5", "unknown pad axis 'middle'"},
        BadLine{"pad axis leftx far", "'far' is not a number"},
        BadLine{"pad axis lefty -1.5", "sticks go from -1 to 1"},
        BadLine{"pad axis righttrigger -0.1", "triggers go from 0 to 1"},
        BadLine{"pad axis rightx nan", "'nan' is not a number"},
        BadLine{"pointer down nan 10", "'nan' is not a position"},
        BadLine{"pointer move 10 inf", "'inf' is not a position"},
        BadLine{"pointer move 1e400 1", "'1e400' is not a position"},
        BadLine{"pointer move 70000 1", "pixel positions lie from -65536 to 65536"},
        BadLine{"touch move 1 -1e9 1", "pixel positions lie from -65536 to 65536"},
        BadLine{"wait 2147483648", "number of frames from 1 to 2147483647"},
        BadLine{"wait 99999999999999999999", "number of frames from 1 to 2147483647"},
        BadLine{"touch down 4294967295 1 1", "finger number from 0 to 2147483647"},
        BadLine{"touch down -1 1 1", "finger number"},
        BadLine{"jump\x01\x1b[2J", "unknown command 'jump\\x01\\x1b[2J'"}));

// Each path must be refused with its exact message, and without hanging or reading endlessly.
TEST(InputScriptLoadTest, OnlyARegularFileBelowTheCapIsPlayed) {
    test::TempDir dir;
    const std::string d = dir.path();
    // Opening a pipe to read normally blocks until someone writes to it, and nobody does here: a
    // loader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((d + "/fifo").c_str(), 0644), 0);
    // The link leads to a device that never ends, so the kind of file has to be judged by the
    // link's target, not by the link.
    std::filesystem::create_symlink("/dev/zero", d + "/zero");
    std::filesystem::create_directory(d + "/folder");
    {
        // A valid command and then one long comment, so only the size can be at fault: the 7 bytes
        // of "wait 1" and its newline put it over the cap. The inner scope closes the stream,
        // which writes everything out before Load looks.
        std::ofstream big(d + "/big.play");
        big << "wait 1\n" << std::string(InputScript::kMaxFileBytes, '#');
    }
    struct Case {
        std::string path;
        std::string error;
    };
    for (const Case& c : {
             Case{"/nonexistent/x.play",
                  "cannot read the input script /nonexistent/x.play: No such file or directory"},
             Case{d + "/fifo",
                  "cannot read the input script " + d + "/fifo: is not a regular file"},
             Case{d + "/zero",
                  "cannot read the input script " + d + "/zero: is not a regular file"},
             Case{d + "/folder",
                  "cannot read the input script " + d + "/folder: is a folder, not a file"},
             Case{d + "/big.play",
                  "cannot read the input script " + d + "/big.play: larger than 1048576 bytes"},
         }) {
        std::string error;
        EXPECT_FALSE(InputScript::Load(c.path, error).has_value()) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

// Only the first 40 characters of the word are quoted, followed by three dots, so a
// 100000-character word cannot flood the log.
TEST(InputScriptLoadTest, AHugeWordIsQuotedCutInTheError) {
    std::string error;
    InputScript::Parse("key down " + std::string(100000, 'q') + "\n", "s.play", error);
    EXPECT_EQ(error, "s.play:1: unknown key '" + std::string(40, 'q') + "...'");
}

// Runs scripts against a live engine with a screen of 1000 x 500. Width and height differ so that
// a fraction scaled by the wrong side gives a wrong number.
class ScriptPlayerTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = 1000;
        Screen::height = 500;
    }
    // One frame, then the script's turn, as the game's loop runs them.
    bool Frame(InputScriptPlayer& p) {
        // The step has to come first: it takes in what the previous Advance injected, and the
        // tests look at Input after this function returns.
        Step();
        return p.Advance();
    }
    std::vector<std::string> shots;
};

// The first Advance presses W and starts the wait, and the fourth releases it. The steps of frames
// 2, 3 and 4 therefore see the key held, and those of frames 5 and 6 do not, which gives the three
// true and two false values below.
TEST_F(ScriptPlayerTest, WaitLetsThatManyFramesPassBetweenCommands) {
    InputScriptPlayer p(MustParse("key down w\nwait 3\nkey up w\n"), nullptr);
    ASSERT_TRUE(Frame(p));  // frame 1 ran without input; the key goes in for frame 2
    std::vector<bool> held;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Frame(p));
        held.push_back(Input::GetKey(KeyCode::W));
    }
    EXPECT_EQ(held, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(p.finished());
}

// Commands without a wait between them go in together, so the pointer and both fingers come down
// in the same frame. No screenshot is asked for, so the player needs no writer.
TEST_F(ScriptPlayerTest, PointerAndTouchPositionsResolveAgainstTheScreen) {
    InputScriptPlayer p(MustParse("pointer down 0.5 0.2\n"
                                  "touch down 0 100 50\n"
                                  "touch down 1 0.9 0.9\n"
                                  "wait 1\n"
                                  "pointer move 510 110\n"
                                  "touch move 1 0.8 0.9\n"
                                  "wait 1\n"
                                  "pointer up\n"
                                  "touch up 1\n"),
                        nullptr);
    ASSERT_TRUE(Frame(p));
    ASSERT_TRUE(Frame(p));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // 0.5 of 1000 and 0.2 of 500. The first finger's 100 50 has no decimal point and is taken as
    // pixels.
    EXPECT_EQ(Input::mousePosition(), Vector3(500, 100, 0));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 50));
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(900, 450));
    ASSERT_TRUE(Frame(p));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // From (500, 100) to (510, 110), a fraction and a pixel position meeting in the same units.
    EXPECT_EQ(Input::mouseDelta(), Vector2(10, 10));
    // From 0.9 to 0.8 of the width is 900 to 800.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(-100, 0));
    // The script does not mention finger 0 again, so it stays down and at rest.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    ASSERT_TRUE(Frame(p));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A finger lifted without a position lifts where it last was.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(800, 450));
}

// The writer stands in for the real one: it notes each path and reports failure for bad.png.
// Advance must then return false and keep the error with the script line of the failed command,
// here 3.
TEST_F(ScriptPlayerTest, ScreenshotsGoThroughTheWriterAndAFailureNamesItsLine) {
    std::vector<std::string> written;
    auto writer = [&](const std::string& path) {
        written.push_back(path);
        return path != "bad.png";
    };
    InputScriptPlayer p(MustParse("screenshot a.png\nwait 1\nscreenshot bad.png\nkey down w\n"),
                        writer);
    EXPECT_TRUE(Frame(p));
    EXPECT_FALSE(Frame(p));
    EXPECT_EQ(written, (std::vector<std::string>{"a.png", "bad.png"}));
    EXPECT_EQ(p.error(), "test.play:3: cannot write the screenshot bad.png");
    // The script stops there: the key after the failure never goes in.
    EXPECT_FALSE(Frame(p));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

// Follows pad commands through to buttons and axes. A trigger at 0.75 also counts as a held key,
// being past half way, and the raw axis is read because it follows the stick without a ramp.
TEST_F(ScriptPlayerTest, PadButtonsAndAxesGoInAsAGamepadsWould) {
    InputScriptPlayer p(MustParse("pad down south\n"
                                  "pad down padstart\n"
                                  "pad axis lefty 1\n"
                                  "pad axis righttrigger 0.75\n"
                                  "wait 1\n"
                                  "pad up south\n"
                                  "pad axis lefty 0.6\n"),
                        nullptr);
    ASSERT_TRUE(Frame(p));
    ASSERT_TRUE(Frame(p));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::GamepadSouth));
    EXPECT_TRUE(Input::GetKey(KeyCode::GamepadStart));
    EXPECT_TRUE(Input::GetKey(KeyCode::GamepadRightTrigger));
    EXPECT_FLOAT_EQ(Input::GetAxis("TriggerRight"), 0.75f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    ASSERT_TRUE(Frame(p));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::GamepadSouth));
    // (0.6 - 0.2) / 0.8 = 0.5.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.5f);  // past the dead zone of 0.2
}

// Quit is a normal end, so Advance still returns true, and finished() holds although a command is
// left over.
TEST_F(ScriptPlayerTest, QuitEndsTheRunAndSkipsTheRest) {
    InputScriptPlayer p(MustParse("quit\nkey down w\n"), nullptr);
    ASSERT_TRUE(Frame(p));
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_TRUE(p.finished());
    // One more step, since a key injected by mistake would not show before it.
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

}  // namespace
}  // namespace by
