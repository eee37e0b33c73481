// Behaviour trees: the tick at the start of each physics step, typed variables by name, bindings from
// other components, groups, and copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/behaviourtree/BehaviourTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using Engine::BehaviourTree;
using Engine::GameObject;

namespace {

// These constants tie a name to its value type, so GetVariable(Speed) needs no template argument
// and cannot ask for the wrong type. The tests that want a mismatch pass plain strings instead.
constexpr Engine::VariableName<float> Speed{"speed"};
constexpr Engine::VariableName<bool> Blocked{"blocked"};

// A frame of 0.04 s holds two fixed steps of 0.02 s, so each world.Step() ticks a tree twice. The
// expected traces and tick counts below rest on this.
Engine::WorldSettings TwoStepsPerFrame() {
    Engine::WorldSettings s;
    s.frameDelta = 0.04;
    s.fixedDelta = 0.02;
    return s;
}

// Writes "blocked" before the tree runs (as a sensor does) and reads "speed" after it, each step.
struct Driver : Engine::Component {
    // Points to the fixture's list and is used without a null check, so a test must set it before
    // the first step.
    std::vector<std::string>* trace = nullptr;
    Engine::SharedFloat speed;
    Engine::SharedBool blocked;
    bool block = false;
    // The bindings are made here because the driver may be added before the tree exists. By the
    // time this runs the object must have a tree with both variables, since the pointer is not
    // checked.
    void OnBegin() override {
        auto* tree = GetComponent<BehaviourTree>();
        speed = tree->GetVariable(Speed);
        blocked = tree->GetVariable(Blocked);
    }
    void PhysicsTick() override {
        // Reading comes before writing, so what is logged is the tree's decision of this step,
        // while the write below is seen by the tree one step later.
        trace->push_back("driver reads " + std::to_string(static_cast<int>(speed.Get())));
        blocked.Set(block);
    }
};

class BehaviourTreeTest : public ::testing::Test {
public:
    // The log is shared by the whole process, so lines from an earlier test would upset the checks
    // on its content.
    BehaviourTreeTest() { Engine::Log::Clear(); }

    // A tree that asks for 10 while not blocked, else 0, and notes each tick.
    BehaviourTree& SpeedTree(GameObject& o) {
        auto& tree = o.AddComponent<BehaviourTree>();
        const auto speed = tree.AddVariable(Speed, 0.0f);
        const auto blocked = tree.AddVariable(Blocked, false);
        // The handles are captured by value and applied to the tree passed in, not to the one they
        // came from. That lets a copied tree run the same function on its own variables.
        tree.SetTick([this, speed, blocked](BehaviourTree& t) {
            trace.push_back("tree");
            t.Set(speed, t.Get(blocked) ? 0.0f : 10.0f);
        });
        return tree;
    }

    // Declared before the world and therefore destroyed after it, so the trees and drivers that
    // write here never outlive the list.
    std::vector<std::string> trace;
    Engine::World world{TwoStepsPerFrame()};
};

TEST_F(BehaviourTreeTest, TicksOnceAtTheStartOfEveryPhysicsStepBeforeOtherComponents) {
    GameObject& car = world.CreateGameObject("Car");
    // The driver comes first on the object, yet the tree runs first in every step.
    auto& driver = car.AddComponent<Driver>();
    driver.trace = &trace;
    BehaviourTree& tree = SpeedTree(car);

    world.Step();  // two steps
    EXPECT_EQ(trace, (std::vector<std::string>{"tree", "driver reads 10", "tree", "driver reads 10"}));
    EXPECT_EQ(tree.TickCount(), 2u);

    // A sensor's write reaches the tree's decision in the next step.
    trace.clear();
    // In the first of the two steps the tree still sees false and asks for 10, then the driver
    // sets true; in the second the tree asks for 0.
    driver.block = true;
    world.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"tree", "driver reads 10", "tree", "driver reads 0"}));

    // A disabled tree neither ticks nor forgets its values.
    trace.clear();
    tree.SetEnabled(false);
    world.Step();
    // The driver still writes true, but 0 is simply the last speed the tree left behind. The tick
    // count stays at 4, two for each of the two earlier frames.
    EXPECT_EQ(trace, (std::vector<std::string>{"driver reads 0", "driver reads 0"}));
    EXPECT_EQ(tree.TickCount(), 4u);
}

