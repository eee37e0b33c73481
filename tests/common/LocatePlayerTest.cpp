// LocatePlayer: where the player is, written into the object's group-0 behaviour tree every physics
// step; without a player or such a tree it says so once.
#include <gtest/gtest.h>

#include <string>

#include "common/LocatePlayer.h"
#include "common/SharedTreeVariables.h"
#include "engine/behaviourtree/BehaviourTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"

using Common::LocatePlayer;
using Engine::BehaviourTree;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Frame and physics step are both 0.02 s, so one world step runs one physics step. LocatePlayer
// writes on physics steps, so each Step call brings the tree up to date with the positions just
// set.
Engine::WorldSettings OneStepPerFrame() {
    Engine::WorldSettings s;
    s.frameDelta = 0.02;
    s.fixedDelta = 0.02;
    return s;
}

class LocatePlayerTest : public ::testing::Test {
public:
    // The log is shared by all worlds and outlives each test, so lines left by an earlier one
    // would break the checks for an empty log.
    LocatePlayerTest() { Engine::Log::Clear(); }

    // Adds a tree with both variables the sensor writes. They start at 0, so a tree that was never
    // written still reads 0. The tests add the trees before LocatePlayer, so they are there when
    // it looks for one.
    BehaviourTree& SensedTree(GameObject& o, int group) {
        auto& tree = o.AddComponent<BehaviourTree>();
        tree.SetGroup(group);
        tree.AddVariable(Common::SharedTreeVariables::DotToPlayer, 0.0f);
        tree.AddVariable(Common::SharedTreeVariables::DistanceToPlayer, 0.0f);
        return tree;
    }
    static float Dot(BehaviourTree& t) { return t.GetVariable(Common::SharedTreeVariables::DotToPlayer).Get(); }
    static float Distance(BehaviourTree& t) { return t.GetVariable(Common::SharedTreeVariables::DistanceToPlayer).Get(); }

    Engine::World world{OneStepPerFrame()};
};

