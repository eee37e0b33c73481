/*
 * Builds a jointed three-limb figure and checks how a ragdoll passes between following its object
 * and being simulated: knocked free, at rest, animated again, paused, switched off and on. The
 * fixture's constructor lays out floor, limbs, joints and ragdoll, and the tests act through the
 * pointers it keeps, advancing the world frame by frame. A separate parameterised suite uses one
 * loose limb to check that a hit is limited axis by axis.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace PhysicsTest;
using Engine::CharacterJoint;
using Engine::ForceMode;
using Engine::GameObject;
using Engine::Ragdoll;
using Engine::Rigidbody;
using Engine::Vector3;

namespace {

// A three-limb figure standing on a floor: pelvis, spine on the pelvis, head on the spine, each limb
// a box body under the one before, tied by ball joints where they meet.
class RagdollTest : public PhysicsWorldTest {
protected:
    // Local offsets add up down the chain, so the limbs start at heights 1, 1.4 and 1.85. The
    // floor's top is at y = 0 and the pelvis box ends at 0.85, so a freed figure has room to fall.
    // Changing an offset here changes numbers used in WorstGap and in the tests.
    RagdollTest() {
        physics().SetGravity(Vector3(0, -9.81f, 0));
        Box("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
        figure = &world.CreateGameObject("Skarnid");
        animator = &figure->AddComponent<Engine::Animator>();
        pelvis = &Limb("Pelvis", *figure, Vector3(0, 1, 0), Vector3(0.4f, 0.3f, 0.3f));
        spine = &Limb("Spine", pelvis->GetGameObject(), Vector3(0, 0.4f, 0), Vector3(0.3f, 0.4f, 0.3f));
        head = &Limb("Head", spine->GetGameObject(), Vector3(0, 0.45f, 0), Vector3(0.25f));
        // Both anchors are in the upper limb's own space: the spine joint sits at height 1.4 - 0.2
        // = 1.2, the head joint at 1.85 - 0.2 = 1.65.
        Joint(*spine, *pelvis, Vector3(0, -0.2f, 0));
        Joint(*head, *spine, Vector3(0, -0.2f, 0));
        ragdoll = &figure->AddComponent<Ragdoll>();
        ragdoll->rootBone = &pelvis->GetGameObject();
    }

    Rigidbody& Limb(const std::string& name, GameObject& parent, const Vector3& local, const Vector3& size) {
        GameObject& o = parent.CreateChild(name);
        o.GetTransform().SetLocalPosition(local);
        o.AddComponent<Engine::BoxCollider>().SetSize(size);
        return o.AddComponent<Rigidbody>();
    }
    void Joint(Rigidbody& limb, Rigidbody& onto, const Vector3& anchor) {
        auto& joint = limb.GetGameObject().AddComponent<CharacterJoint>();
        joint.connectedBody = &onto;
        joint.anchor = anchor;
    }
    // How far apart the two halves of a joint are: 0 while it holds.
    static float Gap(const Rigidbody& limb, const Vector3& anchor, const Rigidbody& onto, const Vector3& ontoAnchor) {
        // Each anchor goes through its own limb's transform, so the two points are compared in
        // world space whatever way the limbs have turned.
        return glm::length(limb.GetTransform().TransformPoint(anchor) - onto.GetTransform().TransformPoint(ontoAnchor));
    }
    // The second anchor of each pair is the joint point as the lower limb sees it: 0.4 - 0.2 = 0.2
    // on the pelvis and 0.45 - 0.2 = 0.25 on the spine. They must be kept in step with the offsets
    // and anchors in the constructor.
    float WorstGap() const {
        return std::max(Gap(*spine, Vector3(0, -0.2f, 0), *pelvis, Vector3(0, 0.2f, 0)),
                        Gap(*head, Vector3(0, -0.2f, 0), *spine, Vector3(0, 0.25f, 0)));
    }
    bool LimbsKinematic() const { return pelvis->IsKinematic() && spine->IsKinematic() && head->IsKinematic(); }
    // Runs until every limb has moved no faster than `speed` for a quarter second; false if never.
    bool RunUntilRest(float speed, int maxFrames) {
        int still = 0;
        for (int i = 0; i < maxFrames; ++i) {
            world.RunFrames(1);
            // One frame above the speed starts the count again, so a limb that pauses at the top
            // of a swing does not pass for rest. At 0.02 s a frame it takes 13 in a row: 12 give
            // 0.24 s, 13 give 0.26 s.
            still = ragdoll->IsResting(speed) ? still + 1 : 0;
            if (still * 0.02f >= 0.25f) return true;
        }
        return false;
    }

    GameObject* figure = nullptr;
    Engine::Animator* animator = nullptr;
    Rigidbody* pelvis = nullptr;
    Rigidbody* spine = nullptr;
    Rigidbody* head = nullptr;
    Ragdoll* ragdoll = nullptr;
};

TEST_F(RagdollTest, AnAnimatedFigureIsKinematicAndGoesWhereItsObjectGoes) {
    ASSERT_EQ(ragdoll->Limbs().size(), 3u);
    world.RunFrames(50);
    EXPECT_TRUE(LimbsKinematic());
    EXPECT_FALSE(ragdoll->IsFree());
    EXPECT_EQ(pelvis->GetTransform().Position(), Vector3(0, 1, 0));  // gravity does not take it
    // Only the parent object is moved; one frame later the head must be at 1 + 0.4 + 0.45 = 1.85
    // above it.
    figure->GetTransform().SetPosition(Vector3(3, 0, -2));
    world.RunFrames(1);
    EXPECT_LT(glm::length(head->GetTransform().Position() - Vector3(3, 1.85f, -2)), 1e-5f);
    EXPECT_LT(glm::length(ragdoll->RootPosition() - Vector3(3, 1, -2)), 1e-5f);
}

TEST_F(RagdollTest, AKnockOverFreesTheFigureWhichFallsInOnePieceRestsAndStandsUpAgain) {
    ragdoll->ApplyForce(pelvis, Vector3(0, 1, 3), ForceMode::VelocityChange, 0.35f);
    EXPECT_TRUE(ragdoll->IsFree());
    EXPECT_FALSE(animator->Enabled());
    EXPECT_FALSE(pelvis->IsKinematic());
    world.RunFrames(5);
    EXPECT_GT(ragdoll->FastestLimbSpeed(), 1.0f);
    ASSERT_TRUE(RunUntilRest(0.05f, 50 * 10));
    EXPECT_LT(WorstGap(), 0.05f);
    // The floor's top is y = 0, so a limb centre below it would have sunk through.
    for (const Rigidbody* limb : {pelvis, spine, head}) EXPECT_GT(limb->GetTransform().Position().y, 0.0f);
    EXPECT_GT(pelvis->GetTransform().Position().z, 0.2f);  // it went the way it was pushed
    EXPECT_LT(head->GetTransform().Position().y, 1.0f);    // and lies on the floor

    // Standing up: the limbs take their animated pose again and follow the object.
    const Vector3 lying = ragdoll->RootPosition();
    // Only x and z come from where the figure lies. The height goes back to 0, so the pelvis, 1
    // above its object, must stand at 1 again.
    figure->GetTransform().SetPosition(Vector3(lying.x, 0, lying.z));
    ragdoll->Animate();
    EXPECT_TRUE(LimbsKinematic());
    EXPECT_TRUE(animator->Enabled());
    EXPECT_EQ(spine->GetTransform().LocalPosition(), Vector3(0, 0.4f, 0));
    world.RunFrames(25);
    EXPECT_NEAR(pelvis->GetTransform().Position().y, 1.0f, 1e-5f);
    // Nothing of the fall's speed may be left once the limbs are animated.
    EXPECT_EQ(pelvis->Velocity(), Vector3(0.0f));
}

struct ClampCase {
    const char* name;
    Vector3 force;
    float limit;
    Vector3 velocity;  // of a 2 kg limb after the impulse
};

class ClampedImpulses : public PhysicsWorldTest, public ::testing::WithParamInterface<ClampCase> {};

// The limit applies to the impulse before the mass divides it: 1000 is held to 50, and 50 / 2 kg
// gives 25. Each axis is cut alone, so (1000, -80, 20) becomes (50, -50, 20) and its direction
// changes.
TEST_P(ClampedImpulses, EachAxisOfAHitIsHeldWithinTheLimit) {
    const ClampCase& c = GetParam();
    GameObject& crate = world.CreateGameObject("Crate");
    GameObject& limb = crate.CreateChild("Limb");
    limb.AddComponent<Engine::SphereCollider>().SetRadius(0.3f);
    Rigidbody& body = limb.AddComponent<Rigidbody>();
    body.SetMass(2.0f);
    Ragdoll& ragdoll = crate.AddComponent<Ragdoll>();
    ragdoll.maxForceComponent = c.limit;
    ragdoll.ApplyForce(&body, c.force, ForceMode::Impulse, 0.0f);
    world.RunFrames(1);
    EXPECT_NEAR(body.Velocity().x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, c.velocity.y, 1e-4f);
    EXPECT_NEAR(body.Velocity().z, c.velocity.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClampedImpulses,
    ::testing::Values(ClampCase{"WithinTheLimit", Vector3(10, 0, -4), 50.0f, Vector3(5, 0, -2)},
                      ClampCase{"EachAxisHeld", Vector3(1000, -80, 20), 50.0f, Vector3(25, -25, 10)},
                      ClampCase{"ALowerLimit", Vector3(30, 30, 0), 5.0f, Vector3(2.5f, 2.5f, 0)},
                      ClampCase{"ZeroLimitStillFreesTheLimb", Vector3(30, 30, 0), 0.0f, Vector3(0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RagdollTest, IgnoredPairsSurviveThePoolTakingTheFigureBackAndJointsIgnoreTheirLimbs) {
    // The player's body, which the enemy's limbs pass through.
    GameObject& player = Box("Player", Vector3(0, 1, 2), Vector3(2, 2, 1));
    // The closing check for no ContactEnter depends on the player being listened to before the
    // first frame.
    Listen(player);
    auto& playerCollider = *player.GetComponent<Engine::Collider>();
    for (Rigidbody* limb : {pelvis, spine, head})
        physics().IgnoreCollision(*limb->GetComponent<Engine::Collider>(), playerCollider);
    world.RunFrames(2);
    // The joints were made at the first step, and their limbs ignore each other from then on.
    EXPECT_TRUE(physics().GetIgnoreCollision(*pelvis->GetComponent<Engine::Collider>(),
                                             *spine->GetComponent<Engine::Collider>()));
    figure->SetActive(false);  // back to the pool
    world.RunFrames(2);
    figure->SetActive(true);  // handed out again: standing, animated
    EXPECT_TRUE(LimbsKinematic());
    // The pairs are not ignored a second time after reactivation, so this shows that the first
    // call still holds.
    for (Rigidbody* limb : {pelvis, spine, head})
        EXPECT_TRUE(physics().GetIgnoreCollision(*limb->GetComponent<Engine::Collider>(), playerCollider));
    // Thrown into the player: it passes through and lands behind.
    ragdoll->ApplyForce(nullptr, Vector3(0, 2, 6), ForceMode::VelocityChange);
    ASSERT_TRUE(RunUntilRest(0.05f, 50 * 10));
    EXPECT_TRUE(Only("ContactEnter").empty()) << Only("ContactEnter").front();
    // The player's box spans z from 1.5 to 2.5, so a pelvis past 2.5 has crossed all of it.
    EXPECT_GT(pelvis->GetTransform().Position().z, 2.5f);
    EXPECT_LT(WorstGap(), 0.05f);
}

TEST_F(RagdollTest, PausingAFreeFigureHoldsItAndResumingGivesBackItsVelocities) {
    ragdoll->Pause();  // animated: nothing to hold
    EXPECT_FALSE(ragdoll->IsPaused());
    ragdoll->ApplyForce(nullptr, Vector3(0, 3, 2), ForceMode::VelocityChange);
    world.RunFrames(3);
    // Read before Pause, because the paused limbs are held still; Resume must give back exactly
    // this value, with no step in between.
    const Vector3 velocity = pelvis->Velocity();
    ragdoll->Pause();
    EXPECT_TRUE(ragdoll->IsPaused());
    const Vector3 held = pelvis->GetTransform().Position();
    world.RunFrames(20);
    EXPECT_EQ(pelvis->GetTransform().Position(), held);
    ragdoll->Resume();
    EXPECT_EQ(pelvis->Velocity(), velocity);
    world.RunFrames(1);
    // At roughly 3 m/s one 0.02 s step covers about 0.06 m, well over the bound.
    EXPECT_GT(glm::length(pelvis->GetTransform().Position() - held), 0.01f);
    // A hit while paused sets the held limbs going again.
    ragdoll->Pause();
    ragdoll->AddForce(head, Vector3(4, 0, 0), ForceMode::VelocityChange, 0.0f);
    EXPECT_FALSE(ragdoll->IsPaused());
    // Asks that no limb is kinematic; a false LimbsKinematic() would already be satisfied by one
    // free limb.
    EXPECT_FALSE(pelvis->IsKinematic() || spine->IsKinematic() || head->IsKinematic());
    world.RunFrames(1);
    EXPECT_GT(head->Velocity().x, 1.0f) << "given as it is";
}

// The joints are made while the sphere is off, so it has to be picked up when it is switched on.
// It reaches down to 1.4 - 0.3 = 1.1, inside the pelvis box whose top is at 1.15; if the two
// collided, they would be pushed apart against the joint.
TEST_F(RagdollTest, ALimbColliderSwitchedOnAfterTheJointWasMadeIgnoresItsNeighbourToo) {
    auto& late = spine->GetGameObject().AddComponent<Engine::SphereCollider>();
    late.SetRadius(0.3f);
    late.SetEnabled(false);
    world.RunFrames(2);
    late.SetEnabled(true);
    world.RunFrames(2);
    EXPECT_TRUE(physics().GetIgnoreCollision(late, *pelvis->GetComponent<Engine::Collider>()));
    EXPECT_TRUE(physics().GetIgnoreCollision(late, *head->GetComponent<Engine::Collider>()));
    ragdoll->ApplyForce(nullptr, Vector3(0, 0, 1), ForceMode::VelocityChange);
    ASSERT_TRUE(RunUntilRest(0.05f, 50 * 10));
    EXPECT_LT(WorstGap(), 0.05f) << "the new collider does not push the figure apart";
}

}  // namespace
