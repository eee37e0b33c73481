// Calls by name that carry something: messages with an argument, animation events with their
// parameters, and routines started and stopped by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::GameObject;
using Engine::NamedCallArguments;
using Engine::SendMessageOptions;

namespace {

// A hit receiver: "HitRegister" takes a bool, "PlayEvent" a text, "Blend" a float, "Step" nothing.
class Receiver : public Engine::Component {
public:
    // The trace belongs to the test. Several receivers append to the same one, so it records the
    // order of calls across them, and the label tells whose call it was.
    Receiver(Trace* trace, std::string label) : trace(trace), label(std::move(label)) {}
    Trace* trace;
    std::string label;

    // Each operation reads just the field it takes and ignores the rest. The result true means the
    // call was taken; unknown names are passed to the base class.
    bool CallNamedWith(std::string_view name, const NamedCallArguments& a) override {
        if (name == "HitRegister") return Note(std::string("HitRegister(") + (a.boolParameter ? "true" : "false") + ")");
        if (name == "PlayEvent") return Note("PlayEvent(" + std::string(a.stringParameter) + ")");
        // The text form of 0.5 is "0.500000", and its first four characters give "0.50".
        if (name == "Blend") return Note("Blend(" + std::to_string(a.floatParameter).substr(0, 4) + ")");
        return Component::CallNamedWith(name, a);
    }
    // "Step" is known only here, without arguments. The clip event that carries the number 4 must
    // still arrive at it.
    bool CallNamed(std::string_view name) override {
        if (name == "Step") return Note("Step");
        return Component::CallNamed(name);
    }

private:
    // Returns true so that a caller can record the call and report it as taken in one statement.
    bool Note(const std::string& what) {
        trace->push_back(label + "." + what);
        return true;
    }
};

class NamedCalls : public WorldTest {
public:
    // The world is a member of the base class and so already exists when this initialiser runs.
    GameObject& target = world.CreateGameObject("Target");
    std::size_t Errors() const { return Engine::Log::Lines(Engine::LogLevel::Error).size(); }
};

TEST_F(NamedCalls, AMessageReachesEveryLiveReceiverInOrderWithItsArgument) {
    target.AddComponent<Receiver>(&trace, "a");
    Receiver& off = target.AddComponent<Receiver>(&trace, "b");
    target.AddComponent<Receiver>(&trace, "c");
    // The disabled receiver sits between two live ones, so the trace shows that it is skipped
    // without ending the delivery.
    off.SetEnabled(false);
    target.SendMessage("HitRegister", NamedCallArguments::WithBool(true), SendMessageOptions::DontRequireReceiver);
    target.SendMessage("Step");
    EXPECT_EQ(trace, (Trace{"a.HitRegister(true)", "c.HitRegister(true)", "a.Step", "c.Step"}));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(NamedCalls, AnUnheardMessageIsAnErrorOnlyWhenAReceiverIsRequired) {
    GameObject& wall = world.CreateGameObject("Wall");
    wall.SendMessage("HitRegister", NamedCallArguments::WithBool(true), SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(Errors(), 0u);
    // Without an option a receiver is required, so the same message that passed quietly above now
    // logs an error.
    wall.SendMessage("HitRegister", NamedCallArguments::WithBool(true));
    ASSERT_EQ(Errors(), 1u);
    EXPECT_NE(Engine::Log::Lines(Engine::LogLevel::Error)[0].find("SendMessage HitRegister has no receiver!"),
              std::string::npos);
    // An inactive object hears nothing.
    target.AddComponent<Receiver>(&trace, "a");
    target.SetActive(false);
    target.SendMessage("Step", SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(trace.empty());
}

TEST_F(NamedCalls, ClipEventsHandEachReceiverTheParameterItTakes) {
    auto clip = std::make_shared<Engine::AnimationClip>("Drone", 1.0f);
    Engine::AnimationEvent sound;
    sound.time = 0.1f;
    sound.functionName = "PlayEvent";
    sound.stringParameter = "Skarnid_Fire";
    clip->AddEvent(sound);
    Engine::AnimationEvent blend;
    blend.time = 0.2f;
    blend.functionName = "Blend";
    blend.floatParameter = 0.5f;
    // Set on purpose beside the float: Blend must read 0.5 and leave the text alone.
    blend.stringParameter = "ignored by a float operation";
    clip->AddEvent(blend);
    clip->AddEvent(0.3f, "Step", 4);
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddState("Fly", clip);
    target.AddComponent<Engine::Animator>(controller);
    target.AddComponent<Receiver>(&trace, "r");
    // A single step of half a second passes the events at 0.1, 0.2 and 0.3, so all three must fire
    // in this frame, in order of time.
    world.Step(0.5);
    EXPECT_EQ(trace, (Trace{"r.PlayEvent(Skarnid_Fire)", "r.Blend(0.50)", "r.Step"}));
    EXPECT_EQ(Errors(), 0u);
}

// Routines started under a name, with arguments, and stopped by that name.
class Reloads : public Engine::Component {
public:
    Trace* trace = nullptr;
    // The label is taken by value because the routine outlives the call that made it; a reference
    // to the caller's temporary string would dangle after the first wait.
    Engine::Routine ProcessReload(float seconds, std::string label) {
        trace->push_back(label + ".start");
        // The subtraction runs after each resume, so it uses the delta of the frame that woke the
        // routine. With seconds at zero or below, the loop is skipped and the routine ends without
        // waiting.
        for (float t = seconds; t > 0.0f; t -= static_cast<float>(Engine::Time::DeltaTime())) co_await Engine::NextFrame{};
        trace->push_back(label + ".done");
    }
    // The stop comes while the routine is still running its first step. It may reach the wait
    // below, but must not be resumed from it.
    Engine::Routine StopsItsNameAtOnce() {
        StopRoutine("Targeting");
        co_await Engine::NextFrame{};
        trace->push_back("not reached");
    }
};

TEST_F(NamedCalls, StoppingANameEndsEveryRoutineOfThatNameAndNoOther) {
    Reloads& reloads = target.AddComponent<Reloads>();
    reloads.trace = &trace;
    reloads.StartRoutine("ProcessReload", reloads.ProcessReload(1.0f, "first"));
    reloads.StartRoutine("ProcessReload", reloads.ProcessReload(1.0f, "second"));
    // Runs the same function as the two above under another name: stopping goes by the name given
    // at the start, not by the function.
    reloads.StartRoutine("Other", reloads.ProcessReload(0.05f, "other"));
    world.RunFrames(2);
    EXPECT_EQ(reloads.RunningRoutineCount(), 3u);
    reloads.StopRoutine("ProcessReload");
    EXPECT_EQ(reloads.RunningRoutineCount(), 1u);
    world.RunFrames(10);
    // Neither "first.done" nor "second.done" appears, so the stopped routines did not run on. The
    // short one had time to finish.
    EXPECT_EQ(trace, (Trace{"first.start", "second.start", "other.start", "other.done"}));
    // A routine may stop its own name from its first step.
    reloads.StartRoutine("Targeting", reloads.StopsItsNameAtOnce());
    world.RunFrames(2);
    EXPECT_EQ(reloads.RunningRoutineCount(), 0u);
    // The last entry is still the older one, so the line after the wait did not run.
    EXPECT_EQ(trace.back(), "other.done");
}

}  // namespace
