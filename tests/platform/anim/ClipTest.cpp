/*
 * Checks clips on their own, with no engine or animator: they are built or parsed, then sampled at
 * times whose values can be worked out by hand. A time is first mapped into the clip by LocalTime,
 * which holds or wraps it, and a track then interpolates between its keys. The JSON tests check
 * that writing and reading back keeps a clip's content, that hand-written text gets its defaults,
 * and that faulty text yields null and a message naming the fault.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipBuilder.h"

namespace by {
namespace {

// x goes 0 -> 2 over the first second, then back to 1 by the second.
AnimationClipPtr Ramp(bool loop) {
    return ClipBuilder("ramp")
        .Position("", {{0.0f, {0, 0, 0}}, {1.0f, {2, 0, 0}}, {2.0f, {1, 0, 0}}})
        .Loop(loop)
        .Build();
}

// LocalTime must come first: it is what applies the loop setting. Sampling the track directly
// would treat looped and unlooped clips alike.
float XAt(const AnimationClip& clip, float time) {
    return clip.tracks()[0].Sample(clip.LocalTime(time)).vector3().x;
}

TEST(ClipTest, SamplesAtWorkedTimes) {
    struct Case {
        bool loop;
        float time;
        float x;
    };
    // The looped clip is 2 s long, so 3.25 becomes 1.25, a quarter of the way from 2 down to 1,
    // which gives 1.75. A negative time wraps too: -0.5 becomes 1.5, not 0.
    const std::vector<Case> cases = {
        {false, 0.0f, 0.0f}, {false, 0.25f, 0.5f}, {false, 1.0f, 2.0f},  {false, 1.5f, 1.5f},
        {false, 2.0f, 1.0f}, {false, 3.0f, 1.0f},  {false, -1.0f, 0.0f},  // ends hold
        {true, 2.5f, 1.0f},  {true, 3.25f, 1.75f}, {true, 4.0f, 0.0f},    // wraps
        {true, -0.5f, 1.5f},                                              // before the start
    };
    AnimationClipPtr once = Ramp(false);
    AnimationClipPtr looped = Ramp(true);
    EXPECT_FLOAT_EQ(once->length(), 2.0f);
    for (const Case& c : cases) {
        const AnimationClip& clip = c.loop ? *looped : *once;
        EXPECT_NEAR(XAt(clip, c.time), c.x, 1e-5f) << "loop " << c.loop << " t " << c.time;
    }
}

TEST(ClipTest, KeysInAnyOrderAndStepKeys) {
    // The keys are given out of order and must be sorted by time before sampling can find the
    // right one.
    auto clip = ClipBuilder("steps")
                    .Alpha("", {{1.0f, 1.0f}, {0.0f, 0.2f}, {0.5f, 0.6f}}, KeyInterpolation::Step)
                    .Build();
    const AnimationTrack& t = clip->tracks()[0];
    EXPECT_FLOAT_EQ(t.Sample(0.0f).scalar(), 0.2f);
    // Just before the next key the old value still holds. Linear interpolation would already give
    // about 0.59 here.
    EXPECT_FLOAT_EQ(t.Sample(0.49f).scalar(), 0.2f);
    EXPECT_FLOAT_EQ(t.Sample(0.5f).scalar(), 0.6f);
    EXPECT_FLOAT_EQ(t.Sample(0.99f).scalar(), 0.6f);
    EXPECT_FLOAT_EQ(t.Sample(1.0f).scalar(), 1.0f);
}

TEST(ClipTest, RotationsSlerpBetweenEulerAndQuaternionKeys) {
    auto clip = ClipBuilder("turn")
                    .EulerRotation("", {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}})
                    .Rotation("Arm", {{0.0f, Quaternion::identity()},
                                      {2.0f, Quaternion::AngleAxis(120.0f, Vector3::right())}})
                    .Build();
    // Halfway through a turn of 90 degrees about y, the result should match 45 degrees. The angle
    // between the two is compared, since a rotation can be written as either of two opposite
    // quaternions.
    Quaternion half = clip->tracks()[0].Sample(0.5f).quaternion();
    EXPECT_NEAR(Quaternion::Angle(half, Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
    // A straight lerp of the components would not turn at an even rate: a quarter of the
    // time is a quarter of the angle only along the arc.
    Quaternion quarter =
        clip->FindTrack("Arm", AnimProperty::LocalRotation)->Sample(0.5f).quaternion();
    EXPECT_NEAR(Quaternion::Angle(quarter, Quaternion::identity()), 30.0f, 0.05f);
    // A track is found by path and property together, so Arm's rotation track is no match for its
    // scale.
    EXPECT_EQ(clip->FindTrack("Arm", AnimProperty::LocalScale), nullptr);
}

TEST(ClipTest, JsonReadsWhatToJsonWrote) {
    // The explicit length of 0.5 is longer than the last key at 0.4, so it survives only if it is
    // written out and not worked out again from the keys.
    auto made = ClipBuilder("pop")
                    .Scale("Label", {{0.0f, Vector3::zero()}, {0.3f, {1.2f, 1.2f, 1.2f}}})
                    .EulerRotation("Label/Icon", {{0.0f, {0, 0, 0}}, {0.4f, {0, 0, 60}}})
                    .Tint("", {{0.0f, Color::red()}, {0.4f, Color::blue()}})
                    .Alpha("", {{0.0f, 0.0f}, {0.2f, 1.0f}}, KeyInterpolation::Step)
                    .Length(0.5f)
                    .Loop()
                    .Build();
    std::string error;
    auto read = AnimationClip::FromJson(made->ToJson(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->name(), "pop");
    EXPECT_FLOAT_EQ(read->length(), 0.5f);
    EXPECT_TRUE(read->loop());
    // Stops the test on a mismatch, because the loop below uses the same index into both lists. It
    // also relies on the tracks keeping their order.
    ASSERT_EQ(read->tracks().size(), made->tracks().size());
    for (size_t i = 0; i < made->tracks().size(); ++i) {
        const AnimationTrack& a = made->tracks()[i];
        const AnimationTrack& b = read->tracks()[i];
        EXPECT_EQ(a.path, b.path);
        EXPECT_EQ(a.property, b.property);
        EXPECT_EQ(a.interpolation, b.interpolation);
        // Some of these times fall between keys, so the interpolation is compared as well as the
        // stored values.
        for (float t : {0.0f, 0.1f, 0.25f, 0.5f})
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(a.Sample(t).v[c], b.Sample(t).v[c], 1e-6f) << a.path << " " << t;
    }
}

TEST(ClipTest, JsonAsToolsWriteIt) {
    const std::string text = R"({
        "name": "wave", "loop": true,
        "tracks": [
            {"path": "Arm", "property": "euler", "keys": [
                {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 80]}]},
            {"path": "", "property": "color", "keys": [{"time": 0, "value": [1, 0.5, 0]}]},
            {"path": "", "property": "alpha", "interpolation": "step",
             "keys": [{"time": 0, "value": 0.25}]}
        ]})";
    std::string error;
    auto clip = AnimationClip::FromJson(text, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);  // until the last key
    Quaternion mid = clip->tracks()[0].Sample(0.5f).quaternion();
    EXPECT_NEAR(Quaternion::Angle(mid, Quaternion::Euler(0, 0, 40)), 0.0f, 0.05f);
    EXPECT_EQ(clip->tracks()[1].Sample(0.0f).color(),
              Color(1, 0.5f, 0, 1));  // alpha 1 when left out
    // Sampled directly at 3 s, without LocalTime: past its last key a track holds that key's value
    // by itself.
    EXPECT_FLOAT_EQ(clip->tracks()[2].Sample(3.0f).scalar(), 0.25f);
}

TEST(ClipTest, JsonFaultsAreNamed) {
    struct Case {
        std::string text;
        std::string says;
    };
    // Only the first text is broken JSON. The others parse, and fail because something in them is
    // missing, unknown or of the wrong type or size.
    const std::vector<Case> cases = {
        {"{", "parse error"},
        {R"({"tracks": []})", "no name"},
        {R"({"name": "a"})", "no list of tracks"},
        {R"({"name": "a", "tracks": [{"property": "size", "keys": [{"time": 0, "value": 1}]}]})",
         "unknown property \"size\""},
        {R"({"name": "a", "tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 2]}]}]})",
         "needs 3 numbers"},
        {R"({"name": "a", "tracks": [{"property": "alpha", "keys": []}]})", "has no keys"},
        {R"({"name": "a", "tracks": [{"property": "alpha", "keys": [{"value": 1}]}]})",
         "needs a time and a value"},
        {R"({"name": "a", "tracks": [{"property": "alpha", "interpolation": "cubic",
             "keys": [{"time": 0, "value": 1}]}]})",
         "unknown interpolation"},
        {R"({"name": 3, "tracks": []})", "\"name\" has the wrong type"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimationClip::FromJson(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
    }
}

}  // namespace
}  // namespace by