TEST_F(LocatePlayerTest, WritesTheDirectionAndSquaredDistanceToThePlayer) {
    GameObject& player = world.CreateGameObject("Strivane");
    player.SetTag("Player");
    GameObject& car = world.CreateGameObject("Enemy");
    car.GetTransform().SetPosition(Vector3(5, 0, 5));
    car.GetTransform().SetRotation(Engine::Quat::Euler(0, 90, 0));  // facing +x
    BehaviourTree& tree = SensedTree(car, 0);
    car.AddComponent<LocatePlayer>();

    struct Case {
        const char* where;
        Vector3 offset;  // from the car
        float dot, distance;
    };
    // The dot is taken between the car's forward, here (1, 0, 0), and the unit direction to the
    // player; the distance is squared. For the offset (3, 0, 4) the length is 5, so the dot is 3 /
    // 5 = 0.6 and the distance 25.
    const Case cases[] = {
        {"20 straight behind", Vector3(-20, 0, 0), -1.0f, 400.0f},
        {"10 straight ahead", Vector3(10, 0, 0), 1.0f, 100.0f},
        {"abeam, 3 to the left", Vector3(0, 0, 3), 0.0f, 9.0f},
        {"ahead and to the side", Vector3(3, 0, 4), 0.6f, 25.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The car stands away from the origin, so a result worked out from the player's position
        // alone, without subtracting the car's, would not match.
        player.GetTransform().SetPosition(Vector3(5, 0, 5) + c.offset);
        world.Step();
        EXPECT_NEAR(Dot(tree), c.dot, 1e-5f);
        EXPECT_NEAR(Distance(tree), c.distance, 1e-3f);
    }
    EXPECT_TRUE(Engine::Log::Lines().empty());
}

TEST_F(LocatePlayerTest, FindsAPlayerBuiltInTheSameSceneAsItself) {
    // The rival and its sensor are built before the player exists, so a search made the moment the
    // component is added would find nobody. The player has to be found later, once the scene is
    // complete, and without a message in the log.
    world.GetRegistry().Register("Race", [this](Engine::Scene& scene) {
        GameObject& rival = scene.CreateGameObject("Rival");
        SensedTree(rival, 0);
        rival.AddComponent<LocatePlayer>();
        GameObject& player = scene.CreateGameObject("Runner");
        player.SetTag("Player");
        player.GetTransform().SetPosition(Vector3(0, 0, 3));
    });
    ASSERT_TRUE(world.GetSceneManager().LoadScene("Race"));
    world.Step();
    auto* sensor = world.FindObjectOfType<LocatePlayer>();
    ASSERT_NE(sensor, nullptr);
    ASSERT_NE(sensor->Player(), nullptr);
    // The player stands 3 along z from the rival at the origin, so the squared distance is exactly
    // 9.
    EXPECT_EQ(Distance(*sensor->Tree()), 9.0f);
    EXPECT_TRUE(Engine::Log::Lines().empty());
}

TEST_F(LocatePlayerTest, WritesOnlyTheLastGroupZeroTreeOfItsObject) {
    GameObject& player = world.CreateGameObject("Strivane");
    player.SetTag("Player");
    player.GetTransform().SetPosition(Vector3(0, 0, 8));
    GameObject& car = world.CreateGameObject("Enemy");
    // Two trees of group 0 with one of group 1 between them. Only the last may change, to 8 * 8 =
    // 64; the other two must keep their starting 0.
    BehaviourTree& first = SensedTree(car, 0);
    BehaviourTree& steering = SensedTree(car, 1);
    BehaviourTree& last = SensedTree(car, 0);
    car.AddComponent<LocatePlayer>();
    world.Step();
    EXPECT_EQ(Distance(last), 64.0f);
    EXPECT_EQ(Distance(first), 0.0f);
    EXPECT_EQ(Distance(steering), 0.0f);
}

TEST_F(LocatePlayerTest, WithoutAPlayerOrAGroupZeroTreeItSaysSoOnceAndSkips) {
    // Each case lacks just one of the two things the sensor needs, so the message logged names
    // that one.
    struct Case {
        const char* what;
        bool player;
        int group;
        const char* logged;
    };
    const Case cases[] = {
        {"no player", false, 0, "LocatePlayer on 'Enemy' finds no object tagged \"Player\"."},
        {"no group-0 tree", true, 2, "LocatePlayer on 'Enemy' has no behaviour tree of group 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Log::Clear();
        // A world of its own for each case keeps the players and cars apart, and gives each sensor
        // its own chance to report.
        Engine::World w(OneStepPerFrame());
        if (c.player) w.CreateGameObject("Strivane").SetTag("Player");
        GameObject& car = w.CreateGameObject("Enemy");
        BehaviourTree& tree = SensedTree(car, c.group);
        // A marker that the sensor would not produce by chance: 0 could also be a real result, for
        // a player straight to the side, but a 0.5 still there at the end shows that nothing was
        // written.
        tree.GetVariable(Common::SharedTreeVariables::DotToPlayer).Set(0.5f);
        car.AddComponent<LocatePlayer>();
        // Ten frames are ten physics steps, each of which meets the same lack, yet the message may
        // appear only once.
        w.RunFrames(10);
        EXPECT_EQ(Engine::Log::Count(c.logged), 1u);
        EXPECT_EQ(Dot(tree), 0.5f);
    }

    // A player destroyed during play: the same, once.
    Engine::Log::Clear();
    GameObject& player = world.CreateGameObject("Strivane");
    player.SetTag("Player");
    GameObject& car = world.CreateGameObject("Enemy");
    SensedTree(car, 0);
    car.AddComponent<LocatePlayer>();
    // One step with the player alive lets the sensor find it first. After the Destroy below it
    // must notice that the player it held is gone, and report that once over the five frames that
    // follow.
    world.Step();
    world.Destroy(player);
    world.RunFrames(5);
    EXPECT_EQ(Engine::Log::Count("LocatePlayer on 'Enemy' finds no object tagged \"Player\"."), 1u);
}

}  // namespace
