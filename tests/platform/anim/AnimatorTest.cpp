/*
 * Drives an Animator through controllers built in code or read from JSON, one fixed 1/8 s frame at
 * a time, and checks the pose on the transform, the reported state and the logged messages. A
 * typical test builds a graph, attaches it with Animate, sets parameters between frames and then
 * calls Frames, since triggers and conditions take effect only when a frame runs. The clips mostly
 * move local x, which X reads back, so a single number shows which state is playing, how far it
 * has got or how two states are mixed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/Debug.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "tests/platform/anim/AnimFixture.h"

namespace by {
namespace {

using test::AnimTest;
using test::UpdateHook;

// x 0 -> 1 over one second.
AnimationClipPtr RampX(const std::string& name, bool loop, float seconds = 1.0f) {
    // No Length is given, so the clip ends at its last key: the seconds argument sets both the
    // duration and the slope. With 0.5, x rises by 0.25 a frame.
    return ClipBuilder(name)
        .Position("", {{0.0f, {0, 0, 0}}, {seconds, {1, 0, 0}}})
        .Loop(loop)
        .Build();
}

class AnimatorTest : public AnimTest {};

TEST_F(AnimatorTest, TriggerFiresOneTransitionOnceAndIsUsedUp) {
    AnimatorControllerBuilder b;
    // The three clips hold x at 0, 1 and 2, so the pose confirms the state that the animator
    // reports.
    b.State("A", HoldX("a", 0));
    b.State("B", HoldX("b", 1));
    b.State("C", HoldX("c", 2));
    b.Transition("A", "B").WhenTrigger("go");
    b.Transition("B", "C").WhenTrigger("go");
    Animator* anim = Animate(b.Build());
    Frames(2);
    EXPECT_EQ(anim->currentState(), "A");

    anim->SetTrigger("go");
    EXPECT_TRUE(anim->IsTriggerSet("go"));
    Frames(1);
    EXPECT_EQ(anim->currentState(), "B");
    EXPECT_FALSE(anim->IsTriggerSet("go"));
    Frames(4);  // used up: it does not carry on to C
    EXPECT_EQ(anim->currentState(), "B");
    EXPECT_FLOAT_EQ(X(anim), 1.0f);

    anim->SetTrigger("go");
    Frames(1);
    EXPECT_EQ(anim->currentState(), "C");
}

TEST_F(AnimatorTest, TriggerWaitsForATransitionThatUsesIt) {
    AnimatorControllerBuilder b;
    b.State("A", HoldX("a", 0));
    b.State("B", HoldX("b", 1));
    b.State("C", HoldX("c", 2));
    b.Transition("A", "B").WhenTrue("ready");
    b.Transition("B", "C").WhenTrigger("jump");
    Animator* anim = Animate(b.Build());

    anim->SetTrigger("jump");
    Frames(3);  // nothing in A uses it: it stays set
    EXPECT_EQ(anim->currentState(), "A");
    EXPECT_TRUE(anim->IsTriggerSet("jump"));

    // The trigger from three frames ago is still pending. This condition only gets the animator
    // into B, where a transition can at last use it.
    anim->SetBool("ready", true);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "B");  // one transition a frame
    Frames(1);
    EXPECT_EQ(anim->currentState(), "C");
    EXPECT_FALSE(anim->IsTriggerSet("jump"));
}

TEST_F(AnimatorTest, ResetTriggerWithdrawsIt) {
    AnimatorControllerBuilder b;
    b.State("A", HoldX("a", 0));
    b.State("B", HoldX("b", 1));
    b.Transition("A", "B").WhenTrigger("go");
    Animator* anim = Animate(b.Build());
    anim->SetTrigger("go");
    // Both calls come before a frame runs, so the animator finds no trigger to act on.
    anim->ResetTrigger("go");
    Frames(3);
    EXPECT_EQ(anim->currentState(), "A");
}

// Game code sets parameters in Update; whichever component runs first, the pose written in
// the same frame's LateUpdate shows them.
TEST_F(AnimatorTest, ParameterSetInUpdateShowsInTheSameFrame) {
    // The two passes differ only in which object is created first, which would expose a dependence
    // on component order.
    for (bool hookFirst : {true, false}) {
        AnimatorControllerBuilder b;
        b.State("A", HoldX("a", 0));
        b.State("B", HoldX("b", 1));
        b.Transition("A", "B").WhenTrigger("go");
        // The hook captures these two by reference, so it can be written before the animator
        // exists. It does not touch anim while fire is false, and fire is raised only after anim
        // has been set.
        Animator* anim = nullptr;
        bool fire = false;
        auto hook = [&] {
            if (fire) anim->SetTrigger("go");
            // Cleared after use, so one request sets the trigger in one Update and not again in
            // later frames.
            fire = false;
        };
        GameObject* hookObject = hookFirst ? GameObject::Create("hook") : nullptr;
        anim = Animate(b.Build());
        if (!hookFirst) hookObject = GameObject::Create("hook");
        hookObject->AddComponent<UpdateHook>(hook);
        Frames(2);
        ASSERT_FLOAT_EQ(X(anim), 0.0f);
        fire = true;
        Frames(1);
        EXPECT_FLOAT_EQ(X(anim), 1.0f) << "hook first " << hookFirst;
        // The hook still refers to anim and fire, which end with this pass of the loop, so its
        // object must be gone before the next pass runs any frames.
        Destroy(hookObject);
        Destroy(&anim->gameObject());
        Frames(1);
    }
}

TEST_F(AnimatorTest, ExitTimeLeavesAClipPlayedOnceAfterItsLastPose) {
    AnimatorControllerBuilder b;
    b.State("A", RampX("ramp", false, 0.5f));
    b.State("B", HoldX("b", 5));
    b.Transition("A", "B").ExitTime(1.0f);
    Animator* anim = Animate(b.Build());
    // The half-second ramp takes four frames at 0.25 each. The fourth reaches the exit time of 1
    // but still shows A's last pose; B appears in the fifth, so the end of the clip is never
    // skipped.
    const std::vector<float> xs = {0.25f, 0.5f, 0.75f, 1.0f, 5.0f};
    for (size_t f = 0; f < xs.size(); ++f) {
        Frames(1);
        EXPECT_FLOAT_EQ(X(anim), xs[f]) << "frame " << f + 1;
        EXPECT_EQ(anim->currentState(), f + 1 < xs.size() ? "A" : "B") << "frame " << f + 1;
    }
}

// A looping state leaves at its exit point: conditions that come true after this loop's
// pass wait for the next loop's.
TEST_F(AnimatorTest, ExitTimeOnALoopWaitsForTheNextPass) {
    AnimatorControllerBuilder b;
    b.State("Walk", RampX("cycle", true));
    b.State("Stop", HoldX("stop", 5));
    // Both parts must hold: the condition has to be true when playback goes past the middle of a
    // loop.
    b.Transition("Walk", "Stop").WhenTrue("stop").ExitTime(0.5f);
    Animator* anim = Animate(b.Build());
    Frames(6);  // 0.75 of the first loop: its pass at 0.5 is behind
    anim->SetBool("stop", true);
    // Twelve frames of 0.125 s make 1.5 loops, the next exit point. Its pose is shown first, and
    // the transition follows in frame 13.
    for (int f = 7; f <= 12; ++f) {
        Frames(1);
        EXPECT_EQ(anim->currentState(), "Walk") << "frame " << f;
    }
    // Normalized time keeps counting across loops, so it reads 1.5, while the sampled position
    // wraps to 0.5.
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.5f);
    EXPECT_FLOAT_EQ(X(anim), 0.5f);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Stop");
}

TEST_F(AnimatorTest, CrossFadeWeightsAtWorkedTimes) {
    // Position and yaw stay constant within each clip, so during the fade any change in the pose
    // comes from the weight alone.
    auto pose = [](const std::string& name, float x, float yaw) {
        return ClipBuilder(name)
            .Position("", {{0.0f, {x, 0, 0}}})
            .EulerRotation("", {{0.0f, {0, yaw, 0}}})
            .Length(1.0f)
            .Loop()
            .Build();
    };
    AnimatorControllerBuilder b;
    b.State("A", pose("a", 0, 0));
    b.State("B", pose("b", 2, 80));
    b.Transition("A", "B").WhenTrigger("go").Blend(0.5f);
    Animator* anim = Animate(b.Build());
    Frames(1);
    anim->SetTrigger("go");
    // A frame is a quarter of the 0.5 s blend. The frame that takes the trigger already counts, so
    // the first weight is 0.25 rather than 0.
    const std::vector<float> weights = {0.25f, 0.5f, 0.75f, 1.0f};
    for (size_t f = 0; f < weights.size(); ++f) {
        Frames(1);
        float w = weights[f];
        EXPECT_FLOAT_EQ(anim->transitionWeight(), w);
        EXPECT_FLOAT_EQ(X(anim), 2.0f * w);
        float yaw = Quaternion::Angle(anim->transform().localRotation(), Quaternion::identity());
        EXPECT_NEAR(yaw, 80.0f * w, 0.05f);  // slerped: the angle grows evenly
        // The target becomes the current state as soon as the fade starts; the state being left is
        // available as previousState until the fade ends.
        EXPECT_EQ(anim->currentState(), "B");
        // The weight reaches 1 in the fourth frame and the fade ends in that same frame, with
        // previousState going back to an empty string.
        bool fading = f + 1 < weights.size();
        EXPECT_EQ(anim->isInTransition(), fading) << "frame " << f;
        EXPECT_EQ(anim->previousState(), fading ? "A" : "");
    }
}

// An empty state is the figure as it was made: a fade into it brings back the rest pose.
TEST_F(AnimatorTest, StateWithoutTrackRestoresTheRestPose) {
    AnimatorControllerBuilder b;
    b.State("Idle");
    b.State("Moved", HoldX("moved", 0));
    b.Transition("Idle", "Moved").WhenTrigger("go");
    b.Transition("Moved", "Idle").WhenTrigger("back").Blend(0.5f);
    Animator* anim = Animate(b.Build());
    // Moved before the first frame runs, so x = 3 is the rest pose that the empty state must show
    // and later bring back.
    anim->transform().SetLocalPosition({3, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(X(anim), 3.0f);
    anim->SetTrigger("go");
    Frames(1);
    EXPECT_FLOAT_EQ(X(anim), 0.0f);
    anim->SetTrigger("back");
    // The fade mixes Moved's 0 with the rest value 3 in quarter steps: 3 x 0.25 = 0.75, then 1.5,
    // 2.25 and 3.
    for (float x : {0.75f, 1.5f, 2.25f, 3.0f}) {
        Frames(1);
        EXPECT_FLOAT_EQ(X(anim), x);
    }
}

TEST_F(AnimatorTest, TracksFindTheirObjectsByChildPath) {
    GameObject* root = GameObject::Create("Figure");
    GameObject* body = GameObject::Create("Body", &root->transform());
    GameObject* leg = GameObject::Create("LeftLeg", &body->transform());
    GameObject* decoy =
        GameObject::Create("LeftLeg", &root->transform());  // same name, wrong place
    // Paths start at the animator's own object, and an empty path means that object itself. No
    // object matches Body/Tail, and that track must not stop the other two from being applied.
    auto clip = ClipBuilder("pose")
                    .Position("Body/LeftLeg", {{0.0f, {0, -1, 0}}})
                    .Scale("", {{0.0f, {2, 2, 2}}})
                    .Scale("Body/Tail", {{0.0f, {3, 3, 3}}})
                    .Build();
    AnimatorControllerBuilder b;
    b.State("Pose", clip);
    root->AddComponent<Animator>(b.Build());
    Frames(3);
    EXPECT_EQ(leg->transform().localPosition(), Vector3(0, -1, 0));
    EXPECT_EQ(decoy->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(body->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(root->transform().localScale(), Vector3(2, 2, 2));
    // Three frames ran with the object missing, yet the message appears once.
    EXPECT_EQ(Debug::Count("Animator on Figure: nothing at \"Body/Tail\""), 1);

    // Objects are looked up by path every frame: a leg made later is animated, a destroyed
    // one is never reached.
    Destroy(leg);
    Frames(1);
    // The new object has the same name and parent as the old leg, so the same track path leads to
    // it.
    GameObject* newLeg = GameObject::Create("LeftLeg", &body->transform());
    Frames(1);
    EXPECT_EQ(newLeg->transform().localPosition(), Vector3(0, -1, 0));
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesGameTimeButNotUnscaledTime) {
    struct Case {
        Animator::UpdateMode mode;
        float xAfterPause;
    };
    // Both modes reach 0.25 in two frames. With the time scale at 0, game time stays there, while
    // unscaled time plays two more frames to 0.5.
    const std::vector<Case> cases = {{Animator::UpdateMode::GameTime, 0.25f},
                                     {Animator::UpdateMode::UnscaledTime, 0.5f}};
    for (const Case& c : cases) {
        // The previous case leaves the scale at 0, and the first two frames of this one must run
        // at normal speed.
        Time::timeScale = 1.0f;
        AnimatorControllerBuilder b;
        b.State("Ramp", RampX("ramp", false));
        Animator* anim = Animate(b.Build());
        anim->updateMode = c.mode;
        Frames(2);
        ASSERT_FLOAT_EQ(X(anim), 0.25f);
        Time::timeScale = 0.0f;
        Frames(2);
        EXPECT_FLOAT_EQ(X(anim), c.xAfterPause);
        Destroy(&anim->gameObject());
        Frames(1);
    }
}

TEST_F(AnimatorTest, PlaybackSpeedMultipliesStateParameterAndAnimatorSpeeds) {
    struct Case {
        float stateSpeed;
        bool useParameter;
        float parameter;
        float animatorSpeed;
        float x;  // after two frames of a ramp of 1 a second
    };
    // The expected x is 0.25 s times the product of the speeds in use. For the fifth case that is
    // 0.25 x 1 x 3 x 2 = 1.5.
    const std::vector<Case> cases = {
        {1.0f, false, 0.0f, 1.0f, 0.25f}, {1.0f, true, 2.0f, 1.0f, 0.5f},
        {0.5f, true, 2.0f, 1.0f, 0.25f},  {1.0f, true, 0.0f, 1.0f, 0.0f},
        {1.0f, true, 3.0f, 2.0f, 1.5f},   {2.0f, false, 0.0f, 0.5f, 0.25f},
    };
    for (const Case& c : cases) {
        AnimatorControllerBuilder b;
        b.Float("speed", 1.0f);
        // At eight seconds the ramp is long enough that no case reaches its end, where x would
        // stop growing. Its slope is 1/8, so the check below multiplies by 8 to get back the
        // seconds played.
        auto state = b.State("Ramp", RampX("ramp", false, 8.0f));
        state.Speed(c.stateSpeed);
        if (c.useParameter) state.SpeedParameter("speed");
        Animator* anim = Animate(b.Build());
        anim->speed = c.animatorSpeed;
        // Set even when the state does not name the parameter: the first and last cases pass 0
        // here and must still play, which shows that it counts only where SpeedParameter asks for
        // it.
        anim->SetFloat("speed", c.parameter);
        Frames(2);
        EXPECT_FLOAT_EQ(X(anim) * 8.0f, c.x) << c.stateSpeed << " " << c.useParameter << " "
                                             << c.parameter << " " << c.animatorSpeed;
        Destroy(&anim->gameObject());
        Frames(1);
    }
}

TEST_F(AnimatorTest, PlayJumpsAndCrossFadeFades) {
    AnimatorControllerBuilder b;
    b.State("A", HoldX("a", 0));
    b.State("B", RampX("b", false));
    Animator* anim = Animate(b.Build());
    Frames(1);
    // The second argument is a normalized start time. The next frame adds 0.125 to 0.5, which
    // gives the 0.625 checked below.
    anim->Play("B", 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(X(anim), 0.625f);
    EXPECT_FALSE(anim->isInTransition());

    // A fade of 0.25 s lasts two frames: weight 0.5 after the first, finished after the second. B
    // goes on playing while it fades out, so its share is taken from 0.75 and not from the 0.625
    // it had before.
    anim->CrossFade("A", 0.25f);
    Frames(1);
    EXPECT_TRUE(anim->isInTransition());
    EXPECT_EQ(anim->previousState(), "B");
    EXPECT_FLOAT_EQ(X(anim), 0.75f * 0.5f);  // B at 0.75, half way into A's 0
    Frames(1);
    EXPECT_FALSE(anim->isInTransition());
    EXPECT_FLOAT_EQ(X(anim), 0.0f);
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndIgnored) {
    AnimatorControllerBuilder b;
    b.Trigger("go");
    b.Float("speed", 0.5f);
    b.State("A");
    Animator* anim = Animate(b.Build());
    for (int i = 0; i < 3; ++i) anim->SetFloat("nope", 1.0f);
    // The name exists but belongs to a trigger. The call is refused with a message of its own and
    // must not set the trigger.
    anim->SetFloat("go", 1.0f);
    anim->Play("Nowhere");
    // Reading an unknown float gives 0, while a declared one that was never set gives its default.
    EXPECT_FLOAT_EQ(anim->GetFloat("nope"), 0.0f);
    EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 0.5f);
    EXPECT_FALSE(anim->IsTriggerSet("go"));
    EXPECT_EQ(Debug::Count("Animator on animated: no parameter \"nope\""), 1);
    EXPECT_EQ(Debug::Count("Animator on animated: parameter \"go\" is of another type"), 1);
    EXPECT_EQ(Debug::Count("Animator on animated: no state \"Nowhere\""), 1);
    // The refused Play must leave nothing pending that a later frame would act on.
    Frames(1);
    EXPECT_EQ(anim->currentState(), "A");
}

TEST_F(AnimatorTest, BuilderNamesItsFaults) {
    struct Case {
        std::function<void(AnimatorControllerBuilder&)> make;
        std::string says;
    };
    // Each entry pairs a graph with one fault with the part of the message that has to name it.
    // Only that part is compared, so the wording around it may change.
    const std::vector<Case> cases = {
        {[](AnimatorControllerBuilder&) {}, "needs a state"},
        {[](AnimatorControllerBuilder& b) {
             b.State("A");
             b.State("A");
         },
         "state \"A\" is there twice"},
        {[](AnimatorControllerBuilder& b) {
             b.State("A");
             b.Transition("A", "Z").WhenTrigger("t");
         },
         "no state \"Z\""},
        {[](AnimatorControllerBuilder& b) {
             b.State("A");
             b.State("B");
             b.Transition("A", "B");
         },
         "A -> B has neither condition nor exit time"},
        {[](AnimatorControllerBuilder& b) {
             b.Bool("on");
             b.State("A");
             b.AnyStateTransition("A").WhenGreater("on", 1.0f);
         },
         "parameter \"on\" is a bool, used as a float"},
        {[](AnimatorControllerBuilder& b) {
             b.State("A");
             b.DefaultState("B");
         },
         "no state \"B\""},
    };
    for (const Case& c : cases) {
        AnimatorControllerBuilder b;
        // This call is outside the try block: the faults are expected to surface in Build, and an
        // exception thrown while the graph is being described would fail the test.
        c.make(b);
        try {
            b.Build();
            // Reached only when Build accepts the graph. It records a failure without stopping, so
            // the remaining cases still run.
            ADD_FAILURE() << "built despite: " << c.says;
        } catch (const std::invalid_argument& ex) {
            EXPECT_NE(std::string(ex.what()).find(c.says), std::string::npos) << ex.what();
        }
    }
}

TEST_F(AnimatorTest, CopiesAnimateTheirOwnChildren) {
    GameObject* original = GameObject::Create("Figure");
    GameObject::Create("Arm", &original->transform());
    AnimatorControllerBuilder b;
    b.State("Rest");
    b.State("Raised", ClipBuilder("raise").Position("Arm", {{0.0f, {0, 2, 0}}}).Build());
    b.Transition("Rest", "Raised").WhenTrigger("raise");
    original->AddComponent<Animator>(b.Build());
    Frames(1);
    // The original has already run a frame when it is copied. If the copy kept using anything
    // bound to the original's children, the wrong arm would move.
    GameObject* copy = Instantiate(*original);
    Frames(1);
    // Set on the copy alone: the two animators share a graph but not their parameters, so the
    // original stays in Rest.
    copy->GetComponent<Animator>()->SetTrigger("raise");
    Frames(1);
    EXPECT_EQ(copy->transform().Find("Arm")->localPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(original->transform().Find("Arm")->localPosition(), Vector3::zero());
}

// Tinting a renderer gives it a material of its own: others that shared it keep their colour.
TEST_F(AnimatorTest, ColourTrackOnARendererTintsOnlyThatObject) {
    // Two renderers hold this material, so a tint written straight into it would show on both
    // objects.
    auto shared = std::make_shared<Material>();
    GameObject* plain = GameObject::Create("plain");
    plain->AddComponent<MeshRenderer>()->material = shared;
    AnimatorControllerBuilder b;
    b.State("Red", ClipBuilder("red")
                       .Tint("", {{0.0f, Color::white()}, {0.5f, Color::red()}})
                       .Alpha("", {{0.0f, 1.0f}, {0.5f, 0.5f}})
                       .Build());
    Animator* anim = Animate(b.Build());
    auto* renderer = anim->gameObject().AddComponent<MeshRenderer>();
    renderer->material = shared;
    // Four frames reach the last keys at 0.5 s. The tint track supplies the red and the alpha
    // track the 0.5, and both end up in one material colour.
    Frames(4);
    EXPECT_NE(renderer->material, shared);
    EXPECT_EQ(renderer->material->color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(shared->color, Color::white());
    // Kept to compare pointers: further frames must go on writing to this material instead of
    // making another.
    MaterialPtr own = renderer->material;
    Frames(2);
    EXPECT_EQ(renderer->material, own);  // copied once, not every frame
}

TEST_F(AnimatorTest, GraphFromJson) {
    // The graph covers a state with no clip, a fade, an immediate transition and one without a
    // "from", which applies in any state. The "halt" parameter is left out of the list on purpose.
    const std::string text = R"({
        "parameters": [{"name": "speed", "type": "float", "default": 0}],
        "clips": [{"name": "cycle", "loop": true, "tracks": [
            {"path": "", "property": "position", "keys": [
                {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}]}],
        "states": [{"name": "Idle"},
                   {"name": "Walk", "clip": "cycle", "speed": 0.5, "speedParameter": "speed"}],
        "defaultState": "Idle",
        "transitions": [
            {"from": "Idle", "to": "Walk", "duration": 0.25,
             "conditions": [{"parameter": "speed", "mode": "greater", "threshold": 0.1}]},
            {"from": "Walk", "to": "Idle",
             "conditions": [{"parameter": "speed", "mode": "less", "threshold": 0.1}]},
            {"to": "Idle", "conditions": [{"parameter": "halt", "mode": "trigger"}]}
        ]})";
    std::string error;
    AnimatorControllerPtr graph = AnimatorController::FromJson(text, error);
    ASSERT_TRUE(graph) << error;
    EXPECT_EQ(graph->states().size(), 2u);
    EXPECT_EQ(graph->anyStateTransitions().size(), 1u);
    EXPECT_GE(graph->FindParameter("halt"), 0);  // declared by its condition

    Animator* anim = Animate(graph);
    Frames(1);
    // The value does two jobs: it passes the 0.1 threshold that starts Walk, and it scales Walk's
    // playback through speedParameter.
    anim->SetFloat("speed", 2.0f);
    // The fade lasts 0.25 s, two frames, so it is half done here and over after the next one.
    Frames(1);
    EXPECT_TRUE(anim->isInTransition());
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Walk");
    EXPECT_FALSE(anim->isInTransition());
    // Two frames at 0.5 x 2: a quarter of the cycle.
    EXPECT_FLOAT_EQ(X(anim), 0.25f);
    anim->SetFloat("speed", 0.0f);
    // This transition has no duration, so Idle takes over within a single frame.
    Frames(1);
    EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorTest, GraphJsonFaultsAreNamed) {
    struct Case {
        std::string text;
        std::string says;
    };
    // Apart from the first, which is a list where an object is expected, the texts have the right
    // outer shape and go wrong further in: a missing name, an unknown type or mode, or a value of
    // the wrong kind.
    const std::vector<Case> cases = {
        {"[1]", "not an object"},
        {R"({"states": [{"name": "A", "clip": "missing"}]})", "unknown clip \"missing\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B",
             "exitTime": 1}]})",
         "no state \"B\""},
        {R"({"parameters": [{"name": "p", "type": "int"}], "states": [{"name": "A"}]})",
         "unknown type \"int\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A",
             "conditions": [{"parameter": "p", "mode": "equals"}]}]})",
         "unknown mode \"equals\""},
        {R"({"states": "A"})", "\"states\" is not a list"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
    }
}

}  // namespace
}  // namespace by
