// The surge row: a pooled row of segments placed ahead along z, each pulsing and despawning after
// something leaves it, and the row running on ahead by one segment each time.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/fx/CollisionExitEnabler.h"
#include "common/fx/RimPulse.h"
#include "common/fx/SurgePipePlacer.h"
#include "common/fx/SurgeVFXPool.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "tests/common/support/EffectFixture.h"

namespace CommonTest {
namespace {

using Common::FX::CollisionExitEnabler;
using Common::FX::RimPulse;
using Common::FX::SurgePipePlacer;
using Common::FX::SurgeVFXPool;
using Engine::GameObject;
using QuorvexVR::Application::Pools::Pool;
using QuorvexVR::Application::Pools::PoolMember;

// The fixture builds a segment template, a pool and a placer by hand, and the placer lays its row
// once Begin activates it. From there a test leaves a segment, lets time pass and reads the row
// back as the z positions of the pool's active children. Most tests report the exit directly
// through Ship and Leave, which keeps its timing exact; the last one lets a moving body cause it
// through the physics world. The pool and the placer have to be set up before Begin, because the
// row is laid in its first frame.
class SurgeRow : public EffectTest {
protected:
    SurgeRow() {
        world.GetSubsystem<Engine::PhysicsWorld>().SetGravity(Engine::Vector3(0.0f));
        segmentTemplate = &Timed("Segment");
        // An exit counts only from a segment with this tag; a test below removes it to show so.
        segmentTemplate->SetTag("Wall");
        auto& member = segmentTemplate->AddComponent<PoolMember>();
        // One unit deep along z, with segments 6 apart, leaves 5 units free between neighbours, so
        // a ship is out of one volume before it enters the next.
        segmentTemplate->AddComponent<Engine::BoxCollider>().SetSize({4.0f, 4.0f, 1.0f});
        segmentTemplate->GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        segmentTemplate->AddComponent<Engine::MeshRenderer>().SetSharedMaterial(
            std::make_shared<Engine::Material>("Surge"));
        auto& rim = segmentTemplate->AddComponent<RimPulse>();
        rim.rimColorActive = {0, 1, 1, 1};
        rim.rimColorOff = {0, 0, 0, 1};
        segmentTemplate->AddComponent<SurgeVFXPool>().poolMember.Reset(&member);
        segmentTemplate->CreateChild("Sparks").AddComponent<Engine::ParticleSystem>();

        placerObject = &world.CreateGameObject("Surge");
        // Stays inactive until Begin, so a test can still change or initialize the pool before the
        // placer starts.
        placerObject->SetActive(false);
        placerObject->GetTransform().SetPosition({0.0f, 1.0f, 10.0f});
        GameObject& poolObject = placerObject->CreateChild("Segments");
        pool = &poolObject.AddComponent<Pool>();
        pool->memberTemplate.Reset(&member);
        placer = &placerObject->AddComponent<SurgePipePlacer>();
        placer->segmentPool.Reset(pool);
        // With the placer at z 10 and a spacing of 6, four segments stand at 10, 16, 22 and 28.
        placer->segmentCount = 4;
    }

    void Begin() {
        placerObject->SetActive(true);
        world.Step();
    }
    // Returned segments stay under the pool as inactive children, so they are filtered out. The
    // sort is needed because reused segments make the child order differ from the row's order;
    // after it, front() is the segment nearest the start.
    std::vector<GameObject*> Live() const {
        std::vector<GameObject*> out;
        for (GameObject* child : pool->GetGameObject().Children())
            if (child->ActiveSelf()) out.push_back(child);
        std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
            return a->GetTransform().Position().z < b->GetTransform().Position().z;
        });
        return out;
    }
    std::vector<float> LiveZ() const {
        std::vector<float> z;
        for (GameObject* o : Live()) z.push_back(o->GetTransform().Position().z);
        return z;
    }
    // Created on first use and without a collider, so its exits come only from Leave. The ship
    // pointer is null until then.
    CollisionExitEnabler& Ship() {
        if (!ship) {
            GameObject& o = world.CreateGameObject("Ship");
            ship = &o.AddComponent<CollisionExitEnabler>();
        }
        return *ship;
    }
    void Leave(GameObject& segment) { Ship().OnVolumeExit(*segment.GetComponent<Engine::BoxCollider>()); }
    // The added half rounds to the nearest frame, so a product just below a whole number doesn't
    // lose one: 2.1 s is 126 frames.
    void Seconds(double s) { world.RunFrames(static_cast<int>(s * 60.0 + 0.5)); }

