// The level's small scripting helpers in a world of their own, with the "Level" clock their
// timelines run on: timed events and their closing, delayed events, one-shots, self-disabling
// objects, the animation relays, the development readout and the material swap.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/corvane/ManualController.h"
#include "episodes/corvane/TEMPObjectsToSetActive.h"
#include "episodes/corvane/TimerDisable.h"
#include "episodes/corvane/TimerEvents.h"
#include "episodes/corvane/fx/ChangeMaterials.h"
#include "episodes/corvane/game/AnimatorEventFire.h"
#include "episodes/corvane/game/EventDelay.h"

namespace CorvaneTest {
namespace {

// gtest builds a new fixture for each test, so no object, routine or clock setting passes from one
// test to the next. The log is reached statically, outside this world, so the constructor clears
// it.
class CarSceneHelpers : public ::testing::Test {
protected:
    CarSceneHelpers() {
        Engine::Log::Clear();
        world.CreateGameObject("Clocks").AddComponent<Engine::GlobalClock>().SetKey("Level");
    }
    // An object on the level clock, built inactive so a test sets it up before it starts.
    Engine::GameObject& Timed(const char* name) {
        Engine::GameObject& object = world.CreateGameObject(name);
        object.AddComponent<Engine::Timeline>().SetGlobalClockKey("Level");
        // Components that a test adds while the object is off wait for SetActive(true), so
        // durations, listeners and references can be filled in before the first frame counts.
        object.SetActive(false);
        return object;
    }
    // The frame (counted from now) in which each of the events fired.
    void RunSeconds(double seconds) { world.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Steps count as 60 to the second. RunSeconds adds 0.5 before the cast so that a product a
    // hair under a whole number does not lose a frame.
    Engine::World world;
};

struct TimerCase {
    const char* what;
    std::vector<float> durations;
    std::vector<bool> muted;
    float offset;
    bool disableOnFinish;
    bool restart;
    // Frames after activation in which the entries fire, in order, over 8 seconds.
    std::vector<int> firings;
    // Frame after activation in which the object is off; -1: stays on.
    int offAt;
};

TEST_F(CarSceneHelpers, TimedEventsFireOnTheTimelineAndTheLongestClosesTheTimer) {
    // The offset is added to each duration: 0.5 s moves 60 and 180 to 90 and 210. Closing comes
    // one frame after the last unmuted entry, so muting the 3 s one brings it from 181 to 61, and
    // an empty list closes in frame 1. A restarting pass begins at 181, where the closing would
    // be, and fires at 181 + 60 = 241 and 181 + 180 = 361.
    const TimerCase cases[] = {
        {"1 s and 3 s, closing", {1.0f, 3.0f}, {false, false}, 0.0f, true, false, {60, 180}, 181},
        {"kept open", {1.0f, 3.0f}, {false, false}, 0.0f, false, false, {60, 180}, -1},
        {"offset 0.5 s", {1.0f, 3.0f}, {false, false}, 0.5f, true, false, {90, 210}, 211},
        {"the longest muted", {1.0f, 3.0f}, {false, true}, 0.0f, true, false, {60}, 61},
        {"restarting passes repeat", {1.0f, 3.0f}, {false, false}, 0.0f, false, true, {60, 180, 241, 361}, -1},
        {"no entries", {}, {}, 0.0f, true, false, {}, 1},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::GameObject& object = Timed(c.what);
        auto& timer = object.AddComponent<TimerEvents>();
        timer.timeline = object.GetComponent<Engine::Timeline>();
        timer.offset = c.offset;
        timer.disableOnFinish = c.disableOnFinish;
        timer.restart = c.restart;
        std::vector<int> fired;
        int frame = 0;
        for (std::size_t i = 0; i < c.durations.size(); ++i) {
            TimerEvents::instanceList entry;
            entry.duration = c.durations[i];
            entry.mute = c.muted[i];
            // The listener holds references to fired and frame. As frame is the counter of the
            // loop below, it records the step in progress; as both are locals of this case, the
            // object must not outlive the case.
            entry.thisEvent.AddListener([&] { fired.push_back(frame); });
            timer.InstanceList.push_back(std::move(entry));
        }
        object.SetActive(true);
        int offAt = -1;
        // 240 frames cover the latest closing, at 211. The restarting case gets 480, in which a
        // third pass starts at 362 and fires at 422.
        for (frame = 1; frame <= 8 * 60 / (c.restart ? 1 : 2); ++frame) {
            world.Step();
            if (offAt < 0 && !object.ActiveSelf()) offAt = frame;
        }
        // Drops that fifth firing and leaves two full passes. The min keeps resize from growing a
        // short list, so missing firings fail as a shorter vector and are not padded with zeros.
        if (c.restart) fired.resize(std::min<std::size_t>(fired.size(), 4));
        EXPECT_EQ(fired, c.firings);
        EXPECT_EQ(offAt, c.offAt);
        // Gone before the next case, with its routines and what they report into.
        world.Destroy(object);
        world.Step();
    }
}

TEST_F(CarSceneHelpers, ATimerRunsOnItsTimelineAndPlaysExtraEventsOnRequest) {
    Engine::GameObject& object = Timed("Timer");
    auto& timer = object.AddComponent<TimerEvents>();
    timer.timeline = object.GetComponent<Engine::Timeline>();
    TimerEvents::instanceList entry;
    int fired = 0;
    entry.duration = 1.0f;
    entry.thisEvent.AddListener([&] { ++fired; });
    timer.InstanceList.push_back(std::move(entry));
    object.SetActive(true);
    // The level clock stopped: nothing fires.
    Engine::GlobalClock& clock = *world.FindObjectOfType<Engine::GlobalClock>();
    clock.SetLocalTimeScale(0.0f);
    RunSeconds(2.0);
    EXPECT_EQ(fired, 0);
    clock.SetLocalTimeScale(1.0f);
    // 66 frames, just past the 60 of the entry. The 120 frames on the stopped clock must not have
    // counted, and the entry must not fire twice.
    RunSeconds(1.1);
    EXPECT_EQ(fired, 1);
    // A timer played on request fires once, after its own time.
    Engine::BindableEvent<> extra;
    int extras = 0;
    extra.AddListener([&] { ++extras; });
    timer.PlayTimer(0.5f, extra);
    RunSeconds(0.4);
    EXPECT_EQ(extras, 0);
    RunSeconds(0.2);
    EXPECT_EQ(extras, 1);
}

TEST_F(CarSceneHelpers, DelayedEventsFireOncePerStartUnlessStopped) {
    Engine::GameObject& object = Timed("Delay");
    object.SetActive(true);
    auto& delay = object.AddComponent<Corvane::Game::EventDelay>();
    int fired = 0;
    delay.timedEvent.AddListener([&] { ++fired; });
    delay.StartDelay();
    RunSeconds(0.5);
    // The second start overlaps the first and must neither cancel nor postpone it: 1.1 s after the
    // first start one event has fired, and the second follows within the next 0.5 s.
    delay.StartDelay();
    RunSeconds(0.6);
    EXPECT_EQ(fired, 1);
    RunSeconds(0.5);
    EXPECT_EQ(fired, 2);
    // Stopped before either fires: neither does.
    delay.StartDelay();
    RunSeconds(0.3);
    delay.StartDelay();
    // One stop cancels both pending delays, not just the newer one; the 2 s that follow would
    // outlast either.
    delay.StopDelay();
    RunSeconds(2.0);
    EXPECT_EQ(fired, 2);
}

TEST_F(CarSceneHelpers, OneShotsAndSelfDisablingObjectsSwitchThemselvesOff) {
    // A one-shot fires once per activation.
    Engine::GameObject& shot = Timed("One Shot");
    int fired = 0;
    shot.AddComponent<Corvane::ManualController>().activate.AddListener([&] { ++fired; });
    for (int k = 1; k <= 2; ++k) {
        shot.SetActive(true);
        world.Step();
        EXPECT_EQ(fired, k);
        EXPECT_FALSE(shot.ActiveSelf());
    }
    // A timed object goes off once its life is over, counted afresh on each activation.
    Engine::GameObject& timed = Timed("Timed");
    timed.AddComponent<TimerDisable>().lifeTime = 0.5f;
    timed.SetActive(true);
    RunSeconds(0.45);
    EXPECT_TRUE(timed.ActiveSelf());
    timed.SetActive(false);
    timed.SetActive(true);
    // 27 frames again. Had the 27 before the switch-off been kept, the total of 54 would be past
    // the 30 frames of life; 6 more then bring this activation to 33.
    RunSeconds(0.45);
    EXPECT_TRUE(timed.ActiveSelf());
    RunSeconds(0.1);
    EXPECT_FALSE(timed.ActiveSelf());
    // No life: off at once.
    Engine::GameObject& brief = Timed("Brief");
    brief.AddComponent<TimerDisable>();
    brief.SetActive(true);
    // No step lies between the activation and this check, so a default life ends inside SetActive
    // itself.
    EXPECT_FALSE(brief.ActiveSelf());
}

TEST_F(CarSceneHelpers, RelaysRaiseTheirEventsByTheAnimationEventsNames) {
    Engine::GameObject& object = Timed("Relay");
    object.SetActive(true);
    auto& relay = object.AddComponent<Corvane::Game::AnimatorEventFire>();
    std::vector<const char*> heard;
    relay.playerWinFire.AddListener([&] { heard.push_back("win"); });
    relay.playerLoseFire.AddListener([&] { heard.push_back("lose"); });
    relay.carrierCrash.AddListener([&] { heard.push_back("crash"); });
    relay.carrierEscapingFire.AddListener([&] { heard.push_back("escape"); });
    // The call order differs from the order of the listeners above, so an event wired to the wrong
    // name would show up in heard.
    for (const char* name : {"PlayerWin", "CarrierCrashed", "CarrierEscaped", "PlayerLose"}) EXPECT_TRUE(relay.CallNamed(name));
    EXPECT_FALSE(relay.CallNamed("NoSuchEvent"));
    EXPECT_EQ(heard, (std::vector<const char*>{"win", "crash", "escape", "lose"}));
}

TEST_F(CarSceneHelpers, TheDevelopmentAidSwitchesOnAllButItsLastObject) {
    Engine::GameObject& aid = Timed("Aid");
    auto& objects = aid.AddComponent<TEMPObjectsToSetActive>();
    std::vector<Engine::GameObject*> made;
    for (const char* name : {"A", "B", "C"}) {
        made.push_back(&Timed(name));
        objects.objectsToSetActive.emplace_back(made.back());
    }
    aid.SetActive(true);
    // The aid does its switching once the world steps. Of three objects, indices 0 and 1 go on and
    // index 2 stays off as built.
    world.Step();
    EXPECT_TRUE(made[0]->ActiveSelf());
    EXPECT_TRUE(made[1]->ActiveSelf());
    EXPECT_FALSE(made[2]->ActiveSelf());
}

TEST_F(CarSceneHelpers, AMaterialSwapForATimeGivesTheOriginalsBack) {
    Engine::GameObject& model = Timed("Model");
    auto& renderer = model.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterials({std::make_shared<Engine::Material>("Paint")});
    model.SetActive(true);
    Engine::GameObject& object = Timed("Highlight");
    auto& swap = object.AddComponent<Corvane::FX::ChangeMaterials>();
    swap.objectWithMeshRenderer = &model;
    swap.duration = 0.5f;
    const auto hit = std::make_shared<Engine::Material>("Hit");
    swap.targetMaterials = {hit};
    object.SetActive(true);
    world.Step();
    swap.ChangeForDuration();
    // Checked without a step in between: the swap is immediate, and just the way back waits for
    // the duration of 30 frames.
    EXPECT_EQ(renderer.SharedMaterial(), hit);
    RunSeconds(0.45);
    EXPECT_EQ(renderer.SharedMaterial(), hit);
    RunSeconds(0.1);
    ASSERT_TRUE(renderer.SharedMaterial());
    // A match at position 0 means the name starts with "Paint". The pointer is not compared, so a
    // restored copy with a longer name passes too.
    EXPECT_EQ(renderer.SharedMaterial()->Name().rfind("Paint", 0), 0u);
    swap.Change();
    EXPECT_EQ(renderer.SharedMaterial(), hit);
    swap.ResetMaterials();
    EXPECT_NE(renderer.SharedMaterial(), hit);
}

}  // namespace
}  // namespace CorvaneTest
