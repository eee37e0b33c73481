// The reticle core and the input module, driven through a gaze reticle that the head aims at canvas
// buttons and scene colliders: dwell timing, decay, custom dwell times, automatic repeats, enter and
// exit order, the raycast limit and which reticle's target becomes the selected object.
#include <gtest/gtest.h>

#include <functional>

#include <fmt/format.h>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventSystem.h"
#include "tests/framework/input/support/ReticleFixture.h"

namespace ReticleTest {
namespace {

using FrameList = std::vector<std::uint64_t>;

const Vector3 OnA(0.0f, 0.0f, 3.0f);
const Vector3 OnB(0.4f, 0.0f, 3.0f);
const Vector3 Away(0.0f, 2.0f, 3.0f);

class GazeDwellTest : public ReticleFixture {
public:
    struct Leg {
        Vector3 look;
        int frames;
    };
    struct Row {
        const char* name;
        std::vector<Leg> path;
        FrameList clicksA, clicksB;  // frames counted from the first frame of the path
        std::function<void(GazeDwellTest&, Button& a)> arrange = nullptr;
    };

    void Run(const Row& row) {
        SCOPED_TRACE(row.name);
        Button& a = AddButton("A", {0.0f, 0.0f});
        Button& b = AddButton("B", {0.4f, 0.0f});
        if (row.arrange) row.arrange(*this, a);
        MakeGaze();
        const std::uint64_t first = Frame() + 1;
        for (const Leg& leg : row.path) {
            Look(leg.look);
            Frames(leg.frames);
        }
        auto relative = [&](const Button& button) {
            FrameList out;
            for (auto f : button.clicks) out.push_back(f - first);
            return out;
        };
        EXPECT_EQ(relative(a), row.clicksA);
        EXPECT_EQ(relative(b), row.clicksB);
    }
};

template <class T>
T& With(Button& button) {
    return button.GetGameObject().AddComponent<T>();
}

TEST_F(GazeDwellTest, ClicksFollowTheDwell) {
    const Row rows[] = {
        // Full on the 32nd step (0.5 s at 1/64 s); the click comes on the step after.
        {"rest on a button", {{OnA, 40}}, {32}, {}},
        {"a custom dwell time", {{OnA, 40}}, {16}, {}, [](GazeDwellTest&, Button& a) { With<DwellTime>(a).seconds = 0.25f; }},
        {"a dwell time of 0 clicks in the step the dwell starts", {{OnA, 40}}, {0}, {},
         [](GazeDwellTest&, Button& a) { With<DwellTime>(a).seconds = 0.0f; }},
        {"looking away shorter than the decay resumes from what is left", {{OnA, 16}, {Away, 8}, {OnA, 40}}, {44}, {}},
        {"moving straight to the neighbour keeps filling and clicks it", {{OnA, 16}, {OnB, 30}}, {}, {32}},
        {"the neighbour after looking away starts from 0", {{OnA, 16}, {Away, 8}, {OnB, 40}}, {}, {56}},
        {"looking away before the dwell is full clicks nothing", {{OnA, 31}, {Away, 60}}, {}, {}},
        {"a repeat about every 1.5 s with delay 1 and dwell 0.5", {{OnA, 240}}, {32, 127, 222}, {},
         [](GazeDwellTest&, Button& a) { With<AutoTrigger>(a).delay = 1.0f; }},
        {"dwell 0 and delay 0 click once per frame", {{OnA, 6}}, {0, 1, 2, 3, 4, 5}, {},
         [](GazeDwellTest&, Button& a) {
             With<DwellTime>(a).seconds = 0.0f;
             With<AutoTrigger>(a).delay = 0.0f;
         }},
        // Coming back within the delay runs one dwell from 0, not a second one beside the waiting repeat.
        {"back on a repeating button within its delay", {{OnA, 33}, {Away, 4}, {OnA, 140}}, {32, 69, 164}, {},
         [](GazeDwellTest&, Button& a) { With<AutoTrigger>(a).delay = 1.0f; }},
        // Dwell and decay run on game time: at half speed each takes twice the frames.
        {"at half speed the dwell takes twice as long", {{OnA, 80}}, {64}, {},
         [](GazeDwellTest& t, Button&) { t.world.GetTime().timeScale = 0.5; }},
        {"at half speed looking away drains at half the rate", {{OnA, 32}, {Away, 16}, {OnA, 80}}, {88}, {},
         [](GazeDwellTest& t, Button&) { t.world.GetTime().timeScale = 0.5; }},
    };
    for (const Row& row : rows) {
        Run(row);
        // Each row starts from a fresh scene of buttons and reticles.
        std::vector<GameObject*> gone(canvas->Children());
        for (GameObject* o : gone) {
            o->SetActive(false);
            world.Destroy(*o);
        }
        std::vector<Rs::UIReticle*> reticles;
        world.FindObjectsOfType<Rs::UIReticle>(reticles);
        for (auto* r : reticles) {
            r->GetGameObject().SetActive(false);
            world.Destroy(r->GetGameObject());
        }
        Look(Away);
        world.GetTime().timeScale = 1.0;
        Frames(2);
    }
}

// A scene object with a collider (a boss's weak point, a dash target) hears the gaze as a canvas
// button does: enter on arrival, click when the dwell completes, exit when the gaze leaves.
TEST_F(ReticleFixture, ASceneObjectOnAColliderHearsEnterTheDwellsClickAndExit) {
    struct Row {
        const char* name;
        float dwell;      // < 0: the default
        float autoDelay;  // < 0: no automatic repeat
        FrameList clicks;  // counted from the first frame on the target
    };
    const Row rows[] = {
        {"the default dwell of half a second", -1.0f, -1.0f, {32}},
        {"a dwell of 0 selects at once", 0.0f, -1.0f, {0}},
        {"dwell and repeat delay 0 select in every frame", 0.0f, 0.0f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    const Vector3 at(2.0f, 0.0f, 5.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameObject& target = world.CreateGameObject("WeakPoint");
        target.GetTransform().SetPosition(at);
        target.AddComponent<Engine::BoxCollider>().SetSize(Vector3(0.5f));
        Button& point = target.AddComponent<Button>();
        point.trace = &trace;
        if (row.dwell >= 0.0f) target.AddComponent<DwellTime>().seconds = row.dwell;
        if (row.autoDelay >= 0.0f) target.AddComponent<AutoTrigger>().delay = row.autoDelay;
        Rs::UIReticle& gaze = MakeGaze();
        trace.clear();
        Look(at);
        const std::uint64_t first = Frame() + 1;
        Frames(40);
        FrameList clicks;
        for (auto f : point.clicks) clicks.push_back(f - first);
        if (clicks.size() > 10) clicks.resize(10);
        EXPECT_EQ(clicks, row.clicks);
        ASSERT_EQ(point.enters.size(), 1u);
        EXPECT_EQ(point.enters[0], first);
        Look(Vector3(-2.0f, 0.0f, 5.0f));
        Frames(2);
        EXPECT_EQ(trace.back(), "exit:WeakPoint");
        gaze.GetGameObject().SetActive(false);
        world.Destroy(gaze.GetGameObject());
        target.SetActive(false);
        world.Destroy(target);
        Frames(1);
    }
}

TEST_F(ReticleFixture, EnterAndExitFollowTheNestingAndAnObjectWithoutHandlersStaysIdle) {
    Button& panel = AddButton("Panel", {0.0f, 0.0f}, {2.0f, 1.0f});
    AddButton("Inner", {0.0f, 0.0f}, {0.4f, 0.4f}, &panel.GetGameObject());
    GameObject& plain = canvas->CreateChild("Plain");
    plain.GetTransform().SetLocalPosition(Vector3(0, 1.5f, 0));
    plain.AddComponent<Engine::Image>().rectSize = {0.4f, 0.4f};
    Rs::UIReticle& gaze = MakeGaze();
    std::vector<Rs::State> states;
    gaze.stateUpdated.AddListener([&](Rs::State s) { states.push_back(s); });

    Look(OnA);
    Frames(1);
    EXPECT_EQ(trace, (Trace{"enter:Inner", "enter:Panel"}));
    Look(Vector3(0.8f, 0.0f, 3.0f));
    Frames(1);
    Look(Vector3(0.0f, 1.5f, 3.0f));
    Frames(40);
    EXPECT_EQ(trace, (Trace{"enter:Inner", "enter:Panel", "exit:Inner", "exit:Panel"}));
    EXPECT_EQ(gaze.Target(), &plain);
    EXPECT_EQ(gaze.CurrentState(), Rs::State::Idle);
    EXPECT_EQ(states, (std::vector<Rs::State>{Rs::State::Dwell, Rs::State::Idle}));
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), &plain);
}

// What an enter handler does to the reticles, as a button that closes its menu would: switch one off.
class SwitchOffOnEnter : public Engine::Component, public Engine::IPointerEnterHandler {
public:
    GameObject* target = nullptr;
    void OnPointerEnter(Engine::PointerEventData&) override {
        if (target) target->SetActive(false);
        target = nullptr;
    }
};

// The reticle whose own step entered the button goes no further in that step: switched on again
// later it dwells on the button from the start and clicks it.
TEST_F(ReticleFixture, AReticleSwitchedOffByTheEnterItSentStopsThereAndWorksWhenBack) {
    Button& a = AddButton("A", {0.0f, 0.0f});
    Rs::UIReticle& gaze = MakeGaze();
    a.GetGameObject().AddComponent<SwitchOffOnEnter>().target = &gaze.GetGameObject();
    Look(OnA);
    Frames(1);
    ASSERT_FALSE(gaze.GetGameObject().ActiveSelf());
    EXPECT_TRUE(module->Reticles().empty());
    Frames(40);
    EXPECT_TRUE(a.clicks.empty());
    gaze.GetGameObject().SetActive(true);
    const std::uint64_t back = Frame();
    Frames(40);
    ASSERT_EQ(a.clicks.size(), 1u);
    EXPECT_EQ(a.clicks[0] - back, 33u);
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error), std::vector<std::string>{});
}