    GameObject* segmentTemplate = nullptr;
    GameObject* placerObject = nullptr;
    Pool* pool = nullptr;
    SurgePipePlacer* placer = nullptr;
    CollisionExitEnabler* ship = nullptr;
};

TEST_F(SurgeRow, TheRowIsLaidAheadAndEachDespawnPlacesTheNextAfterTheLast) {
    Begin();
    EXPECT_EQ(LiveZ(), (std::vector<float>{10, 16, 22, 28}));
    for (GameObject* o : Live()) {
        EXPECT_FLOAT_EQ(o->GetTransform().Position().y, 1.0f);
        EXPECT_FLOAT_EQ(o->GetTransform().Position().x, 0.0f);
    }
    // One more than the row's four, because the next segment is taken while the left one has not
    // yet gone back to the pool.
    EXPECT_EQ(pool->maxCount, 5);
    EXPECT_TRUE(Engine::Log::Contains("The segment pool on Segments grows from 3 to 5 to hold the surge row on Surge"));

    // Leaving the front segment each time, the row runs on: one more at the end, the front one gone.
    const std::vector<std::vector<float>> rows = {
        {16, 22, 28, 34}, {22, 28, 34, 40}, {28, 34, 40, 46}, {34, 40, 46, 52}, {40, 46, 52, 58}, {46, 52, 58, 64},
    };
    // Each round moves the row by one spacing, so six rounds take its end from 28 to 28 + 6 * 6 =
    // 64. The 2.1 s are enough for the left segment to despawn.
    for (const auto& expected : rows) {
        Leave(*Live().front());
        Seconds(2.1);
        EXPECT_EQ(LiveZ(), expected);
    }
    // Ten segments were placed in all from a pool of five, so those that were left did go back and
    // were used again.
    EXPECT_EQ(pool->SpawnedCount(), 4u);
    EXPECT_EQ(placer->lastPosition, Engine::Vector3(0.0f, 1.0f, 64.0f));
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
}

TEST_F(SurgeRow, ALeftSegmentPulsesAndPlaysUntilItsDelayThenResetsAndReturns) {
    Begin();
    GameObject& front = *Live().front();
    auto& rim = *front.GetComponent<RimPulse>();
    auto& sparks = *front.GetComponentInChildren<Engine::ParticleSystem>();
    // The segment draws with an instance of its own, so its pulse doesn't colour the others.
    // Holding the pointer also lets the test read the colour after the segment has despawned.
    const Engine::MaterialPtr own = front.GetComponent<Engine::MeshRenderer>()->SharedMaterial();
    EXPECT_EQ(own->Name(), "Surge (Instance)");

    Leave(front);
    // Checked with no frame in between: the effects start within the exit call itself.
    EXPECT_TRUE(rim.rimPulseEffect.IsRunning());
    EXPECT_TRUE(sparks.IsPlaying());
    EXPECT_EQ(own->GetColor("_RimColor"), rim.rimColorActive);
    Seconds(0.5);
    EXPECT_TRUE(own->HasProperty("_RimPower"));
    EXPECT_TRUE(front.ActiveSelf());
    Seconds(1.6);
    EXPECT_FALSE(front.ActiveSelf());
    EXPECT_FALSE(sparks.IsPlaying());
    // The colour is put back on despawn, so a reused segment doesn't come out already lit.
    EXPECT_EQ(own->GetColor("_RimColor"), rim.rimColorOff);
}

