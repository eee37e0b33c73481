/*
 * Steps a world by chosen amounts and checks what an animator does in a frame: it follows
 * transitions, advances clip time, writes track values to components and then calls clip events.
 * Tests build a controller, put an animator on the fixture's menu object or on one of their own,
 * and read the result from the panel's alpha, the event counts, the reported state or the log.
 * Tracks reach the panel by the child path "Panel". The last test plays the same kind of clip
 * through the legacy animation component.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::AnimationClip;
using Engine::Animator;
using Engine::AnimatorController;
using Engine::GameObject;

namespace {

// Counts the named operations clip events call on it; other names are unknown.
class EventCounter : public Engine::Component {
public:
    // Reading with [] adds an entry of 0, so a test that expects the map to be empty must not
    // index it first.
    std::map<std::string, int> counts;
    // Set by MakeAnimator. While it is null, JumpToB counts as an unknown name.
    Animator* jumpTarget = nullptr;
    int rootMotions = 0;

    bool CallNamed(std::string_view name) override {
        if (name == "Ping" || name == "Pong" || name == "OnAnimationComplete") {
            ++counts[std::string(name)];
            // True tells the caller that the name was taken. Other names go on to the base class,
            // and a name nobody takes is logged as having no receiver.
            return true;
        }
        if (name == "JumpToB" && jumpTarget) {
            ++counts["JumpToB"];
            // Play is called while the animator is still inside its own update, which is the case
            // the jump test needs.
            jumpTarget->Play("B");
            return true;
        }
        return Component::CallNamed(name);
    }
    // Counts calls and ignores the amounts, so a frame without movement counts as well.
    void OnRootMotion(const Engine::Vector3&, const Engine::Quaternion&) override { ++rootMotions; }
};

std::shared_ptr<AnimationClip> ConstantAlpha(const std::string& name, const std::string& path, float value,
                                            float length = 1.0f) {
    auto clip = std::make_shared<AnimationClip>(name, length);
    // A single key holds its value for the whole clip. In a fade from a clip of 0 to a clip of 1,
    // the panel's alpha therefore equals the blend weight.
    clip->AddTrack(path, "CanvasGroup", "alpha", {{0.0f, value}});
    return clip;
}

class AnimatorTest : public WorldTest {
protected:
    AnimatorTest() : root(world.CreateGameObject("Menu")), counter(root.AddComponent<EventCounter>()) {
        panel = &root.CreateChild("Panel").AddComponent<Engine::CanvasGroup>();
    }

    Animator& MakeAnimator(std::shared_ptr<AnimatorController> controller) {
        auto& animator = root.AddComponent<Animator>(std::move(controller));
        // The counter exists before the animator does, so the link for JumpToB is made here.
        counter.jumpTarget = &animator;
        return animator;
    }

    // Must stay declared before counter: members are initialised in declaration order, and counter
    // is created on root.
    GameObject& root;
    EventCounter& counter;
    Engine::CanvasGroup* panel = nullptr;
};

TEST_F(AnimatorTest, ParametersReadBackByNameAndHashAndUnknownNamesLogWithoutEffect) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("On", true);
    controller->AddFloat("Speed", 0.5f);
    controller->AddInt("Page", 3);
    controller->AddTrigger("CountDown");
    controller->AddState("Idle");
    Animator& animator = MakeAnimator(controller);

    EXPECT_TRUE(animator.GetBool("On"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);
    EXPECT_EQ(animator.GetInteger("Page"), 3);
    // Written by hash and read by name, to show that both reach the same parameter.
    animator.SetBool(Animator::StringToHash("On"), false);
    EXPECT_FALSE(animator.GetBool("On"));
    animator.SetFloat("Speed", 2.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat(Animator::StringToHash("Speed")), 2.0f);
    animator.SetTrigger("CountDown");
    // A trigger that is set reads as a true bool.
    EXPECT_TRUE(animator.GetBool("CountDown"));
    animator.ResetTrigger("CountDown");
    EXPECT_FALSE(animator.GetBool("CountDown"));

    // Makes sure that the messages looked for below come from the calls below.
    Engine::Log::Clear();
    animator.SetBool("Missing", true);
    EXPECT_FALSE(animator.GetBool("Missing"));
    EXPECT_TRUE(Engine::Log::Contains("Parameter 'Missing' does not exist on the animator of 'Menu'."));
    // On is false at this point, so a write that converted 1.0 to true would be noticed.
    animator.SetFloat("On", 1.0f);  // a bool written as a float changes nothing
    EXPECT_FALSE(animator.GetBool("On"));
    EXPECT_TRUE(Engine::Log::Contains("Parameter 'On' on the animator of 'Menu' is of another type."));
}

struct ConditionCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*prepare)(Animator&);
    const char* expectedState;
};

TEST_F(AnimatorTest, TransitionsFollowTheFirstTransitionWhoseConditionsAllHold) {
    const ConditionCase cases[] = {
        {"nothing set", [](Animator&) {}, "Idle"},
        {"bool true", [](Animator& a) { a.SetBool("On", true); }, "Shown"},
        {"trigger", [](Animator& a) { a.SetTrigger("Go"); }, "Going"},
        {"float above", [](Animator& a) { a.SetFloat("Level", 0.75f); }, "High"},
        {"float at threshold", [](Animator& a) { a.SetFloat("Level", 0.5f); }, "Idle"},
        {"float below", [](Animator& a) { a.SetFloat("Level", -1.0f); }, "Low"},
        {"int equal", [](Animator& a) { a.SetInteger("Page", 2); }, "PageTwo"},
        {"int other", [](Animator& a) { a.SetInteger("Page", 5); }, "Idle"},
        {"two conditions, one held", [](Animator& a) { a.SetBool("A", true); }, "Idle"},
        {"two conditions, both held",
         [](Animator& a) {
             a.SetBool("A", true);
             a.SetBool("B", true);
         },
         "Both"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so no parameter or state carries over from the case before.
        auto controller = std::make_shared<AnimatorController>();
        controller->AddBool("On");
        controller->AddTrigger("Go");
        controller->AddFloat("Level");
        controller->AddInt("Page");
        controller->AddBool("A");
        controller->AddBool("B");
        for (const char* state : {"Idle", "Shown", "Going", "High", "Low", "PageTwo", "Both"})
            controller->AddState(state, ConstantAlpha(state, "Panel", 0.0f));
        // Idle was added first and is where the animator starts, so the transitions leave from
        // there.
        controller->AddTransition("Idle", "Shown").If("On");
        controller->AddTransition("Idle", "Going").If("Go");
        // Both float comparisons are strict: a Level of exactly 0.5 stays in Idle, and the default
        // of 0 is not below 0.
        controller->AddTransition("Idle", "High").Greater("Level", 0.5f);
        controller->AddTransition("Idle", "Low").Less("Level", 0.0f);
        controller->AddTransition("Idle", "PageTwo").Equals("Page", 2);
        // Chained conditions must hold together, so A alone leaves the animator in Idle.
        controller->AddTransition("Idle", "Both").If("A").If("B");
        GameObject& object = world.CreateGameObject(c.name);
        auto& animator = object.AddComponent<Animator>(controller);
        c.prepare(animator);
        world.Step(0.1);
        // These transitions have no fade, so the target is already the current state after one
        // step.
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, c.expectedState);
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Go");
    controller->AddState("A", ConstantAlpha("A", "Panel", 0.0f));
    controller->AddState("B", ConstantAlpha("B", "Panel", 1.0f));
    controller->AddTransition("A", "B").If("Go");
    controller->AddTransition("B", "A").If("Go");
    Animator& animator = MakeAnimator(controller);
    animator.SetTrigger("Go");
    world.RunFrames(5);
    // Consumed by A -> B, so B -> A does not fire on the same trigger.
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "B");
    // The trigger reads false again without a call to ResetTrigger.
    EXPECT_FALSE(animator.GetBool("Go"));
}

// What the transitions name is looked up once, so a controller swapped in, or one that gained a
// transition, must be looked up again.
TEST_F(AnimatorTest, AnotherControllerOrANewTransitionIsFollowedFromTheNextFrame) {
    auto first = std::make_shared<AnimatorController>();
    first->AddBool("Go");
    first->AddState("A");
    first->AddState("B");
    first->AddTransition("A", "B").If("Go");
    // The same parameters, the states in other places.
    auto second = std::make_shared<AnimatorController>();
    second->AddBool("Go");
    second->AddState("Idle");
    second->AddState("A");
    second->AddState("C");
    second->AddTransition("A", "C").If("Go");
    Animator& animator = MakeAnimator(first);
    // One frame on the first controller, so that its transitions have been looked up before the
    // swap.
    world.Step(0.1);
    animator.controller = second;
    animator.Play("A");
    animator.SetBool("Go", true);
    world.Step(0.1);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "C");

    // Added to a controller already in use. An exit time of 0 with no condition lets it fire on
    // the next frame, so the new transition has to be noticed at once.
    second->AddTransition("C", "Idle").ExitTime(0.0f);
    world.Step(0.1);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Idle");
}

TEST_F(AnimatorTest, ClipTrackDrivesACanvasGroupOnAChildByPath) {
    auto fade = std::make_shared<AnimationClip>("Fade", 1.0f);
    // Two keys one second apart, from 0 to 1, so alpha equals the seconds played.
    fade->AddTrack("Panel", "CanvasGroup", "alpha", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Fade", fade);
    Animator& animator = MakeAnimator(controller);

    // Frames of at most the engine's longest delta (a third of a second).
    world.Step(0.25);
    EXPECT_FLOAT_EQ(panel->alpha, 0.25f);
    world.Step(0.25);
    world.Step(0.25);
    EXPECT_FLOAT_EQ(panel->alpha, 0.75f);
    for (int i = 0; i < 4; ++i) world.Step(0.25);  // a clip that does not loop holds its last value
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
    const auto info = animator.GetCurrentAnimatorStateInfo();
    EXPECT_EQ(info.name, "Fade");
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    // Seven steps of 0.25 s make 1.75 s. The value is held at the end, but normalized time keeps
    // counting past 1.
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.75f);
}

TEST_F(AnimatorTest, TimedEventsFireOncePerPassOfALoopAndOnceForAClipThatEnds) {
    auto loop = std::make_shared<AnimationClip>("Loop", 1.0f, true);
    loop->AddEvent(0.0f, "Pong");
    loop->AddEvent(0.5f, "Ping");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Loop", loop);
    MakeAnimator(controller);
    // Quarter seconds add up exactly, so the twelfth step ends on 3 s and not just before it. Ping
    // is passed at 0.5, 1.5 and 2.5 s.
    for (int i = 0; i < 12; ++i) world.Step(0.25);  // three passes: 0..3 s
    EXPECT_EQ(counter.counts["Ping"], 3);
    // Passes start at 0, 1, 2 and 3 s; the frame ending at exactly 3 s starts the fourth.
    EXPECT_EQ(counter.counts["Pong"], 4);

    GameObject& other = world.CreateGameObject("Once");
    auto& onceCounter = other.AddComponent<EventCounter>();
    auto once = std::make_shared<AnimationClip>("Once", 1.0f, false);
    // Placed exactly at the end of the clip, so the end itself must count as passed.
    once->AddEvent(1.0f, "Ping");
    auto onceController = std::make_shared<AnimatorController>();
    onceController->AddState("Once", once);
    other.AddComponent<Animator>(onceController);
    // Runs for 5 s: time past the end must not call the event again.
    for (int i = 0; i < 20; ++i) world.Step(0.25);
    EXPECT_EQ(onceCounter.counts["Ping"], 1);
}

TEST_F(AnimatorTest, LargeFrameStillFiresEveryEventItPasses) {
    auto clip = std::make_shared<AnimationClip>("Clip", 1.0f);
    clip->AddEvent(0.1f, "Ping");
    clip->AddEvent(0.2f, "Pong");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Clip", clip);
    MakeAnimator(controller);
    // One step from 0 to 0.3 s goes over both events; a check of the end time alone would miss
    // them.
    world.Step(0.3);
    EXPECT_EQ(counter.counts["Ping"], 1);
    EXPECT_EQ(counter.counts["Pong"], 1);
}

TEST_F(AnimatorTest, UnknownEventNameLogsOnceAndCallsNothing) {
    auto clip = std::make_shared<AnimationClip>("Clip", 1.0f);
    clip->AddEvent(0.5f, "NoSuchOperation");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Clip", clip);
    MakeAnimator(controller);
    for (int i = 0; i < 10; ++i) world.Step(0.25);
    // The clip does not loop, so in 2.5 s the event at 0.5 s is passed once and leaves a single
    // line.
    EXPECT_EQ(Engine::Log::Count("AnimationEvent 'NoSuchOperation' on object 'Menu' has no receiver."), 1u);
    EXPECT_TRUE(counter.counts.empty());
}

TEST_F(AnimatorTest, SpeedScalesTimeAndEventsAndZeroHoldsEverything) {
    auto clip = std::make_shared<AnimationClip>("Clip", 1.0f);
    clip->AddEvent(0.5f, "Ping");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Clip", clip);
    Animator& animator = MakeAnimator(controller);

    // Set before the first step, so the clip stays at its very beginning.
    animator.speed = 0.0f;
    world.RunFrames(60);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    EXPECT_EQ(counter.counts["Ping"], 0);

    animator.speed = 2.0f;
    // 0.2 s at double speed is 0.4 s of clip time, still short of the event at 0.5 s. The next 0.1
    // s brings it to 0.6 s and past the event.
    world.Step(0.2);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.4f);
    EXPECT_EQ(counter.counts["Ping"], 0);
    world.Step(0.1);
    EXPECT_EQ(counter.counts["Ping"], 1);
}

TEST_F(AnimatorTest, CrossFadeBlendsTheDrivenValueThenLandsInTheTarget) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Dark", ConstantAlpha("Dark", "Panel", 0.0f));
    controller->AddState("Bright", ConstantAlpha("Bright", "Panel", 1.0f));
    Animator& animator = MakeAnimator(controller);
    // Lets Dark write its value first, so the fade starts from a known alpha of 0.
    world.Step(0.1);
    EXPECT_FLOAT_EQ(panel->alpha, 0.0f);

    animator.CrossFade("Bright", 1.0f);
    // The transition is reported straight after the call, before any step.
    EXPECT_TRUE(animator.IsInTransition());
    world.Step(0.25);
    world.Step(0.25);
    // Half of the 1 s fade has run, so alpha is 0.5 * 0 + 0.5 * 1.
    EXPECT_FLOAT_EQ(panel->alpha, 0.5f);
    // Dark stays the current state for the whole fade, with Bright reported as the next one.
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Dark");
    EXPECT_EQ(animator.GetNextAnimatorStateInfo().name, "Bright");
    world.Step(0.25);
    world.Step(0.25);
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Bright");
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndAnUnknownStateLogsAndKeepsTheCurrentOne) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("A", ConstantAlpha("A", "Panel", 0.0f, 2.0f));
    controller->AddState("B", ConstantAlpha("B", "Panel", 1.0f, 2.0f));
    Animator& animator = MakeAnimator(controller);
    // The second argument is a share of the clip's length, so 0.5 starts 1 s into this 2 s clip.
    // No step is needed before the new state is reported.
    animator.Play("B", 0.5f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "B");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    animator.Play("Nowhere");
    EXPECT_TRUE(Engine::Log::Contains("Animator on 'Menu': state 'Nowhere' could not be found."));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "B");
}

TEST_F(AnimatorTest, EventThatJumpsToAnotherStateIsNotUndoneByTheRestOfTheFrame) {
    auto a = std::make_shared<AnimationClip>("A", 1.0f);
    a->AddTrack("Panel", "CanvasGroup", "alpha", {{0.0f, 0.0f}});
    // Passed by the first step of 0.2 s, so Play runs in the middle of that frame.
    a->AddEvent(0.1f, "JumpToB");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("A", a);
    controller->AddState("B", ConstantAlpha("B", "Panel", 1.0f));
    Animator& animator = MakeAnimator(controller);
    world.Step(0.2);
    EXPECT_EQ(counter.counts["JumpToB"], 1);
    // The rest of the update must not write A back over the state that the event chose.
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "B");
    EXPECT_FLOAT_EQ(panel->alpha, 0.0f);  // events follow the frame's values; B's come next frame
    world.Step(0.1);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "B");
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndRootMotionReachesTheObjectWhenAsked) {
    auto fade = std::make_shared<AnimationClip>("Fade", 1.0f);
    fade->AddTrack("Panel", "CanvasGroup", "alpha", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Fade", fade);
    Animator& animator = MakeAnimator(controller);
    animator.SetEnabled(false);
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    EXPECT_EQ(counter.rootMotions, 0);

    animator.SetEnabled(true);
    world.RunFrames(3);
    // Enabled but not asked for root motion, which is off by default, so the hook is not called.
    EXPECT_EQ(counter.rootMotions, 0);
    animator.applyRootMotion = true;
    world.RunFrames(3);
    // One call per frame, even though the clip has no root motion track.
    EXPECT_EQ(counter.rootMotions, 3);
}

TEST_F(AnimatorTest, UnscaledAnimatorKeepsRunningWhileTimeIsStopped) {
    auto fade = std::make_shared<AnimationClip>("Fade", 1.0f);
    fade->AddTrack("Panel", "CanvasGroup", "alpha", {{0.0f, 0.0f}, {1.0f, 1.0f}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Fade", fade);
    Animator& animator = MakeAnimator(controller);
    animator.updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    // Stops scaled time for the whole world; the step lengths below still count as real time,
    // giving 0.5 s.
    world.GetTime().timeScale = 0.0;
    world.Step(0.25);
    world.Step(0.25);
    EXPECT_FLOAT_EQ(panel->alpha, 0.5f);
}

TEST_F(AnimatorTest, AnAnimatorOnATimelinePlaysOnItsClockAndHoldsWhileTheClockIsStopped) {
    auto& clock = world.CreateGameObject("Clocks").AddComponent<Engine::GlobalClock>();
    // The timelines find the clock by this key, so it must match the key they are given below.
    clock.SetKey("Level");
    auto clip = std::make_shared<AnimationClip>("Blow", 2.0f);
    clip->AddEvent(0.5f, "Ping");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Blow", clip);
    // Sits on root beside the counter, so the Ping counts below belong to this animator alone.
    Animator& timed = MakeAnimator(controller);
    root.AddComponent<Engine::Timeline>().SetGlobalClockKey("Level");
    GameObject& other = world.CreateGameObject("Untimed");
    // Shares the controller with the others but has no timeline; playing time is kept per
    // animator, so they can drift apart.
    Animator& untimed = other.AddComponent<Animator>(controller);
    GameObject& menu = world.CreateGameObject("Menu On Real Time");
    Animator& unscaled = menu.AddComponent<Animator>(controller);
    unscaled.updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    // Has a timeline like the timed one, to show that unscaled time wins over the clock.
    menu.AddComponent<Engine::Timeline>().SetGlobalClockKey("Level");
    // Turns normalized time into seconds: the clip is 2 s long, so 0.5 means 1 s.
    const auto at = [](const Animator& a) { return a.GetCurrentAnimatorStateInfo().normalizedTime * 2.0f; };

    // Stopped: the timed animator holds its time and fires nothing; the others play on.
    clock.SetLocalTimeScale(0.0f);
    for (int i = 0; i < 4; ++i) world.Step(0.25);
    EXPECT_FLOAT_EQ(at(timed), 0.0f);
    EXPECT_EQ(counter.counts["Ping"], 0);
    EXPECT_FLOAT_EQ(at(untimed), 1.0f);
    EXPECT_FLOAT_EQ(at(unscaled), 1.0f);
    // Half speed, then full speed again, on top of its own speed.
    clock.SetLocalTimeScale(0.5f);
    world.Step(0.25);
    world.Step(0.25);
    // 0.5 s of world time at half speed gives 0.25 s.
    EXPECT_FLOAT_EQ(at(timed), 0.25f);
    clock.SetLocalTimeScale(1.0f);
    timed.speed = 2.0f;
    world.Step(0.25);
    // The animator's speed multiplies the clock's: 0.25 s at double speed adds 0.5 s to the
    // earlier 0.25 s, which also passes the event at 0.5 s.
    EXPECT_FLOAT_EQ(at(timed), 0.75f);
    EXPECT_EQ(counter.counts["Ping"], 1);
}

TEST_F(AnimatorTest, LegacyClipWithAnEndEventCallsItOnceAndStops) {
    auto clip = std::make_shared<AnimationClip>("Spin", 0.5f);
    // Placed at the very end of the clip, so it announces that playing is over.
    clip->AddEvent(clip->Length(), "OnAnimationComplete");
    auto& animation = root.AddComponent<Engine::Animation>();
    // Playing has to start with the explicit Play below, or the count would be off.
    animation.playAutomatically = false;
    animation.AddClip(clip, "Spin");
    // A missing clip is reported through the return value as well as the log.
    EXPECT_FALSE(animation.Play("Missing"));
    EXPECT_TRUE(Engine::Log::Contains("Animation on 'Menu': clip 'Missing' could not be found."));
    ASSERT_TRUE(animation.Play("Spin"));
    EXPECT_TRUE(animation.IsPlaying("Spin"));
    // Runs for 1 s, twice the clip's length, so a clip that went on playing would show in the
    // checks below.
    for (int i = 0; i < 10; ++i) world.Step(0.1);
    EXPECT_EQ(counter.counts["OnAnimationComplete"], 1);
    EXPECT_FALSE(animation.IsPlaying());
    // A finished clip starts again from its beginning, so its end event is called a second time.
    ASSERT_TRUE(animation.Play("Spin"));
    for (int i = 0; i < 10; ++i) world.Step(0.1);
    EXPECT_EQ(counter.counts["OnAnimationComplete"], 2);
}

}  // namespace
