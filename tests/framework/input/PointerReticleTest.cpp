// Pointer reticles made by a reticle collection and aimed through the arm model by script: the
// trigger press that a pointer needs on its target, against the event system's tick; the collection's
// hand slots across connection and handedness changes.
#include <gtest/gtest.h>

#include "engine/animation/AnimatorController.h"
#include "framework/input/ReticleSystem/AnimatedPointerReticle.h"
#include "tests/framework/input/support/ReticleFixture.h"

namespace ReticleTest {
namespace {

// Builds a collection, switches it on before any controller is connected, and records its change
// events as lines of text. Most tests then play a script or set controller fields, step the world,
// and compare clicks, slots or the recorded lines with a table. The collection creates and removes
// pointers as the connection changes, so a test has to run frames between a controller change and
// its checks. The last test uses the base fixture directly, because it needs a collection made
// from a different pointer template.
class PointerReticleTest : public ReticleFixture {
public:
    PointerReticleTest() {
        InitializeCollection(reticles);
        reticles.SetTargetCamera(camera);
        reticles.SetActive(true);
        // The handlers are attached after the switch-on, so the log covers only what happens from
        // here on.
        reticles.ReticleWillChange += Rs::ReticleCollection::ReticleWillChangeDelegate::Bind<&PointerReticleTest::WillChange>(this);
        reticles.ReticleHasChanged += Rs::ReticleCollection::ReticleHasChangedDelegate::Bind<&PointerReticleTest::HasChanged>(this);
    }
    // Switching off removes a live pointer, which raises both events and writes to the log. It has
    // to happen in this body, while the log still exists: members are destroyed in reverse order,
    // so the log goes before the collection.
    ~PointerReticleTest() override { reticles.SetActive(false); }

    void WillChange(Rs::ReticleCollection&, Rs::ReticleCollection::ChangArgs& args) { Note("will", args); }
    void HasChanged(Rs::ReticleCollection&, Rs::ReticleCollection::ChangArgs& args) { Note("has", args); }
    // Makes one line from the moment, the hand's number, the pointer's name and the switch
    // direction. The right hand is 1 and the left is 2, so connecting a right hand gives "will 1
    // none on" and then "has 1 PointerRight on". The reticle is null before a creation and after a
    // removal, and is written as "none".
    void Note(const char* when, const Rs::ReticleCollection::ChangArgs& args) {
        changes.push_back(fmt::format("{0} {1} {2} {3}", when, static_cast<int>(args.Hand),
                                      args.Reticle ? args.Reticle->Name() : "none", args.Enabled ? "on" : "off"));
    }

