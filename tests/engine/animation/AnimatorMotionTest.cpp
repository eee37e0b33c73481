/*
 * Checks what an animator hands out while it plays: root motion, state enter and exit notices, and
 * clip events with an integer. Small recorders, either components beside the animator or a
 * behaviour in its controller, collect this while the tests step the world by fixed amounts and
 * compare the record. Root motion goes to a component that overrides the hook, and otherwise moves
 * the object. Steps of 1/4 and 1/16 s are exact in binary, so loop ends and fade ends fall exactly
 * on a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::AnimationClip;
using Engine::Animator;
using Engine::AnimatorController;
using Engine::AnimatorStateInfo;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Adds up the root motion it is handed instead of moving its object.
class MotionSink : public Engine::Component {
public:
    Vector3 moved{0.0f};
    float turned = 0.0f;
    int calls = 0;
    // Overriding this takes the motion over, so the object stays put and the sums are the sole
    // record.
    void OnRootMotion(const Vector3& deltaPosition, const Quaternion& deltaRotation) override {
        moved += deltaPosition;
        // Reading one angle from a rotation is unambiguous here because a frame turns by just 5
        // degrees (20 degrees a second for 0.25 s).
        turned += Engine::Quat::EulerAngles(deltaRotation).y;
        ++calls;
    }
};

// A clip whose root walks `speed` m/s forward and turns `turn` degrees a second, for one second.
std::shared_ptr<AnimationClip> Walk(const std::string& name, float speed, float turn = 0.0f, bool loop = true) {
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, loop);
    // The empty path addresses the animator's own object. The key at 1 s equals the speed, so the
    // track's slope is the speed in metres per second.
    clip->AddTrack("", AnimationClip::RootMotionComponent, "positionZ", {{0.0f, 0.0f}, {1.0f, speed}});
    if (turn != 0.0f) clip->AddTrack("", AnimationClip::RootMotionComponent, "rotationY", {{0.0f, 0.0f}, {1.0f, turn}});
    return clip;
}

class RootMotionTest : public WorldTest {
protected:
    RootMotionTest() : body(world.CreateGameObject("Skarnid")) {}

    Animator& Animate(std::shared_ptr<AnimatorController> controller) {
        Animator& a = body.AddComponent<Animator>(std::move(controller));
        // Root motion is off unless asked for; without this the sink would hear nothing.
        a.applyRootMotion = true;
        return a;
    }
    void Steps(int n, double seconds) {
        for (int i = 0; i < n; ++i) world.Step(seconds);
    }

    GameObject& body;
};

TEST_F(RootMotionTest, TheHookGetsEachFramesMoveInWorldSpaceAcrossLoopPasses) {
    body.GetTransform().SetRotation(Engine::Quat::Euler(0, 90, 0));  // forward is +x
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Walk", Walk("Walk", 2.0f, 20.0f));
    Animate(controller);
    MotionSink& sink = body.AddComponent<MotionSink>();
    // At the end of a pass the track falls from 2 back to 0. The total is right only if the motion
    // up to the end and the motion from the new start are both counted: 1.5 s at 2 m/s gives 3 m,
    // at 20 degrees a second 30 degrees.
    Steps(6, 0.25);  // one and a half passes
    EXPECT_EQ(sink.calls, 6);
    EXPECT_NEAR(sink.moved.x, 3.0f, 1e-4f);
    // The clip turns, but the sink keeps that turn from the object, so forward stays +x and
    // nothing leaks into z.
    EXPECT_NEAR(sink.moved.z, 0.0f, 1e-4f);
    EXPECT_NEAR(sink.turned, 30.0f, 1e-3f);
    // The hook took the motion: the object stays where it was.
    EXPECT_EQ(body.GetTransform().Position(), Vector3(0.0f));
}

TEST_F(RootMotionTest, WithoutAHookTheAnimatorMovesTheObjectAndOnlyWhenAsked) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Walk", Walk("Walk", 2.0f));
    Animator& animator = Animate(controller);
    Steps(4, 0.25);
    EXPECT_NEAR(body.GetTransform().Position().z, 2.0f, 1e-4f);
    // The last frame's move alone: 2 m/s for 0.25 s.
    EXPECT_NEAR(animator.DeltaPosition().z, 0.5f, 1e-4f);
    animator.applyRootMotion = false;
    Steps(4, 0.25);
    EXPECT_NEAR(body.GetTransform().Position().z, 2.0f, 1e-4f);
}

TEST_F(RootMotionTest, ACrossFadeBlendsTheMotionOfBothStatesByItsWeight) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Walk", Walk("Walk", 2.0f));
    // Has a motion track of its own that stays at 0, so the blend is between 2 m/s and 0 m/s.
    controller->AddState("Stand", Walk("Stand", 0.0f));
    Animator& animator = Animate(controller);
    MotionSink& sink = body.AddComponent<MotionSink>();
    Steps(1, 0.25);
    EXPECT_NEAR(sink.moved.z, 0.5f, 1e-5f);
    animator.CrossFade("Stand", 0.5f);
    Steps(1, 0.25);  // weight 0.5: half of the walk's 0.5 m
    EXPECT_NEAR(sink.moved.z, 0.75f, 1e-5f);
    Steps(2, 0.25);  // weight 1, then standing
    EXPECT_NEAR(sink.moved.z, 0.75f, 1e-5f);
}

// Notes "State.Enter" and "State.Exit" with the state the animator reports to it.
class StateNotes : public Engine::StateMachineBehaviour {
public:
    // Keeps a reference, so the trace must outlive the controller's use of this behaviour.
    explicit StateNotes(Trace& trace) : trace(trace) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& state) override { trace.push_back(state.name + ".Enter"); }
    void OnStateExit(Animator&, const AnimatorStateInfo& state) override { trace.push_back(state.name + ".Exit"); }
    Trace& trace;
};

class StateHookTest : public WorldTest {
protected:
    StateHookTest() {
        auto controller = std::make_shared<AnimatorController>();
        // One instance serves the three states, so their notices land in one list and their order
        // can be compared.
        auto notes = std::make_shared<StateNotes>(trace);
        for (const char* name : {"Idle", "Landing", "Taunt"}) {
            controller->AddState(name, Walk(name, 0.0f));
            controller->AddBehaviour(name, notes);
        }
        // It starts in Idle, the state added first.
        animator = &world.CreateGameObject("Skarnid").AddComponent<Animator>(controller);
    }
    // Frames of 1/16 s, so fade times add up exactly.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.0625);
    }
    Animator* animator = nullptr;
};

TEST_F(StateHookTest, ACrossFadeEntersAtOnceAndLeavesWhenItsTimeHasRun) {
    Frames(1);
    EXPECT_EQ(trace, (Trace{"Idle.Enter"}));
    trace.clear();
    animator->CrossFade("Landing", 0.25f);
    for (int frame = 1; frame <= 3; ++frame) {
        Frames(1);
        EXPECT_TRUE(animator->IsInTransition()) << frame;
        // Until the fade is over the old state counts as the current one, although the new one has
        // already been entered.
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Idle");
    }
    EXPECT_EQ(trace, (Trace{"Landing.Enter"}));
    Frames(1);  // the fourth sixteenth: 0.25 s
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Landing");
    EXPECT_EQ(trace, (Trace{"Landing.Enter", "Idle.Exit"}));
}

TEST_F(StateHookTest, PlayLeavesBeforeEnteringAndAnInterruptedFadeLeavesTheStateItLeft) {
    Frames(1);
    trace.clear();
    animator->Play("Taunt");
    Frames(1);
    EXPECT_EQ(trace, (Trace{"Idle.Exit", "Taunt.Enter"}));
    trace.clear();
    // Far longer than the single frame that follows, so the next CrossFade interrupts it.
    animator->CrossFade("Landing", 1.0f);
    Frames(1);
    animator->CrossFade("Idle", 0.125f);  // carries on from Landing: Taunt is left
    Frames(1);
    EXPECT_EQ(trace, (Trace{"Landing.Enter", "Taunt.Exit", "Idle.Enter"}));
    // The second sixteenth completes the 0.125 s fade, and now Landing is left too.
    Frames(1);
    EXPECT_EQ(trace.back(), "Landing.Exit");
    // Crossing into the state playing now restarts it: it is left and entered again.
    trace.clear();
    animator->CrossFade("Idle", 0.125f);
    Frames(2);
    // The exit belongs to the earlier run of Idle, so an exit as the last note does not mean that
    // Idle has stopped.
    EXPECT_EQ(trace, (Trace{"Idle.Enter", "Idle.Exit"}));
}

// An enemy's animation-event receiver: an integer operation and one that takes none.
class TransitionReset : public Engine::Component {
public:
    // A call without an argument is noted with -1, which keeps it apart from an integer event
    // whose value is 0.
    std::vector<std::pair<std::string, int>> heard;
    bool CallNamedInt(std::string_view name, int argument) override {
        if (name == "ResetAttackState") {
            heard.emplace_back(name, argument);
            if (auto* a = GetComponent<Animator>()) a->SetInteger("attackState", 0);
            return true;
        }
        // Footstep is not taken here, so an event with that name ends up in CallNamed and its
        // integer is dropped.
        return Component::CallNamedInt(name, argument);
    }
    bool CallNamed(std::string_view name) override {
        if (name == "Footstep") {
            heard.emplace_back(std::string(name), -1);
            return true;
        }
        return Component::CallNamed(name);
    }
};

TEST_F(WorldTest, ClipEventsPassTheirIntegerAndPlainOperationsStillHearTheirName) {
    auto clip = std::make_shared<AnimationClip>("MeleeA", 1.0f);
    clip->AddEvent(0.2f, "ResetAttackState", 3);
    clip->AddEvent(0.4f, "Footstep", 9);  // an operation without a parameter ignores it
    // No integer is given, so the receiver gets 0.
    clip->AddEvent(0.6f, "ResetAttackState");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddInt("attackState", 2);
    controller->AddState("MeleeA", clip);
    GameObject& body = world.CreateGameObject("Skarnid");
    Animator& animator = body.AddComponent<Animator>(controller);
    TransitionReset& receiver = body.AddComponent<TransitionReset>();
    world.Step(0.3);
    EXPECT_EQ(animator.GetInteger("attackState"), 0);
    // Set to a new value so that the second reset has something to change.
    animator.SetInteger("attackState", 4);
    // Has to pass the events at 0.4 and 0.6 s in one step. Even if the step is cut to a third of a
    // second, time goes from 0.3 to about 0.63 s.
    world.Step(0.5);
    EXPECT_EQ(receiver.heard, (std::vector<std::pair<std::string, int>>{
                                  {"ResetAttackState", 3}, {"Footstep", -1}, {"ResetAttackState", 0}}));
    EXPECT_EQ(animator.GetInteger("attackState"), 0);
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
}

}  // namespace
