/*
 * Checks which enter, stay and exit hooks the physics world delivers, to whom and in what order,
 * as colliders touch, part, leave the simulation or are ignored. A test places objects, attaches
 * recorders with Listen, runs frames and compares the strings gathered in the fixture's shared
 * trace, written as "Receiver.Hook(Other)". Because that trace keeps growing, it is cleared
 * between phases, so that a later comparison covers only the later events. Most comparisons are
 * exact, so a missing, repeated or reordered hook fails as surely as a wrong one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace PhysicsTest;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Which hooks two overlapping colliders produce, by their kind.
struct PairCase {
    const char* name;
    bool aTrigger;
    BodyKind aBody;
    bool bTrigger;
    BodyKind bBody;
    const char* expected;  // hook both sides hear first, or "" for none
};

// Joins the physics fixture to the parameter table, so each row runs in a world of its own.
class PairKinds : public PhysicsWorldTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairKinds, OverlappingPairReportsTheHookOfItsKindToBothSides) {
    const PairCase& c = GetParam();
    // Unit boxes half a unit apart: A covers x -0.5 to 0.5 and B covers 0 to 1, so they overlap by
    // 0.5 and only their kinds decide whether a hook comes.
    GameObject& a = Box("A", Vector3(0, 0, 0), Vector3(1), c.aTrigger, c.aBody);
    GameObject& b = Box("B", Vector3(0.5f, 0, 0), Vector3(1), c.bTrigger, c.bBody);
    Listen(a);
    Listen(b);
    world.RunFrames(1);
    const std::string hook = c.expected;
    if (hook.empty()) {
        EXPECT_TRUE(trace.empty()) << trace.front();
    } else {
        // A was made first, so its side is told first. The exact comparison also rules out a
        // volume hook and a contact hook for the same pair.
        EXPECT_EQ(trace, (Trace{"A." + hook + "(B)", "B." + hook + "(A)"}));
    }
}

// The rows pin two rules. A pair with a trigger reports a volume hook once either side has a body,
// kinematic being enough; two colliders without bodies stay silent. A solid pair reports a contact
// only if one side is dynamic, so kinematic against static or kinematic gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PairKinds,
    ::testing::Values(PairCase{"TriggerAgainstDynamic", true, BodyKind::None, false, BodyKind::Dynamic, "VolumeEnter"},
                      PairCase{"TriggerAgainstKinematic", true, BodyKind::None, false, BodyKind::Kinematic, "VolumeEnter"},
                      PairCase{"KinematicTriggerAgainstStatic", true, BodyKind::Kinematic, false, BodyKind::None,
                               "VolumeEnter"},
                      PairCase{"TriggerAgainstKinematicTrigger", true, BodyKind::None, true, BodyKind::Kinematic,
                               "VolumeEnter"},
                      PairCase{"TriggerAgainstStaticOnly", true, BodyKind::None, false, BodyKind::None, ""},
                      PairCase{"TwoStaticTriggers", true, BodyKind::None, true, BodyKind::None, ""},
                      PairCase{"DynamicAgainstStatic", false, BodyKind::Dynamic, false, BodyKind::None, "ContactEnter"},
                      PairCase{"DynamicAgainstKinematic", false, BodyKind::Dynamic, false, BodyKind::Kinematic,
                               "ContactEnter"},
                      PairCase{"DynamicAgainstDynamic", false, BodyKind::Dynamic, false, BodyKind::Dynamic, "ContactEnter"},
                      PairCase{"KinematicAgainstStatic", false, BodyKind::Kinematic, false, BodyKind::None, ""},
                      PairCase{"KinematicAgainstKinematic", false, BodyKind::Kinematic, false, BodyKind::Kinematic, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The ball starts at x = -2 and 40 steps of 0.2 carry it to about 6, far beyond the zone, so the
// whole visit from enter to exit falls within the run.
TEST_F(PhysicsWorldTest, BodyPassingThroughAVolumeEntersStaysAndExitsOnce) {
    GameObject& zone = Box("Zone", Vector3(0, 0, 0), Vector3(1), true);
    GameObject& ball = Ball("Ball", Vector3(-2, 0, 0), 0.25f, false, BodyKind::Dynamic);
    Listen(zone, true);
    ball.GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(10, 0, 0));  // 0.2 per step
    world.RunFrames(40);
    // Adjacent repeats are folded into one, so a visit of any length gives three entries. A second
    // enter or a stay after the exit would not be adjacent to its twin and would still show.
    const Trace zoneHooks = [&] {
        Trace out;
        // rfind with position 0 matches only at the start of the string, so this keeps what the
        // zone heard.
        for (const auto& t : trace)
            if (t.rfind("Zone.", 0) == 0 && (out.empty() || out.back() != t)) out.push_back(t);
        return out;
    }();
    EXPECT_EQ(zoneHooks, (Trace{"Zone.VolumeEnter(Ball)", "Zone.VolumeStay(Ball)", "Zone.VolumeExit(Ball)"}));
    // In at x in [-0.75, 0.75]: about seven steps of 0.2.
    const auto stays = Only("VolumeStay").size();
    // At x = -2 + 0.2k the ball is inside for k = 7 (-0.6) to k = 13 (0.6). The first of those
    // seven steps gives the enter and leaves six stays; the bounds allow for rounding and for the
    // step at which a touch is noticed.
    EXPECT_GE(stays, 5u);
    EXPECT_LE(stays, 8u);
}

// Neither object moves, so the stays come from the touch lasting and not from motion. The step
// that reports the enter reports no stay: five frames give one enter and four stays.
TEST_F(PhysicsWorldTest, StayIsReportedEveryStepWhileTouching) {
    GameObject& zone = Box("Zone", Vector3(0), Vector3(2), true);
    Ball("Ball", Vector3(0), 0.25f, false, BodyKind::Kinematic);
    Listen(zone, true);
    world.RunFrames(5);
    EXPECT_EQ(trace, (Trace{"Zone.VolumeEnter(Ball)", "Zone.VolumeStay(Ball)", "Zone.VolumeStay(Ball)",
                            "Zone.VolumeStay(Ball)", "Zone.VolumeStay(Ball)"}));
}

// Leaving the simulation inside a volume: the volume hears the exit at once; the side that left hears
// nothing, and an enter again when it comes back.
enum class Leave { DisableCollider, DeactivateObject, DestroyObject };

// Runs the same scenario for each way a collider can leave the simulation without moving out of
// the volume.
class LeavingInside : public PhysicsWorldTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeavingInside, VolumeHearsTheExitAndTheLeaverHearsNothing) {
    GameObject& zone = Box("Zone", Vector3(0), Vector3(2), true);
    GameObject& ball = Ball("Ball", Vector3(0), 0.25f, false, BodyKind::Kinematic);
    Listen(zone);
    Listen(ball);
    world.RunFrames(2);
    // Both sides must have heard the enter first; otherwise the silence expected of the leaver
    // below would prove nothing.
    ASSERT_EQ(trace, (Trace{"Zone.VolumeEnter(Ball)", "Ball.VolumeEnter(Zone)"}));
    trace.clear();
    // The three ways act on different things: the collider alone, the whole object, or the
    // object's existence. The volume is expected to notice no difference.
    switch (GetParam()) {
        case Leave::DisableCollider: ball.GetComponent<Engine::SphereCollider>()->SetEnabled(false); break;
        case Leave::DeactivateObject: ball.SetActive(false); break;
        case Leave::DestroyObject: world.Destroy(ball); break;
    }
    // Three frames, so that an exit repeated on a later step would be caught too.
    world.RunFrames(3);
    EXPECT_EQ(trace, (Trace{"Zone.VolumeExit(Ball)"}));
    // A destroyed ball cannot come back, and its reference must not be used any more, so that mode
    // ends here.
    if (GetParam() == Leave::DestroyObject) return;
    trace.clear();
    // Undo the same switch that was turned off: enabling the collider of an inactive object, or
    // the reverse, would not bring it back.
    if (GetParam() == Leave::DisableCollider) ball.GetComponent<Engine::SphereCollider>()->SetEnabled(true);
    else ball.SetActive(true);
    world.RunFrames(1);
    // The ball never moved, yet coming back counts as a new touch for both sides.
    EXPECT_EQ(trace, (Trace{"Zone.VolumeEnter(Ball)", "Ball.VolumeEnter(Zone)"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, LeavingInside,
                         ::testing::Values(Leave::DisableCollider, Leave::DeactivateObject, Leave::DestroyObject));

TEST_F(PhysicsWorldTest, CollidersComingBackOnReservedOrRecycledRecordsTouchAsTheyAreNow) {
    // Reserving beforehand makes the colliders below start out on records set aside for them, so
    // the test covers those as well as the recycled ones.
    physics().ReserveColliders(4);
    GameObject& zone = Box("Zone", Vector3(0), Vector3(2), true);
    // The zone reaches x = 1 and the ball's near side is at 1.6 - 0.25 = 1.35, so they begin 0.35
    // apart and silent.
    GameObject& ball = Ball("Ball", Vector3(1.6f, 0, 0), 0.25f, false, BodyKind::Kinematic);
    auto& sphere = *ball.GetComponent<Engine::SphereCollider>();
    Listen(zone);
    Listen(ball);
    world.RunFrames(2);
    EXPECT_TRUE(trace.empty()) << trace.front();
    // Off, grown into the zone, on again: it touches with its new size.
    sphere.SetEnabled(false);
    world.RunFrames(1);
    // Changed while the collider is off. With radius 0.8 the near side is at 0.8, which is 0.2
    // inside the zone, so a touch follows only if the new size is used on re-entry.
    sphere.SetRadius(0.8f);
    sphere.SetEnabled(true);
    world.RunFrames(1);
    EXPECT_EQ(trace, (Trace{"Zone.VolumeEnter(Ball)", "Ball.VolumeEnter(Zone)"}));
    trace.clear();
    // The zone leaves and a new volume takes its record: the ball meets the newcomer only.
    zone.SetActive(false);
    world.RunFrames(1);
    // Same place and size as the zone that left, so a leftover of the old pair could be mistaken
    // for this one. The names in the trace tell them apart.
    GameObject& other = Box("Other", Vector3(0), Vector3(2), true);
    Listen(other);
    world.RunFrames(1);
    // The ball comes before Other in the last two entries because its collider was made earlier.
    // Zone is absent: it left, so it hears nothing of its own exit.
    EXPECT_EQ(trace, (Trace{"Ball.VolumeExit(Zone)", "Ball.VolumeEnter(Other)", "Other.VolumeEnter(Ball)"}));
}

// The reverse of the case above: here the volume leaves and the body stays, and the one that stays
// is again the one told.
TEST_F(PhysicsWorldTest, ExitForAVolumeThatLeavesGoesToTheBodyStillInside) {
    GameObject& zone = Box("Zone", Vector3(0), Vector3(2), true);
    GameObject& ball = Ball("Ball", Vector3(0), 0.25f, false, BodyKind::Kinematic);
    Listen(zone);
    Listen(ball);
    world.RunFrames(1);
    trace.clear();
    zone.SetActive(false);
    // No frame runs between the deactivation and this check, so the exit has to be delivered
    // inside SetActive itself and not at the next step.
    EXPECT_EQ(trace, (Trace{"Ball.VolumeExit(Zone)"}));
}

// A handler that deactivates its own object on the first contact, as a pooled projectile does.
class DespawnOnContact : public Engine::Component {
public:
    // Runs while the pair is still being delivered, so the receiving object goes inactive halfway
    // through the hooks of its own step.
    void OnContactEnter(const Engine::Collision&) override { GetGameObject().SetActive(false); }
};

TEST_F(PhysicsWorldTest, HandlerMayDeactivateItsObjectDuringDelivery) {
    GameObject& wall = Box("Wall", Vector3(0), Vector3(1));
    // The wall's face is at x = 0.5 and the shell reaches in to 0.6 - 0.25 = 0.35, so they touch
    // from the first step.
    GameObject& shell = Ball("Shell", Vector3(0.6f, 0, 0), 0.25f, false, BodyKind::Dynamic);
    // Added before the recorder on purpose: the object is already inactive when the recorder's
    // turn would come, which is why no enter of the shell's is expected in the trace.
    shell.AddComponent<DespawnOnContact>();
    Listen(wall);
    Listen(shell);
    world.RunFrames(3);
    EXPECT_FALSE(shell.ActiveSelf());
    // The wall hears the enter and then the exit caused by the deactivation; the shell's own recorder,
    // after its object went inactive, hears nothing more.
    EXPECT_EQ(trace, (Trace{"Wall.ContactEnter(Shell)", "Wall.ContactExit(Shell)"}));
}

// Both balls enter in the same step, so the first is destroyed while the second one's enter is
// still waiting. That second event must survive and name the right object.
TEST_F(PhysicsWorldTest, HandlerMayDestroyTheOtherObjectDuringDelivery) {
    class DestroyOther : public Engine::Component {
    public:
        void OnVolumeEnter(Engine::Collider& other) override { GetWorld().Destroy(other.GetGameObject()); }
    };
    GameObject& zone = Box("Zone", Vector3(0), Vector3(2), true);
    zone.AddComponent<DestroyOther>();
    Ball("One", Vector3(0), 0.25f, false, BodyKind::Kinematic);
    Ball("Two", Vector3(0.3f, 0, 0), 0.25f, false, BodyKind::Kinematic);
    Listen(zone);
    world.RunFrames(3);
    // Enters and exits are compared separately, because the test fixes the order within each kind
    // but not how the two kinds interleave.
    EXPECT_EQ(Only("VolumeEnter"), (Trace{"Zone.VolumeEnter(One)", "Zone.VolumeEnter(Two)"}));
    EXPECT_EQ(Only("VolumeExit"), (Trace{"Zone.VolumeExit(One)", "Zone.VolumeExit(Two)"}));
    // By now the destruction has been carried out, so the name no longer finds anything.
    EXPECT_EQ(world.Find("One"), nullptr);
}

TEST_F(PhysicsWorldTest, HandlerMayDeactivateTheOtherSideAndQueryBeforeItIsReached) {
    class DeactivateOtherThenCast : public Engine::Component {
    public:
        void OnVolumeEnter(Engine::Collider& other) override {
            other.GetGameObject().SetActive(false);
            // A query rebuilds the world while the pair's second side is still to be delivered.
            GetWorld().GetSubsystem<Engine::PhysicsWorld>().Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0));
        }
    };
    GameObject& zone = Box("Zone", Vector3(0), Vector3(2), true);
    // This handler is added before the recorder, yet the recorder must still hear the enter before
    // the exit which the handler causes.
    zone.AddComponent<DeactivateOtherThenCast>();
    GameObject& ball = Ball("Ball", Vector3(0), 0.25f, false, BodyKind::Kinematic);
    Listen(zone);
    Listen(ball);
    world.RunFrames(2);
    EXPECT_FALSE(ball.ActiveSelf());
    // The ball never hears its enter: it was inactive by the time its side came.
    EXPECT_EQ(trace, (Trace{"Zone.VolumeEnter(Ball)", "Zone.VolumeExit(Ball)"}));
}

// Balls bouncing through volumes while they are switched off, destroyed and made again, their
// colliders disabled and their pairs ignored: a volume that never leaves hears, for every ball, enters
// and exits in strict turn.
TEST_F(PhysicsWorldTest, VolumeHearsEntersAndExitsInTurnWhateverTheOthersDo) {
    std::vector<GameObject*> zones;
    for (int z = 0; z < 3; ++z) {
        // Zones 1.5 wide stand 2 apart, covering -0.75 to 0.75, 1.25 to 2.75 and 3.25 to 4.75. The
        // gaps are 0.5 wide and a ball is 0.4 across, so a ball can be between two zones and touch
        // neither.
        GameObject& zone = Box("Zone" + std::to_string(z), Vector3(2.0f * static_cast<float>(z), 0, 0), Vector3(1.5f), true);
        Listen(zone);
        zones.push_back(&zone);
    }
    // Handles and not pointers, since balls are destroyed during the run and a handle to a dead
    // one then gives null. The zones live throughout, so plain pointers do for them.
    std::vector<Engine::Handle<GameObject>> balls;
    int made = 0;
    auto make = [&] {
        // Spreads the starts over x from -1 to 4.92 in steps of 0.37, repeating after 17 balls, so
        // some begin inside a zone and some outside.
        const float x = -1.0f + 0.37f * static_cast<float>(made % 17);
        // The number comes from a counter that never goes back, so a new ball cannot share a name
        // with a destroyed one and upset the bookkeeping by name below.
        GameObject& b = Ball("Ball" + std::to_string(made++), Vector3(x, 0, 0), 0.2f, false, BodyKind::Dynamic);
        // The count has already been raised on the line above, so Ball0 sees 1 and moves right at
        // 3, Ball1 sees 2 and moves left.
        b.GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(made % 2 ? 3.0f : -3.0f, 0, 0));
        balls.emplace_back(&b);
    };
    for (int i = 0; i < 12; ++i) make();
    for (int step = 0; step < 300; ++step) {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            GameObject* b = balls[i].Get();
            // Destroyed balls keep their slot, so the index i of the others, and with it their
            // schedule, never shifts.
            if (!b) continue;
            // A fixed schedule in place of random numbers, so a failure repeats. As 7 and 23 share
            // no factor, each index meets every k once in 23 steps: ball 0 has k = 0 at step 0, k
            // = 5 at step 4 and k = 17 at step 9.
            const int k = (step * 7 + static_cast<int>(i) * 3) % 23;
            if (k == 0) b->SetActive(!b->ActiveSelf());
            if (k == 5) {
                auto* c = b->GetComponent<Engine::SphereCollider>();
                // Separate from the object's own switch above, so a ball may be inactive, have its
                // collider off, or both, and only with both on does it touch again.
                c->SetEnabled(!c->Enabled());
            }
            // The extra condition thins destruction to one in five of a ball's turns with k = 9.
            // Ball 0 has such turns at steps 21, 44, 67 and 90 and goes at step 90.
            if (k == 9 && step % 5 == 0) world.Destroy(*b);
            // Even steps ignore the pair and odd ones allow it. The turns are 23 steps apart, an
            // odd number, so the two alternate for a given ball: ball 0 allows at step 15 and
            // ignores at step 38.
            if (k == 13)
                physics().IgnoreCollision(*zones[i % 3]->GetComponent<Engine::Collider>(),
                                          *b->GetComponent<Engine::Collider>(), step % 2 == 0);
            // A jump to x between -1 and 3, which can carry a ball out of one zone and into
            // another between two steps without crossing the space between.
            if (k == 17) b->GetTransform().SetPosition(Vector3(-1.0f + 0.5f * static_cast<float>(i % 9), 0, 0));
            // Sends strays back, so that balls keep crossing the zones through all 300 steps.
            if (auto* body = b->GetComponent<Engine::Rigidbody>(); body && std::abs(b->GetTransform().Position().x) > 6.0f)
                body->SetVelocity(-body->Velocity());
        }
        // Adds a ball at steps 0, 40 and so on up to 280, eight in all on top of the first twelve,
        // to make up for those destroyed.
        if (step % 40 == 0) make();
        world.RunFrames(1);
    }
    // A missing key starts as false, meaning outside, so the first event of a pair has to be an
    // enter.
    std::map<std::string, bool> inside;  // "ZoneN|BallM" -> between an enter and its exit
    int enters = 0;
    for (const auto& t : trace) {
        if (t.rfind("Zone", 0) != 0) continue;
        const auto dot = t.find('.');
        const auto open = t.find('(');
        // For "Zone1.VolumeEnter(Ball4)" the dot is at 5 and the bracket at 17 of 24 characters.
        // The name is then the 5 characters from 18, the key "Zone1|Ball4" and the hook the 11
        // characters from 6.
        const std::string key = t.substr(0, dot) + "|" + t.substr(open + 1, t.size() - open - 2);
        const std::string hook = t.substr(dot + 1, open - dot - 1);
        if (hook == "VolumeEnter") {
            EXPECT_FALSE(inside[key]) << "second enter: " << t;
            inside[key] = true;
            ++enters;
        } else if (hook == "VolumeExit") {
            EXPECT_TRUE(inside[key]) << "exit without enter: " << t;
            inside[key] = false;
        }
    }
    // Guards against passing for want of events: if hardly anything had touched, the strict turns
    // above would hold trivially.
    EXPECT_GT(enters, 20);
}

// The ball goes off and on again while inside the zone, which would normally bring a new enter.
// The ignore belongs to the pair and has to outlast that.
TEST_F(PhysicsWorldTest, IgnoredPairStaysSilentAcrossDeactivationUntilAllowedAgain) {
    GameObject& zone = Box("Zone", Vector3(0), Vector3(2), true);
    GameObject& ball = Ball("Ball", Vector3(0), 0.25f, false, BodyKind::Kinematic);
    Listen(zone);
    auto& zoneCollider = *zone.GetComponent<Engine::Collider>();
    auto& ballCollider = *ball.GetComponent<Engine::Collider>();
    physics().IgnoreCollision(zoneCollider, ballCollider);
    world.RunFrames(2);
    ball.SetActive(false);
    ball.SetActive(true);
    world.RunFrames(2);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(physics().GetIgnoreCollision(zoneCollider, ballCollider));
    physics().IgnoreCollision(zoneCollider, ballCollider, false);
    // Nothing has moved since the start, so lifting the ignore is by itself enough to begin the
    // touch.
    world.RunFrames(1);
    EXPECT_EQ(trace, (Trace{"Zone.VolumeEnter(Ball)"}));
}

// A pair that parts by less than the broadphase's slack stays a broadphase pair for a while; its
// touch must still end at the step it parted, in both directions of the move and on a second step.
TEST_F(PhysicsWorldTest, APairMovedJustClearEndsItsTouchAtOnce) {
    // The mover is always solid and dynamic; the flag turns the other box into a volume or a
    // solid, so both kinds of touch go through the same steps.
    struct Row {
        const char* name;
        bool trigger;
        float gap;  // how far the mover ends up clear of the other's face
        const char* exit;
    };
    const Row rows[] = {
        {"solid, a few centimetres", false, 0.06f, "ContactExit"},
        {"solid, a decimetre", false, 0.1f, "ContactExit"},
        {"volume, a few centimetres", true, 0.06f, "VolumeExit"},
        {"volume, a decimetre", true, 0.1f, "VolumeExit"},
    };
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const Row& row = rows[r];
        SCOPED_TRACE(row.name);
        const std::string id = std::to_string(r);
        // Rows share one world and leave their boxes behind, so each row works 20 units further
        // along, out of reach of the earlier ones.
        const Vector3 at(20.0f * static_cast<float>(r), 0, 0);
        GameObject& still = Box("Still" + id, at, Vector3(1), row.trigger);
        // Two unit boxes touch face to face at a distance of 1, so 0.99 is an overlap of only
        // 0.01.
        GameObject& mover = Box("Mover" + id, at + Vector3(0.99f, 0, 0), Vector3(1), false, BodyKind::Dynamic);
        Listen(still);
        trace.clear();
        world.RunFrames(1);
        ASSERT_EQ(trace.size(), 1u);
        trace.clear();
        // The first step may have pushed the solid pair apart and left the mover with some speed,
        // which would change the gap set on the next line.
        mover.GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(0));
        // Half a box on either side makes 1, so what is added is the clear space: a gap of 0.06
        // puts the centres 1.06 apart.
        mover.GetTransform().SetPosition(at + Vector3(1.0f + row.gap, 0, 0));
        world.RunFrames(1);
        EXPECT_EQ(trace, (Trace{"Still" + id + "." + row.exit + "(Mover" + id + ")"}));
        trace.clear();
        // Two more steps while the boxes are still close: the touch may neither end twice nor
        // start again.
        world.RunFrames(2);
        EXPECT_TRUE(trace.empty()) << trace.front();
    }
}

// A zone and three balls inside it, the first two ignored with the zone; each side also ignores a
// number of far decoys, so a side's list of ignored partners may be short or long. The ignored pairs
// stay silent whichever side is consulted, the second is heard once allowed again, and so are they
// after the decoys are destroyed or the zone re-enters the simulation.
TEST_F(PhysicsWorldTest, IgnoredPairsHoldHoweverManyPairsEachSideIgnores) {
    // The decoy counts set how many other partners a side ignores. The two flags then disturb
    // those lists, by destroying the partners or by taking the zone out and back.
    struct Row {
        const char* name;
        int zoneDecoys, ballDecoys;
        bool destroyDecoys, reenterZone;
    };
    const Row rows[] = {
        {"few on either side", 0, 0, false, false},
        {"many on the zone's side", 6, 0, false, false},
        {"many on the balls' side", 0, 6, false, false},
        {"many on both sides", 6, 6, false, false},
        {"many on both sides, decoys destroyed", 6, 6, true, false},
        {"many on both sides, zone re-entered", 6, 6, false, true},
    };
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const Row& row = rows[r];
        SCOPED_TRACE(row.name);
        const std::string id = std::to_string(r);
        const Vector3 at(20.0f * static_cast<float>(r), 0, 0);
        GameObject& zone = Box("Zone" + id, at, Vector3(2), true);
        Listen(zone);
        auto& zoneCollider = *zone.GetComponent<Engine::Collider>();
        std::vector<GameObject*> balls, decoys;
        for (const char* name : {"A", "B", "C"})
            balls.push_back(&Ball("Ball" + id + name, at, 0.25f, false, BodyKind::Kinematic));
        auto decoy = [&] {
            // Decoys stand from 50 units up, 3 apart, with a radius of 0.25, so they touch neither
            // the zone nor one another. They matter only as entries among the ignored partners.
            const Vector3 far = at + Vector3(0, 50.0f + 3.0f * static_cast<float>(decoys.size()), 0);
            decoys.push_back(&Ball("Decoy" + id + "_" + std::to_string(decoys.size()), far, 0.25f, false,
                                   BodyKind::Kinematic));
            return decoys.back()->GetComponent<Engine::Collider>();
        };
        for (int i = 0; i < row.zoneDecoys; ++i) physics().IgnoreCollision(zoneCollider, *decoy());
        // Each ball gets decoys of its own: with 6 on both sides there are 6 + 3 x 6 = 24 of them.
        for (GameObject* ball : balls)
            for (int i = 0; i < row.ballDecoys; ++i) physics().IgnoreCollision(*ball->GetComponent<Engine::Collider>(), *decoy());
        // Ignored after the decoys, so the pairs that matter are added to lists which may already
        // be long.
        physics().IgnoreCollision(zoneCollider, *balls[0]->GetComponent<Engine::Collider>());
        physics().IgnoreCollision(zoneCollider, *balls[1]->GetComponent<Engine::Collider>());
        trace.clear();
        world.RunFrames(2);
        // All three balls are inside, but only C was never ignored. Its enter also proves that the
        // zone is being heard at all.
        EXPECT_EQ(trace, (Trace{"Zone" + id + ".VolumeEnter(Ball" + id + "C)"}));
        trace.clear();
        if (row.destroyDecoys) {
            // Destroying the partners must drop their entries without disturbing those of A and B.
            for (GameObject* d : decoys) world.Destroy(*d);
            world.RunFrames(1);
        }
        if (row.reenterZone) {
            // Here the zone is the one that leaves, so it hears no exit; coming back, it meets C
            // afresh.
            zone.SetActive(false);
            zone.SetActive(true);
            world.RunFrames(1);
            // Only C's repeated enter is taken out. Had A or B been heard on re-entry, it would
            // stay in the trace and fail the comparison below.
            trace.erase(std::remove_if(trace.begin(), trace.end(),
                                       [&](const std::string& t) { return t == "Zone" + id + ".VolumeEnter(Ball" + id + "C)"; }),
                        trace.end());
        }
        physics().IgnoreCollision(zoneCollider, *balls[1]->GetComponent<Engine::Collider>(), false);
        world.RunFrames(2);
        EXPECT_EQ(trace, (Trace{"Zone" + id + ".VolumeEnter(Ball" + id + "B)"}));
        // Allowing B must not allow A as well, though both were ignored with the same zone.
        EXPECT_TRUE(physics().GetIgnoreCollision(zoneCollider, *balls[0]->GetComponent<Engine::Collider>()));
    }
}

// The ball stays in the middle of the zone throughout, so the exit can come only from the ignore
// and not from a change of place.
TEST_F(PhysicsWorldTest, IgnoringATouchingPairEndsItWithAnExit) {
    GameObject& zone = Box("Zone", Vector3(0), Vector3(2), true);
    GameObject& ball = Ball("Ball", Vector3(0), 0.25f, false, BodyKind::Kinematic);
    Listen(zone);
    world.RunFrames(1);
    physics().IgnoreCollision(*zone.GetComponent<Engine::Collider>(), *ball.GetComponent<Engine::Collider>());
    world.RunFrames(2);
    EXPECT_EQ(trace, (Trace{"Zone.VolumeEnter(Ball)", "Zone.VolumeExit(Ball)"}));
}

TEST_F(PhysicsWorldTest, IgnoredLayersNeitherReportNorCollide) {
    physics().SetGravity(Vector3(0, -9.81f, 0));
    GameObject& floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    // The floor's top is at y = 0 and the crate's underside starts there too, while the zone
    // surrounds it. Without the ignore, the crate would hear both a contact and a volume.
    GameObject& crate = Box("Crate", Vector3(0, 0.5f, 0), Vector3(1), false, BodyKind::Dynamic);
    GameObject& zone = Box("Zone", Vector3(0, 0.5f, 0), Vector3(3), true);
    floor.SetLayer(8);
    crate.SetLayer(9);
    zone.SetLayer(8);
    physics().IgnoreLayerCollision(8, 9);
    // Asked with the layers the other way round, since the setting belongs to the pair and not to
    // an order.
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(9, 8));
    Listen(crate);
    world.RunFrames(50);
    EXPECT_TRUE(trace.empty()) << trace.front();
    // Fifty steps of 0.02 are one second, in which a free fall covers about 4.9 units, from 0.5 to
    // about -4.4. The limit of -1 leaves ample room.
    EXPECT_LT(crate.GetTransform().Position().y, -1.0f);  // fell through the floor
}

TEST_F(PhysicsWorldTest, LayerIgnoreSetWhileTouchingEndsThePair) {
    GameObject& zone = Box("Zone", Vector3(0), Vector3(2), true);
    GameObject& ball = Ball("Ball", Vector3(0), 0.25f, false, BodyKind::Kinematic);
    ball.SetLayer(9);
    Listen(zone);
    world.RunFrames(1);
    // The ball was moved to layer 9 before the first step and the zone keeps its default layer 0,
    // so this setting covers the pair already touching.
    physics().IgnoreLayerCollision(0, 9);
    world.RunFrames(2);
    EXPECT_EQ(trace, (Trace{"Zone.VolumeEnter(Ball)", "Zone.VolumeExit(Ball)"}));
}

TEST_F(PhysicsWorldTest, ContactReachesTheBodyObjectOfAChildColliderOnce) {
    GameObject& floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    GameObject& cart = world.CreateGameObject("Cart");
    cart.GetTransform().SetPosition(Vector3(0, 0.45f, 0));
    // The cart has a body but no collider of its own, so whatever it hears reaches it through its
    // children.
    cart.AddComponent<Engine::Rigidbody>();
    GameObject& wheel = cart.CreateChild("Wheel");
    wheel.AddComponent<Engine::BoxCollider>();
    GameObject& roof = cart.CreateChild("Roof");
    // Three units above the wheel, so the second collider of the same body is clear of the floor
    // and must not be named or cause a second enter.
    roof.GetTransform().SetLocalPosition(Vector3(0, 3, 0));
    roof.AddComponent<Engine::BoxCollider>();
    Listen(cart);
    Listen(wheel);
    Listen(floor);
    world.RunFrames(1);
    // The other side is the touching child, never the roof; the body's object and the child each hear it.
    EXPECT_EQ(Only("ContactEnter"),
              (Trace{"Floor.ContactEnter(Wheel)", "Wheel.ContactEnter(Floor)", "Cart.ContactEnter(Floor)"}));
    // A collider without a body on its own object belongs to the one on its parent.
    EXPECT_EQ(wheel.GetComponent<Engine::Collider>()->AttachedRigidbody(), cart.GetComponent<Engine::Rigidbody>());
}

TEST_F(PhysicsWorldTest, TriggerOnAMovingBodyTravelsWithIt) {
    GameObject& post = Box("Post", Vector3(3, 0.4f, 0), Vector3(0.2f));  // above the drone, within the sensor
    // The post starts at y = 0.3 and the drone's own ball reaches only 0.1, so it passes beneath.
    // The sensor, with a radius of 0.5, is the only part that can touch.
    GameObject& drone = Ball("Drone", Vector3(0), 0.1f, false, BodyKind::Dynamic);
    GameObject& sensor = drone.CreateChild("Sensor");
    auto& sphere = sensor.AddComponent<Engine::SphereCollider>();
    sphere.SetRadius(0.5f);
    sphere.SetIsTrigger(true);
    Listen(post);
    drone.GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(5, 0, 0));  // 0.1 per step
    world.RunFrames(10);
    // After ten steps the sensor is at x = 1 and reaches 1.5, well short of the post's near side
    // at 2.9.
    EXPECT_TRUE(trace.empty());
    world.RunFrames(25);  // the sensor reaches the post at about x = 2.6
    // The post hears the child that holds the sensor, not the drone whose body carries it.
    EXPECT_EQ(Only("VolumeEnter"), (Trace{"Post.VolumeEnter(Sensor)"}));
    EXPECT_EQ(Only("VolumeExit"), (Trace{}));
    EXPECT_NEAR(sensor.GetTransform().Position().x, 3.5f, 1e-3f);
}

TEST_F(PhysicsWorldTest, ContactCarriesPointsNormalsAndImpulseFromTheReceiversSide) {
    physics().SetGravity(Vector3(0, -9.81f, 0));
    GameObject& floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    GameObject& ball = Ball("Ball", Vector3(0, 0.5f, 0), 0.5f, false, BodyKind::Dynamic);
    // The ball already rests on the floor's top, so this downward speed gives the contact an
    // impulse that can be measured.
    ball.GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(0, -3, 0));
    auto& floorHooks = Listen(floor);
    auto& ballHooks = Listen(ball);
    world.RunFrames(3);
    // Checked with ASSERT, because the front() calls below need at least one contact on both
    // sides.
    ASSERT_FALSE(ballHooks.lastContacts.empty());
    ASSERT_FALSE(floorHooks.lastContacts.empty());
    // The normal points from the other collider towards the receiver.
    EXPECT_NEAR(ballHooks.lastContacts.front().normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(floorHooks.lastContacts.front().normal.y, -1.0f, 1e-3f);
    // The contact lies at the floor's top, y = 0.
    EXPECT_NEAR(ballHooks.lastContacts.front().point.y, 0.0f, 0.05f);
    EXPECT_GT(ballHooks.lastImpulse.y, 0.0f);
    // The collision names the receiver's own collider as well, so an object can tell which of its
    // colliders was hit.
    EXPECT_EQ(ballHooks.lastThis, ball.GetComponent<Engine::Collider>());
}

// A body at rest sits right at the edge of touching. If the touch were lost on even one of the 120
// steps, an exit and another enter would follow the single entry expected.
TEST_F(PhysicsWorldTest, ResetingBodyDoesNotFlickerWhileResting) {
    physics().SetGravity(Vector3(0, -9.81f, 0));
    GameObject& floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    Box("Crate", Vector3(0, 0.5f, 0), Vector3(1), false, BodyKind::Dynamic);
    Listen(floor);
    world.RunFrames(120);
    EXPECT_EQ(trace, (Trace{"Floor.ContactEnter(Crate)"}));
}

TEST_F(PhysicsWorldTest, TriggerToggledAtRunTimeSwitchesFromContactToVolume) {
    GameObject& wall = Box("Wall", Vector3(0), Vector3(1));
    // Kinematic against a wall without a body gives no contact, so while the wall is solid only
    // the dynamic pusher is heard, though both overlap it by 0.15.
    GameObject& ball = Ball("Ball", Vector3(0.6f, 0, 0), 0.25f, false, BodyKind::Kinematic);
    GameObject& pusher = Ball("Pusher", Vector3(-0.6f, 0, 0), 0.25f, false, BodyKind::Dynamic);
    (void)ball;
    Listen(wall);
    world.RunFrames(1);
    // From here the ball's pair counts as well, since a trigger reports kinematic bodies. The
    // pusher's pair changes kind, so its contact ends before its volume begins.
    wall.GetComponent<Engine::Collider>()->SetIsTrigger(true);
    world.RunFrames(1);
    // Pairs report in the order their colliders were made: the ball's pair before the pusher's.
    EXPECT_EQ(trace, (Trace{"Wall.ContactEnter(Pusher)", "Wall.VolumeEnter(Ball)", "Wall.ContactExit(Pusher)",
                            "Wall.VolumeEnter(Pusher)"}));
    (void)pusher;
}

// An unloading level hears no volume or contact hook, neither in the frame it is asked to unload
// (while its objects still simulate) nor from its own teardown; what stays behind hears its volumes
// and bodies leave.
TEST_F(PhysicsWorldTest, AnUnloadingSceneHearsNoTouchAndTheSceneThatStaysHearsItLeave) {
    struct Case {
        const char* name;
        bool touchingBeforeTheUnload;  // otherwise every pair starts touching in the frame of the request
        Trace expected;                // sorted
    };
    const Case cases[] = {
        {"pairs already touching", true, {"Visitor.VolumeExit(Gate)", "Zone.VolumeExit(Drone)"}},
        {"pairs touching in the unload frame",
         false,
         {"Visitor.VolumeEnter(Gate)", "Visitor.VolumeExit(Gate)", "Zone.VolumeEnter(Drone)",
          "Zone.VolumeExit(Drone)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        auto& sm = world.GetSceneManager();
        world.GetRegistry().Register("Base", [](Engine::Scene&) {});
        world.GetRegistry().Register("Level", [](Engine::Scene&) {});
        Engine::Scene* base = sm.LoadScene("Base");
        Engine::Scene* level = sm.LoadScene("Level");
        ASSERT_TRUE(base && level);
        // Lifts the three moving objects 50 units off their partners, so that in the second case
        // nothing touches until they are brought down.
        const float apart = c.touchingBeforeTheUnload ? 0.0f : 50.0f;

        // The level: a volume, a body, and a body resting on a wall.
        sm.SetActiveScene(*level);
        // New objects go into the active scene, so which scene is active while a group is built
        // decides whether it unloads or stays.
        Listen(Box("Gate", Vector3(0, 0, 0), Vector3(1), true));
        Listen(Ball("Drone", Vector3(10, apart, 0), 0.25f, false, BodyKind::Kinematic));
        // Crate and wall overlap by 0.4 and both belong to the level. Their contact has no one
        // left behind to hear it end, so it appears in neither expected list.
        Listen(Box("Crate", Vector3(5, apart, 0), Vector3(1), false, BodyKind::Dynamic));
        Listen(Box("Wall", Vector3(5.6f, 0, 0), Vector3(1)));
        // What stays: a body inside the level's volume, and a volume around the level's body.
        sm.SetActiveScene(*base);
        GameObject& visitor = Ball("Visitor", Vector3(0, apart, 0), 0.25f, false, BodyKind::Kinematic);
        Listen(visitor);
        Listen(Box("Zone", Vector3(10, 0, 0), Vector3(1), true));
        world.RunFrames(2);
        // Sorted on a copy, as the test fixes what is heard but not the order between separate
        // pairs.
        Trace before = trace;
        std::sort(before.begin(), before.end());
        if (c.touchingBeforeTheUnload) {
            EXPECT_EQ(before, (Trace{"Crate.ContactEnter(Wall)", "Drone.VolumeEnter(Zone)",
                                     "Gate.VolumeEnter(Visitor)", "Visitor.VolumeEnter(Gate)",
                                     "Wall.ContactEnter(Crate)", "Zone.VolumeEnter(Drone)"}));
        } else {
            EXPECT_EQ(before, Trace{});
        }
        trace.clear();

        // No frame runs between these moves and the unload request, so the step that first sees
        // the touches falls in the frame of the request.
        if (!c.touchingBeforeTheUnload) {
            visitor.GetTransform().SetPosition(Vector3(0, 0, 0));
            world.Find("Drone")->GetTransform().SetPosition(Vector3(10, 0, 0));
            world.Find("Crate")->GetTransform().SetPosition(Vector3(5, 0, 0));
        }
        sm.UnloadSceneAsync(*level);
        // The unload finishes some frames later, so wait for the scene to be gone, up to 10
        // frames, before judging what was heard.
        ASSERT_TRUE(world.RunUntil([&] { return sm.GetSceneByName("Level") == nullptr; }, 10));
        world.RunFrames(2);
        Trace heard = trace;
        std::sort(heard.begin(), heard.end());
        // In the second case the two that stay hear a full enter and exit, while Gate and Drone,
        // on the other side of the same pairs, hear neither.
        EXPECT_EQ(heard, c.expected);

        // The next case loads scenes of the same names into the same world, so this one clears the
        // base away as well.
        sm.UnloadSceneAsync(*base);
        ASSERT_TRUE(world.RunUntil([&] { return sm.GetSceneByName("Base") == nullptr; }, 10));
    }
}

TEST_F(PhysicsWorldTest, LayerIgnoreSetByALevelIsUndoneWhenItUnloads) {
    world.GetRegistry().Register("Level", [](Engine::Scene&) {});
    Engine::Scene* level = world.GetSceneManager().LoadScene("Level");
    ASSERT_NE(level, nullptr);
    // With no owner given, the change below is put down to the active scene, so the level has to
    // be made active first.
    world.GetSceneManager().SetActiveScene(*level);
    physics().IgnoreLayerCollision(8, 8);
    ASSERT_TRUE(physics().GetIgnoreLayerCollision(8, 8));
    world.GetSceneManager().UnloadSceneAsync(*level);
    world.RunUntil([&] { return world.GetSceneManager().GetSceneByName("Level") == nullptr; }, 20);
    EXPECT_FALSE(physics().GetIgnoreLayerCollision(8, 8));
}

TEST_F(PhysicsWorldTest, LayerIgnoreCanBeOwnedByASceneThatIsNotActive) {
    world.GetRegistry().Register("Base", [](Engine::Scene&) {});
    world.GetRegistry().Register("Level", [](Engine::Scene&) {});
    Engine::Scene* base = world.GetSceneManager().LoadScene("Base");
    ASSERT_NE(base, nullptr);
    // Additive, so Base stays loaded and active next to the level.
    world.GetSceneManager().LoadSceneAsync("Level", Engine::LoadSceneMode::Additive);
    ASSERT_TRUE(world.RunUntil([&] { return world.GetSceneManager().GetSceneByName("Level") != nullptr; }, 20));
    Engine::Scene* level = world.GetSceneManager().GetSceneByName("Level");
    // The point of the test hangs on this: were the setting put down to the active scene, it would
    // belong to Base, which stays loaded, and it would outlast the level.
    ASSERT_EQ(world.GetSceneManager().GetActiveScene(), base);
    // The last argument names the owner outright, whichever scene is active.
    physics().IgnoreLayerCollision(8, 8, true, *level);
    world.GetSceneManager().UnloadSceneAsync(*level);
    world.RunUntil([&] { return world.GetSceneManager().GetSceneByName("Level") == nullptr; }, 20);
    EXPECT_FALSE(physics().GetIgnoreLayerCollision(8, 8));
}

// Unloading takes back the level's own changes one by one; it does not reset the whole table of
// layers, so the pair set earlier stays ignored.
TEST_F(PhysicsWorldTest, LayerUnloadRestoresOnlyWhatThatSceneChanged) {
    world.GetRegistry().Register("Level", [](Engine::Scene&) {});
    physics().IgnoreLayerCollision(3, 4);  // before any level: kept
    Engine::Scene* level = world.GetSceneManager().LoadScene("Level");
    ASSERT_NE(level, nullptr);
    world.GetSceneManager().SetActiveScene(*level);
    physics().IgnoreLayerCollision(8, 9);
    world.GetSceneManager().UnloadSceneAsync(*level);
    world.RunUntil([&] { return world.GetSceneManager().GetSceneByName("Level") == nullptr; }, 20);
    EXPECT_FALSE(physics().GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(3, 4));
}

}  // namespace

namespace {

// Pairs nobody listens to are not tracked, so a listener added while two colliders already touch
// starts with an enter, wherever it sits.
TEST_F(PhysicsWorldTest, AListenerAddedAtRunTimeHearsTouchingPairsFromTheirEnter) {
    struct Case {
        const char* listener;
        bool solidZone;  // the zone is a solid floor, so the pair is a contact
        Trace expected;
    };
    // In each row the listener joins late and hears an enter, then a stay. The first three rows
    // place it on the collider, on the body above it and on the volume; the last two repeat this
    // for a contact.
    const std::vector<Case> cases = {
        {"Wheel", false, {"Wheel.VolumeEnter(Zone)", "Wheel.VolumeStay(Zone)"}},
        {"Cart", false, {"Cart.VolumeEnter(Zone)", "Cart.VolumeStay(Zone)"}},
        {"Zone", false, {"Zone.VolumeEnter(Wheel)", "Zone.VolumeStay(Wheel)"}},
        {"Zone", true, {"Zone.ContactEnter(Wheel)", "Zone.ContactStay(Wheel)"}},
        {"Cart", true, {"Cart.ContactEnter(Zone)", "Cart.ContactStay(Zone)"}},
    };
    for (const Case& c : cases) {
        // On a floor the cart rests under gravity; in a zone it floats where it was put.
        physics().SetGravity(c.solidZone ? Vector3(0, -9.81f, 0) : Vector3(0.0f));
        GameObject& zone = Box("Zone", Vector3(0, -0.5f, 0), Vector3(10, 1, 10), !c.solidZone);
        GameObject& cart = world.CreateGameObject("Cart");
        cart.GetTransform().SetPosition(Vector3(0, c.solidZone ? 0.5f : 0.45f, 0));
        cart.AddComponent<Engine::Rigidbody>();
        GameObject& wheel = cart.CreateChild("Wheel");
        wheel.AddComponent<Engine::BoxCollider>();
        // Three steps of touching with no listener, so the pair is well settled before anyone asks
        // about it.
        world.RunFrames(3);
        trace.clear();
        // The names are wrapped in std::string so that their text is compared; comparing two const
        // char* would compare addresses.
        GameObject& listener = c.listener == std::string("Zone") ? zone : c.listener == std::string("Cart") ? cart : wheel;
        Listen(listener, true);
        world.RunFrames(2);
        EXPECT_EQ(trace, c.expected) << c.listener << (c.solidZone ? " on a floor" : " in a zone");
        // The next case makes a zone and a cart of the same names. The frame that follows lets the
        // destruction finish, and the clear drops any exits it caused.
        world.Destroy(zone);
        world.Destroy(cart);
        world.RunFrames(1);
        trace.clear();
    }
}

// Who listens to a collider's pairs is kept between steps; a collider that moves under another body
// takes that body's listeners, though no object's components changed.
TEST_F(PhysicsWorldTest, AColliderMovedUnderAListeningBodyIsHeardFromItsEnter) {
    physics().SetGravity(Vector3(0.0f));
    Box("Zone", Vector3(0, -0.5f, 0), Vector3(10, 1, 10), true);
    GameObject& silent = world.CreateGameObject("Silent");
    silent.GetTransform().SetPosition(Vector3(0, 0.45f, 0));
    silent.AddComponent<Engine::Rigidbody>();
    GameObject& wheel = silent.CreateChild("Wheel");
    wheel.AddComponent<Engine::BoxCollider>();
    // Has a body and a recorder but no collider, so it can hear nothing until one is moved under
    // it.
    GameObject& listening = world.CreateGameObject("Listening");
    listening.GetTransform().SetPosition(Vector3(3, 0.45f, 0));
    listening.AddComponent<Engine::Rigidbody>();
    Listen(listening, true);
    world.RunFrames(3);
    // The wheel has been in the zone for three steps, but neither its own body nor the zone
    // listens.
    EXPECT_TRUE(trace.empty());
    // The zone covers x from -5 to 5, so the wheel is inside it under either body, at 0 or at 3.
    // What changes is only whose body it belongs to.
    wheel.GetTransform().SetParent(&listening.GetTransform());
    world.RunFrames(2);
    EXPECT_EQ(trace, (Trace{"Listening.VolumeEnter(Zone)", "Listening.VolumeStay(Zone)"}));
}

}  // namespace

namespace {

// Hears enters and exits only, as most of the game's volumes do: a step whose pairs all rest as they
// were then owes nobody an event.
class EdgeRecorder : public Engine::Component {
public:
    explicit EdgeRecorder(Trace* trace) : trace(trace) {}
    // Points to the test's own trace and does not own it.
    Trace* trace;
    // Writes the same form as the other recorder, such as "Zone.VolumeEnter(A)", so that both can
    // share one trace.
    void Note(const char* hook, const Engine::Collider* other) {
        trace->push_back(GetGameObject().Name() + "." + hook + "(" + other->GetGameObject().Name() + ")");
    }
    void OnVolumeEnter(Engine::Collider& other) override { Note("VolumeEnter", &other); }
    void OnVolumeExit(Engine::Collider& other) override { Note("VolumeExit", &other); }
    void OnContactEnter(const Engine::Collision& c) override { Note("ContactEnter", c.GetCollider()); }
    void OnContactExit(const Engine::Collision& c) override { Note("ContactExit", c.GetCollider()); }
};

// What changes among pairs that have rested for a while, and what the zone hears of it.
struct RestingCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // test and its zone as arguments.
    void (*change)(PhysicsWorldTest& test, GameObject& zone);
    Trace expected;
};

class RestingPairs : public PhysicsWorldTest, public ::testing::WithParamInterface<RestingCase> {};

// The object must exist, as the result of Find is used without a check.
void Move(PhysicsWorldTest& test, const char* name, const Vector3& to) {
    test.world.Find(name)->GetTransform().SetPosition(to);
}

TEST_P(RestingPairs, ZoneHearsExactlyWhatChanged) {
    // Covers x from -2 to 2 and y and z from -1 to 1. A, B and D lie inside, more than a diameter
    // from one another, and C waits outside at x = 10, so the zone's pairs are the only ones.
    GameObject& zone = Box("Zone", Vector3(0), Vector3(4, 2, 2), true);
    zone.AddComponent<EdgeRecorder>(&trace);
    Ball("A", Vector3(-1, 0, 0), 0.25f, false, BodyKind::Dynamic);
    Ball("B", Vector3(1, 0, 0), 0.25f, false, BodyKind::Dynamic);
    Ball("C", Vector3(10, 0, 0), 0.25f, false, BodyKind::Kinematic);
    Ball("D", Vector3(0, 0.7f, 0), 0.25f, false, BodyKind::Dynamic);
    world.RunFrames(2);
    EXPECT_EQ(trace, (Trace{"Zone.VolumeEnter(A)", "Zone.VolumeEnter(B)", "Zone.VolumeEnter(D)"}));
    trace.clear();
    // Twenty steps with nothing to report, so the change that follows meets pairs that have long
    // been at rest.
    world.RunFrames(20);
    EXPECT_TRUE(trace.empty()) << trace.front();
    GetParam().change(*this, zone);
    // The second step shows whether a change is reported twice; for the listener of stays it gives
    // a second round.
    world.RunFrames(2);
    EXPECT_EQ(trace, GetParam().expected);
}

// Events come pair by pair in the order the balls were made, so when the zone turns solid A's exit
// and enter both come before B's. The late listener for stays hears no enter: the first recorder
// had these pairs tracked already, so for them the touch is not new.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestingPairs,
    ::testing::Values(
        RestingCase{"NothingChanges", [](PhysicsWorldTest&, GameObject&) {}, {}},
        RestingCase{"OneLeaves", [](PhysicsWorldTest& t, GameObject&) { Move(t, "A", Vector3(-10, 0, 0)); },
                    {"Zone.VolumeExit(A)"}},
        RestingCase{"OneComes", [](PhysicsWorldTest& t, GameObject&) { Move(t, "C", Vector3(0, 0, 0.5f)); },
                    {"Zone.VolumeEnter(C)"}},
        RestingCase{"OneLeavesAsAnotherComes",
                    [](PhysicsWorldTest& t, GameObject&) {
                        // Both moves fall between the same two steps, so the number of touching
                        // balls stays at three and only which ones they are has changed.
                        Move(t, "A", Vector3(-10, 0, 0));
                        Move(t, "C", Vector3(0, 0, 0.5f));
                    },
                    {"Zone.VolumeExit(A)", "Zone.VolumeEnter(C)"}},
        RestingCase{"TheZoneTurnsSolid",
                    [](PhysicsWorldTest&, GameObject& zone) { zone.GetComponent<Engine::Collider>()->SetIsTrigger(false); },
                    {"Zone.VolumeExit(A)", "Zone.ContactEnter(A)", "Zone.VolumeExit(B)", "Zone.ContactEnter(B)",
                     "Zone.VolumeExit(D)", "Zone.ContactEnter(D)"}},
        RestingCase{"AStayListenerJoins",
                    [](PhysicsWorldTest& t, GameObject& zone) { zone.AddComponent<TouchRecorder>(&t.trace, true); },
                    {"Zone.VolumeStay(A)", "Zone.VolumeStay(B)", "Zone.VolumeStay(D)", "Zone.VolumeStay(A)",
                     "Zone.VolumeStay(B)", "Zone.VolumeStay(D)"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