    Rs::ReticleCollection reticles;
    Trace changes;
};

TEST_F(PointerReticleTest, APointerClicksOnlyAfterAPressOnItsTarget) {
    AddButton("A", {0.0f, 0.0f});
    AddButton("B", {0.4f, 0.0f});
    struct Row {
        const char* name;
        const char* script;
        std::size_t clicksA, clicksB;
    };
    // Each script is run between a common start and end, and gives the clicks expected on each
    // button. The rows vary when the press comes and what is under the pointer then. In the
    // fourth, the press lands on A early in the dwell, the pointer moves to B and rests there for
    // 1.5 s, and neither is clicked: the press is dropped with its target.
    const Row rows[] = {
        {"no press selects nothing", "aimpointer 0 0 3\nhold 1.5", 0, 0},
        {"a press after the dwell is full clicks at once", "aimpointer 0 0 3\nhold 1\nclick 0.05\nhold 0.5", 1, 0},
        {"a press before it is full clicks when it is", "aimpointer 0 0 3\nhold 0.1\nclick 0.05\nhold 1", 1, 0},
        {"a press on one button does not count for its neighbour",
         "aimpointer 0 0 3\nhold 0.1\nclick 0.05\naimpointer 0.4 0 3\nhold 1.5", 0, 0},
        {"pressing there then selects the neighbour",
         "aimpointer 0 0 3\nhold 0.1\nclick 0.05\naimpointer 0.4 0 3\nhold 1\nclick 0.05\nhold 0.2", 0, 1},
        {"a press while pointing at nothing does not count", "aimpointer 0 3 3\nclick 0.05\naimpointer 0 0 3\nhold 1.5", 0, 0},
        // The press arrives in the frame the pointer moves onto the button: the new target clears it.
        {"a press in the frame the target changes is lost", "aimpointer 0 3 3\nhold 0.1\naimpointer 0 0 3\npress\nhold 1.5", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Button& a = AddButton("A", {0.0f, 0.0f});
        Button& b = AddButton("B", {0.4f, 0.0f});
        // The shared ending lets go of a trigger that a row left held, as the last one does with
        // "press", and aims away from both buttons. Without it, the next row would begin with the
        // trigger down or a button already targeted.
        Play(std::string("connect\nhold 0.1\n") + row.script + "\nrelease\naimpointer 0 3 3\nhold 0.1");
        world.RunUntil([&] { return input().Source()->Finished(); }, 1000);
        EXPECT_EQ(a.clicks.size(), row.clicksA);
        EXPECT_EQ(b.clicks.size(), row.clicksB);
        // The loop walks a copy of the child list, so destroying a button cannot disturb the
        // iteration. Clearing the canvas gives the next row fresh buttons with empty click lists.
        for (GameObject* o : std::vector<GameObject*>(canvas->Children())) {
            o->SetActive(false);
            world.Destroy(*o);
        }
        Frames(1);
    }
}

// The press is over long before the click is due, so the click shows that the press was remembered
// for this target.
TEST_F(PointerReticleTest, APressBeforeTheDwellIsFullClicksOnTheStepAfterItFills) {
    Button& a = AddButton("A", {0.0f, 0.0f});
    Play("connect\nhold 0.1\naimpointer 0 0 3\nhold 0.1\nclick 0.05\nhold 1");
    world.RunUntil([&] { return input().Source()->Finished(); }, 1000);
    // These stop the test on a wrong count, since the subtraction below reads the first element of
    // both lists.
    ASSERT_EQ(a.enters.size(), 1u);
    ASSERT_EQ(a.clicks.size(), 1u);
    // Both lists hold the step of each event, so the difference is the number of steps from
    // entering the button to the click.
    EXPECT_EQ(a.clicks[0] - a.enters[0], 32u);
    // The pointer hangs beside the camera, under the rig, named for its hand.
    Rs::Reticle* pointer = reticles.Get(Rs::Hand::Right);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->Name(), "PointerRight");
    EXPECT_EQ(pointer->GetGameObject().Parent(), rig);
}

// The steps run in order on one collection, and each starts from the state the previous one left.
// Reordering them or removing one changes the events that the later ones expect.
TEST_F(PointerReticleTest, TheHandSlotsFollowConnectionAndHandedness) {
    struct Step {
        const char* name;
        std::function<void(PointerReticleTest&)> act;
        Trace changes;
        // Null means that the slot must be empty after the step.
        const char* right;
        const char* left;
    };
    const Step steps[] = {
        {"switched on while disconnected: nothing", [](PointerReticleTest&) {}, {}, nullptr, nullptr},
        {"connecting creates the preferred hand's pointer", [](PointerReticleTest& t) { t.Connect(); },
         {"will 1 none on", "has 1 PointerRight on"}, "PointerRight", nullptr},
        {"disconnecting removes it", [](PointerReticleTest& t) {
             t.controller().connectionState = Engine::ControllerConnectionState::Disconnected;
         }, {"will 1 PointerRight off", "has 1 none off"}, nullptr, nullptr},
        {"reconnecting makes a new one", [](PointerReticleTest& t) { t.Connect(); },
         {"will 1 none on", "has 1 PointerRight on"}, "PointerRight", nullptr},
        {"a change of hand moves it to the other slot", [](PointerReticleTest& t) {
             // The controller stays connected and only its hand changes. The right pointer is
             // fully removed before the left one is made, so the listener gets two complete
             // will/has pairs.
             t.controller().handedness = Engine::ControllerHandedness::Left;
         }, {"will 1 PointerRight off", "has 1 none off", "will 2 none on", "has 2 PointerLeft on"}, nullptr, "PointerLeft"},
        {"switching off removes it", [](PointerReticleTest& t) { t.reticles.SetActive(false); },
         {"will 2 PointerLeft off", "has 2 none off"}, nullptr, nullptr},
        {"switching off again does nothing", [](PointerReticleTest& t) { t.reticles.SetActive(false); }, {}, nullptr, nullptr},
    };
    EXPECT_EQ(reticles.Count(), 0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared before the action, because the expected list covers the action itself and the
        // frames after it.
        changes.clear();
        step.act(*this);
        Frames(2);
        EXPECT_EQ(changes, step.changes);
        // Turns an empty slot into "none", so that it can be compared as text without reading
        // through a null pointer.
        auto name = [](Rs::Reticle* r) { return r ? r->Name() : std::string("none"); };
        EXPECT_EQ(name(reticles.Get(Rs::Hand::Right)), step.right ? step.right : "none");
        EXPECT_EQ(name(reticles.Get(Rs::Hand::Left)), step.left ? step.left : "none");
        std::vector<Rs::PointerReticle*> live;
        world.FindObjectsOfType<Rs::PointerReticle>(live);
        // Counts the pointers in the whole world, not just those in the slots, so one left behind
        // by a removal is caught. After the change of hand the sum is 0 + 1 = 1.
        EXPECT_EQ(live.size(), (step.right ? 1u : 0u) + (step.left ? 1u : 0u));
        // The event system's module must drop a removed pointer too, or it would go on handling a
        // reticle that no slot holds.
        EXPECT_EQ(module->Reticles().size(), live.size());
    }
}

TEST_F(PointerReticleTest, APointerMadeAtSwitchOnIsCountedAndGivenTheCamera) {
    // The collection is switched off first so that the hand is already connected when it is
    // switched on again. The pointer must then come from the switch-on, not from a connection
    // event.
    reticles.SetActive(false);
    Connect();
    Frames(1);
    GameObject& other = rig->CreateChild("Menu Camera");
    auto& menuCamera = other.AddComponent<Engine::Camera>();
    // Set while no pointer exists, so the camera has to be kept and handed to the pointer when it
    // is made.
    reticles.SetTargetCamera(&menuCamera);
    reticles.SetActive(true);
    // Switching on twice must not make a second pointer, hence the count of 1.
    reticles.SetActive(true);
    EXPECT_EQ(reticles.Count(), 1);
    Rs::Reticle* pointer = reticles.FirstOrDefault();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->TargetCamera(), &menuCamera);
    EXPECT_EQ(static_cast<Rs::PointerReticle*>(pointer)->Hand(), Rs::Hand::Right);
    Frames(1);
    EXPECT_TRUE(pointer->Initialized());
    EXPECT_EQ(pointer->ApplicationManager.Get(), app);
}

TEST_F(ReticleFixture, TheAnimatedPointerFadesWithItsTargetAndBlocksItsTeleport) {
    auto& animated = templates->CreateChild("HubPointer").AddComponent<Rs::AnimatedPointerReticle>();
    auto controller = std::make_shared<Engine::AnimatorController>();
    // The pointer drives these two parameters, which are read back from its animator below.
    controller->AddBool("Fade");
    controller->AddFloat("Length");
    controller->AddState("Idle");
    animated.GetGameObject().AddComponent<Engine::Animator>(controller);
    GameObject& teleportObject = world.CreateGameObject("Teleport");
    auto& teleport = teleportObject.AddComponent<QuorvexVR::Application::Input::Teleport::Teleport>();
    Rs::ReticleCollection reticles;
    reticles.Initialize(app, gazeTemplate, &animated, &animated);
    reticles.SetActive(true);
    Connect();
    Frames(2);
    // The cast gives null for an empty slot as well as for a pointer of another type, so the one
    // assertion below covers both.
    auto* pointer = dynamic_cast<Rs::AnimatedPointerReticle*>(reticles.Get(Rs::Hand::Right));
    ASSERT_NE(pointer, nullptr);
    pointer->TeleportObject.Reset(&teleport);
    EXPECT_FLOAT_EQ(pointer->LengthBias(), 1.0f / 500.0f);
    // A wall 250 units down the pointer's ray.
    AddButton("Wall", {0, 0}, {1000, 1000});
    canvas->GetTransform().SetPosition(pointer->GetTransform().Position() + Vector3(0, 0, 250.0f));
    Frames(1);
    auto* animator = pointer->GetComponent<Engine::Animator>();
    EXPECT_TRUE(teleport.Blocked());
    EXPECT_TRUE(animator->GetBool("Fade"));
    // The wall's distance times the length bias: 250 / 500 = 0.5.
    EXPECT_NEAR(animator->GetFloat("Length"), 0.5f, 1e-4f);
    // Hiding the canvas takes the target away, so the next frame must undo both the fade and the
    // block.
    canvas->SetActive(false);
    Frames(1);
    EXPECT_FALSE(teleport.Blocked());
    EXPECT_FALSE(animator->GetBool("Fade"));
    // This collection is local, and no fixture destructor switches it off, so it is done here
    // while the world is still alive.
    reticles.SetActive(false);
}

}  // namespace
}  // namespace ReticleTest