// A lookup with the wrong type fails as a missing name does, but with its own message. Neither
// throws: the caller gets an unbound variable and one log line.
TEST_F(BehaviourTreeTest, VariablesAreFoundByNameAndTypeTogether) {
    GameObject& o = world.CreateGameObject("Rival");
    BehaviourTree& tree = SpeedTree(o);

    struct Case {
        const char* what;
        bool asFloat;
        const char* name;
        bool bound;
        // Null means that the lookup must log nothing; otherwise this has to be the single line in
        // the log.
        const char* logged;
    };
    const Case cases[] = {
        {"float as float", true, "speed", true, nullptr},
        {"bool as bool", false, "blocked", true, nullptr},
        {"bool as float", true, "blocked", false, "Behaviour tree variable \"blocked\" on 'Rival' is a bool, not a float."},
        {"float as bool", false, "speed", false, "Behaviour tree variable \"speed\" on 'Rival' is a float, not a bool."},
        {"missing", true, "surgeTolerance", false, "Behaviour tree on 'Rival' has no variable \"surgeTolerance\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Log::Clear();
        const bool bound = c.asFloat ? tree.GetVariable<float>(c.name).IsBound() : tree.GetVariable<bool>(c.name).IsBound();
        EXPECT_EQ(bound, c.bound);
        if (c.logged) EXPECT_EQ(Engine::Log::Lines(), std::vector<std::string>{c.logged});
        else EXPECT_TRUE(Engine::Log::Lines().empty());
    }

    // A refused binding reads zero and leaves the tree's variable alone.
    Engine::SharedFloat wrong = tree.GetVariable<float>("blocked");
    // Writing through an unbound variable is ignored, so neither it nor the bool of that name
    // changes.
    wrong.Set(3.0f);
    EXPECT_EQ(wrong.Get(), 0.0f);
    EXPECT_FALSE(tree.Get(tree.Find(Blocked)));

    // Declaring a name twice keeps the first and says so.
    Engine::Log::Clear();
    // The clash is on the name alone: a bool "speed" is refused although the existing one is a
    // float. The returned handle tests false and the count stays at 2.
    EXPECT_FALSE(tree.AddVariable<bool>("speed", true));
    EXPECT_EQ(tree.VariableCount(), 2u);
    EXPECT_TRUE(Engine::Log::Contains("Behaviour tree on 'Rival' already has a variable \"speed\"."));
}

TEST_F(BehaviourTreeTest, BindingsWriteAndReadTheTreeAndGoUnboundWithIt) {
    GameObject& o = world.CreateGameObject("Car");
    BehaviourTree& tree = SpeedTree(o);
    Engine::SharedBool blocked = tree.GetVariable(Blocked);
    Engine::SharedFloat speed = tree.GetVariable(Speed);
    blocked.Set(true);
    EXPECT_TRUE(tree.Get(tree.Find(Blocked)));
    world.Step();
    // Speed also starts at 0, so this alone proves little; the 10 after unblocking shows that the
    // tick does read what the binding wrote.
    EXPECT_EQ(speed.Get(), 0.0f);
    blocked.Set(false);
    world.Step();
    EXPECT_EQ(speed.Get(), 10.0f);

    world.Destroy(o);
    // The bindings outlive their tree. After this step they must know it is gone and read 0, not
    // the 10 they last saw.
    world.Step();
    EXPECT_FALSE(speed.IsBound());
    EXPECT_EQ(speed.Get(), 0.0f);
    speed.Set(1.0f);  // nothing to write to, and no crash
}

// Each tree keeps its own variables, so a component has to pick the right tree before it looks up
// a name.
TEST_F(BehaviourTreeTest, TreesOnOneObjectAreToldApartByGroup) {
    GameObject& o = world.CreateGameObject("Car");
    auto& speedTree = o.AddComponent<BehaviourTree>();
    auto& steeringTree = o.AddComponent<BehaviourTree>();
    steeringTree.SetGroup(1);
    speedTree.AddVariable(Speed, 5.0f);
    steeringTree.AddVariable<float>("steerOffset", 0.0f);

    std::vector<BehaviourTree*> trees;
    // Gathers both trees, since the group number is what tells them apart here, not their order on
    // the object.
    o.GetComponents(trees);
    BehaviourTree* groupOne = nullptr;
    for (BehaviourTree* t : trees)
        if (t->Group() == 1) groupOne = t;
    ASSERT_EQ(groupOne, &steeringTree);
    EXPECT_TRUE(groupOne->HasVariable("steerOffset"));
    EXPECT_FALSE(groupOne->HasVariable("speed"));
}

TEST_F(BehaviourTreeTest, ACopyCarriesItsVariablesAndTickAndRunsOnItsOwn) {
    GameObject& original = world.CreateGameObject("Car");
    BehaviourTree& tree = SpeedTree(original);
    tree.SetGroup(3);
    // Set before copying, so the copy has to take over the current value and not the false it was
    // declared with.
    tree.GetVariable(Blocked).Set(true);

    GameObject* copy = world.Instantiate(original);
    auto* copied = copy->GetComponent<BehaviourTree>();
    ASSERT_NE(copied, &tree);
    EXPECT_EQ(copied->Group(), 3);
    EXPECT_TRUE(copied->GetVariable(Blocked).Get());

    // Only the copy is unblocked. After the frame the original must ask for 0 and the copy for 10,
    // which would fail if they shared variables or if the copied tick still wrote to the original.
    copied->GetVariable(Blocked).Set(false);
    world.Step();
    EXPECT_EQ(tree.GetVariable(Speed).Get(), 0.0f);
    EXPECT_EQ(copied->GetVariable(Speed).Get(), 10.0f);
    // One frame is two physics steps, and the copy counts its own ticks.
    EXPECT_EQ(copied->TickCount(), 2u);
}

}  // namespace