TEST_F(SurgeRow, LeavingTwiceWithinTheDelayRestartsTheWaitAndPlacesOneSegment) {
    Begin();
    GameObject& front = *Live().front();
    Leave(front);
    Seconds(1.0);
    // The second exit comes 1 s into the wait. Had the first wait kept running, the segment would
    // be gone by the check at 2.5 s.
    Leave(front);
    Seconds(1.5);
    EXPECT_TRUE(front.ActiveSelf()) << "2.5 s after the first exit, 1.5 s after the second";
    EXPECT_EQ(LiveZ(), (std::vector<float>{10, 16, 22, 28}));
    // Now 2.1 s after the second exit, so the restarted wait is over.
    Seconds(0.6);
    EXPECT_FALSE(front.ActiveSelf());
    EXPECT_EQ(LiveZ(), (std::vector<float>{16, 22, 28, 34}));
    // Leaves time for a leftover first wait to place a second segment, which would show as an
    // extra position.
    Seconds(3.0);
    EXPECT_EQ(LiveZ(), (std::vector<float>{16, 22, 28, 34})) << "exactly one next segment";
}

TEST_F(SurgeRow, AnExitFromSomethingNotTaggedWallTriggersNothing) {
    Begin();
    GameObject& front = *Live().front();
    front.SetTag("Untagged");
    Leave(front);
    EXPECT_TRUE(ship->surgeVFX) << "the segment is still remembered";
    EXPECT_FALSE(front.GetComponentInChildren<Engine::ParticleSystem>()->IsPlaying());
    Seconds(3.0);
    EXPECT_EQ(LiveZ(), (std::vector<float>{10, 16, 22, 28}));
}

TEST_F(SurgeRow, APoolAlreadySetUpTooSmallIsReportedAndARowItCannotFillIsSaidOnce) {
    pool->Type = Pool::PoolType::Fixed;
    pool->maxCount = 4;
    // Set up before the placer starts, so the placer can only report the shortage, where in the
    // first test it raised the limit from 3 to 5.
    pool->Initialize();
    Begin();
    EXPECT_EQ(LiveZ(), (std::vector<float>{10, 16, 22, 28}));
    EXPECT_TRUE(Engine::Log::Contains("The segment pool on Segments holds 4; the surge row on Surge needs 5"));
    // All four segments are out when the next one is asked for, so none can be placed and the row
    // shrinks to three.
    Leave(*Live().front());
    Seconds(2.1);
    EXPECT_EQ(Engine::Log::Count("The segment pool on Segments has no segment left for the surge row on Surge"), 1u);
    EXPECT_EQ(LiveZ(), (std::vector<float>{16, 22, 28})) << "the segment still goes back";
}

// The whole loop through the physics world: a ship flying the row leaves one segment after another.
TEST_F(SurgeRow, AShipFlyingTheRowKeepsItRunningAheadOfIt) {
    Begin();
    GameObject& shipObject = world.CreateGameObject("Ship");
    shipObject.SetActive(false);
    shipObject.GetTransform().SetPosition({0.0f, 1.0f, 8.0f});
    shipObject.AddComponent<Engine::SphereCollider>().SetRadius(0.25f);
    shipObject.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
    shipObject.AddComponent<CollisionExitEnabler>();
    shipObject.SetActive(true);
    // At 6 units a second the ship passes one segment each second. It starts at z 8 and is at
    // about 56 after the eight seconds.
    shipObject.GetComponent<Engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 6.0f});
    for (int second = 0; second < 8; ++second) {
        Seconds(1.0);
        const std::vector<float> z = LiveZ();
        // Guards the back() below, which must not be called on an empty row.
        ASSERT_FALSE(z.empty());
        for (std::size_t i = 1; i < z.size(); ++i) EXPECT_FLOAT_EQ(z[i] - z[i - 1], 6.0f) << "second " << second;
        EXPECT_GT(z.back(), shipObject.GetTransform().Position().z) << "the row stays ahead";
    }
    // The row ended at 28, so 52 means at least four segments were placed by real exits.
    EXPECT_GE(placer->lastPosition.z, 52.0f);
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace CommonTest