// A reticle that an event of an earlier reticle's step switches off takes no step in that tick: its
// target hears nothing from it.
TEST_F(ReticleFixture, AReticleSwitchedOffByAnEarlierReticlesEventTakesNoStep) {
    Button& a = AddButton("A", {0.0f, 0.0f});
    MakeGaze();
    Rs::UIReticle& second = MakeGaze();
    a.GetGameObject().AddComponent<SwitchOffOnEnter>().target = &second.GetGameObject();
    Look(Away);
    Frames(1);
    ASSERT_EQ(module->Reticles().size(), 2u);
    trace.clear();
    Look(OnA);
    Frames(1);
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
    EXPECT_EQ(trace, (Trace{"enter:A"}));
}

TEST_F(ReticleFixture, ATargetCountsUpToTheRaycastLimitMeasuredFromTheCamera) {
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 2000.0f;
    struct Case {
        float z;
        bool target;
        float distance;
    };
    for (const Case& c : {Case{500.0f, true, 500.0f}, Case{500.25f, false, 0.0f}}) {
        canvas->GetTransform().SetPosition(Vector3(0, 0, c.z));
        Button& far = AddButton("Far", {0, 0}, {10, 10});
        Rs::UIReticle& gaze = MakeGaze();
        Frames(2);
        EXPECT_EQ(gaze.Target() != nullptr, c.target) << c.z;
        EXPECT_FLOAT_EQ(gaze.EventData->DistanceFromCamera(), c.distance) << c.z;
        far.GetGameObject().SetActive(false);
        world.Destroy(far.GetGameObject());
        gaze.GetGameObject().SetActive(false);
        world.Destroy(gaze.GetGameObject());
        Frames(1);
    }
}

// Two reticles at once, each on its own target: the head's gaze reticle and the controller's pointer.
// The selected object is the target of whichever reticle hits nearer its camera, whichever of the two
// that is and whichever registered first.
TEST_F(ReticleFixture, TheNearestReticlesTargetIsSelected) {
    GameObject& back = world.CreateGameObject("Back Canvas");
    back.GetTransform().SetPosition(Vector3(0, 0, 6));
    back.AddComponent<Engine::Canvas>().SetWorldCamera(camera);
    back.AddComponent<Engine::GraphicRaycaster>();
    const Vector3 onNear(-0.5f, 0.0f, 3.0f), onFar(1.5f, 0.0f, 6.0f), nowhere(0.0f, 3.0f, 3.0f);
    Button& nearButton = AddButton("Near", {onNear.x, onNear.y});
    Button& farButton = AddButton("Far", {onFar.x, onFar.y}, {0.4f, 0.4f}, &back);
    Rs::ReticleCollection pointers;
    InitializeCollection(pointers);
    pointers.SetTargetCamera(camera);
    pointers.SetActive(true);
    struct Row {
        const char* name;
        Vector3 gaze, pointer;
        Button* selected;
    };
    const Row rows[] = {
        {"the pointer's target is nearer", onFar, onNear, &nearButton},
        {"the gaze's target is nearer", onNear, onFar, &nearButton},
        {"only the gaze has a target", onFar, nowhere, &farButton},
        {"only the pointer has a target", nowhere, onFar, &farButton},
        {"neither has one", nowhere, nowhere, nullptr},
    };
    for (bool gazeFirst : {true, false}) {
        if (gazeFirst) MakeGaze();
        Play("connect\nhold 0.1");
        world.RunUntil([&] { return input().Source()->Finished(); }, 100);
        if (!gazeFirst) MakeGaze();
        Frames(1);
        ASSERT_EQ(module->Reticles().size(), 2u);
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.name << (gazeFirst ? ", gaze first" : ", pointer first"));
            Play(fmt::format("connect\nlook {0} {1} {2}\naimpointer {3} {4} {5}\nhold 0.1", row.gaze.x, row.gaze.y,
                             row.gaze.z, row.pointer.x, row.pointer.y, row.pointer.z));
            world.RunUntil([&] { return input().Source()->Finished(); }, 100);
            EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), row.selected ? &row.selected->GetGameObject() : nullptr);
        }
        pointers.SetActive(false);
        std::vector<Rs::UIReticle*> gazes;
        world.FindObjectsOfType<Rs::UIReticle>(gazes);
        for (Rs::UIReticle* gaze : gazes) {
            gaze->GetGameObject().SetActive(false);
            world.Destroy(gaze->GetGameObject());
        }
        Frames(1);
        pointers.SetActive(true);
    }
    pointers.SetActive(false);
}

TEST_F(ReticleFixture, TheGazeImageShowsTheDwellAndFloatsAtItsDistance) {
    AddButton("A", {0.0f, 0.0f});
    gazeTemplate->defaultDistance = 2.0f;
    Rs::UIReticle& gaze = MakeGaze();
    Engine::Image& image = *gaze.imageComponent;
    Look(Away);
    Frames(2);
    EXPECT_FLOAT_EQ(image.color.a, 0.2f);
    EXPECT_NEAR(Engine::Vector::Distance(gaze.GetTransform().Position(), Engine::Vector::Normalize(Away) * 2.0f), 0.0f, 1e-4f);
    EXPECT_EQ(gaze.GetTransform().LocalScale(), Vector3(2.0f));
    Look(OnA);
    Frames(16);
    EXPECT_FLOAT_EQ(gaze.DwellAmount(), 0.5f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(image.color.a, 0.7f);
    // On the surface: the hit lies 3 - 0.3 ahead of the near plane.
    EXPECT_NEAR(gaze.GetTransform().Position().z, 2.7f, 1e-4f);
    Frames(10);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
}

}  // namespace
}  // namespace ReticleTest
