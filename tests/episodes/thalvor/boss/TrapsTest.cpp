// The track's traps through the running level: a trap door's lid cycle and its spawner, and a track
// module's boss volume, which wakes its children for the boss alone, hides them again after its timer
// or on the module's reuse, and slows time once when the player comes near.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "episodes/thalvor/boss/BossProjectileSpawn.h"
#include "episodes/thalvor/boss/LevelModuleBossTrigger.h"
#include "episodes/thalvor/boss/TrapDoorScript.h"
#include "episodes/thalvor/fx/SlowDown.h"
#include "tests/episodes/thalvor/boss/AttackWorld.h"

namespace {

using namespace ThalvorTest;
using Engine::Vector3;
using Thalvor::Boss::LevelModuleBossTrigger;
using Thalvor::Boss::TrapDoorScript;

class Traps : public AttackWorld {
protected:
    TrapDoorScript& Door() {
        Engine::GameObject& floor = levelScene->CreateGameObject("Trap Floor");
        return BossAttackContent::BuildTrapDoor(floor, Vector3(0.0f, -20.0f, 200.0f),
                                                *Hub().phaseThreeProjectileSpawners.front()->projectilePool);
    }
    // One state change of the door: the engine time it came at and whether the lid opened.
    struct Change {
        double at;
        bool open;
        bool spawnerOn;
    };
    // The door's changes over `seconds`, checking at every frame that the lid, its collider and the
    // spawner agree with its state.
    std::vector<Change> Watch(TrapDoorScript& door, double seconds, std::vector<double>* spawnerOffs = nullptr) {
        std::vector<Change> changes;
        bool open = door.hingeOpen, spawning = door.spawnerRef->ActiveSelf();
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            world.Step();
            const double now = Engine::Time::Now();
            if (door.hingeOpen != open) changes.push_back({now, open = door.hingeOpen, door.spawnerRef->ActiveSelf()});
            if (spawnerOffs && spawning && !door.spawnerRef->ActiveSelf()) spawnerOffs->push_back(now);
            spawning = door.spawnerRef->ActiveSelf();
            EXPECT_EQ(door.colliderRef->Enabled(), door.hingeOpen) << "at " << now;
            EXPECT_NEAR(door.lidHinge->GetTransform().EulerAngles().z, door.hingeOpen ? 310.0f : 0.0f, 1e-3f) << "at " << now;
        }
        return changes;
    }
};

TEST_F(Traps, ATrapDoorOpensForFourToNineSecondsClosesForUpToFiveAndStopsFiringTwoBeforeClosing) {
    ASSERT_TRUE(ReachThalvor());
    TrapDoorScript& door = Door();
    ASSERT_TRUE(door.CallNamed("startPhase3"));
    EXPECT_FALSE(door.colliderRef->Enabled());
    std::vector<double> offs;
    const std::vector<Change> changes = Watch(door, 60.0, &offs);
    ASSERT_GE(changes.size(), 6u);
    EXPECT_TRUE(changes.front().open);
    for (std::size_t i = 1; i + 1 < changes.size(); ++i) {
        const double lasted = changes[i + 1].at - changes[i].at;
        // Whole seconds, to the frame.
        EXPECT_NEAR(lasted, std::round(lasted), 1.5 / 60.0) << "change " << i;
        if (changes[i].open) {
            EXPECT_GE(lasted, 4.0 - 0.02) << "open, change " << i;
            EXPECT_LE(lasted, 9.0 + 0.02) << "open, change " << i;
            EXPECT_TRUE(changes[i].spawnerOn);
        } else {
            EXPECT_LE(lasted, 5.0 + 0.02) << "closed, change " << i;
        }
    }
    // From the second opening on, the spawner goes off two seconds before the lid closes.
    for (std::size_t i = 2; i + 1 < changes.size(); ++i) {
        if (!changes[i].open) continue;
        const double closing = changes[i + 1].at;
        bool found = false;
        for (double off : offs) found = found || std::abs(off - (closing - 2.0)) < 1.5 / 60.0;
        EXPECT_TRUE(found) << "opening " << i;
    }
    const Engine::Handle<TrapDoorScript> gone(&door);
    ASSERT_TRUE(door.CallNamed("destroyTrapdoor"));
    world.Step();
    EXPECT_FALSE(gone.Get());
    world.RunFrames(600);
}

TEST_F(Traps, ATrapDoorWithoutAStartDelayOpensAtTheNextDelayedCallsAndClosesAtTheOneAfter) {
    ASSERT_TRUE(ReachThalvor());
    TrapDoorScript& door = Door();
    // The first seed whose first whole second of the start delay is -1 or 0.
    std::uint64_t seed = 1;
    for (;; ++seed) {
        Engine::Random::InitState(seed);
        if (Engine::Random::Range(-1, 6) <= 0) break;
    }
    Engine::Random::InitState(seed);
    door.startPhase3();
    ASSERT_LE(door.rand, 0.0f);
    world.Step();
    EXPECT_TRUE(door.hingeOpen);
    EXPECT_TRUE(door.spawnerRef->ActiveSelf());
    world.Step();
    EXPECT_FALSE(door.hingeOpen);
    EXPECT_FALSE(door.spawnerRef->ActiveSelf()) << "its stop came at once";
}

class ModuleTrigger : public Traps {
protected:
    struct Module {
        Engine::GameObject* module;
        LevelModuleBossTrigger* trigger;
        Engine::GameObject *rocks, *rock;
    };
    Module Build(bool timer) {
        Engine::GameObject& module = levelScene->CreateGameObject("Test Module");
        module.SetActive(false);
        module.GetTransform().SetPosition(level.player->GetTransform().Position() + Vector3(0.0f, 0.0f, 400.0f));
        auto& trigger = BossAttackContent::BuildModuleBossTrigger(module, Vector3(0.0f), Vector3(60.0f));
        trigger.useDisableTimer = timer;
        Engine::GameObject& rocks = trigger.GetGameObject().CreateChild("Falling Rocks");
        Engine::GameObject& rock = rocks.CreateChild("Rock");
        module.SetActive(true);
        return {&module, &trigger, &rocks, &rock};
    }
    // Something on `layer` swimming into the volume.
    void Enter(const Module& m, const char* layer) {
        Engine::GameObject& probe = levelScene->CreateGameObject("Probe");
        probe.SetLayer(world.GetLayers().NameToLayer(layer));
        probe.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
        probe.AddComponent<Engine::SphereCollider>().SetRadius(2.0f);
        probe.GetTransform().SetPosition(m.trigger->GetTransform().Position());
        world.RunFrames(2);
    }
};

TEST_F(ModuleTrigger, OnlyTheBossWakesTheChildrenAndTheTimerHidesThemAgain) {
    ASSERT_TRUE(ReachThalvor());
    const Module m = Build(true);
    EXPECT_FALSE(m.rocks->ActiveSelf());
    EXPECT_FALSE(m.rock->ActiveSelf());
    EXPECT_TRUE(m.trigger->GetGameObject().ActiveSelf());
    Enter(m, "Player");
    EXPECT_FALSE(m.rocks->ActiveSelf());
    Enter(m, "Boss");
    EXPECT_TRUE(m.rocks->ActiveSelf());
    EXPECT_TRUE(m.rock->ActiveSelf());
    ASSERT_TRUE(RunLevelSeconds(2.4));
    EXPECT_TRUE(m.rocks->ActiveSelf());
    ASSERT_TRUE(RunLevelSeconds(0.2));
    EXPECT_FALSE(m.rocks->ActiveInHierarchy());
    EXPECT_FALSE(m.rock->ActiveInHierarchy());
    EXPECT_TRUE(m.trigger->GetGameObject().ActiveSelf());
    ExpectNoErrors();
}

TEST_F(ModuleTrigger, ThePlayerNearSlowsTimeOnceAndTheModulesReuseHidesTheChildren) {
    ASSERT_TRUE(ReachThalvor());
    const Module m = Build(false);
    m.trigger->playerControl.Reset(&Swim());
    m.trigger->triggerSlowDown = true;
    m.trigger->slowDownRange = 50.0f;
    m.trigger->slowDownScale = 0.5f;
    Enter(m, "Boss");
    EXPECT_TRUE(m.rocks->ActiveSelf());
    world.RunFrames(5);
    EXPECT_FALSE(Swim().slowDown->active) << "the player is still far";
    m.module->GetTransform().SetPosition(level.head->GetTransform().Position() + Vector3(0.0f, 0.0f, 10.0f));
    world.Step();
    EXPECT_TRUE(Swim().slowDown->active);
    EXPECT_FALSE(m.trigger->triggerSlowDown);
    EXPECT_TRUE(m.trigger->active);

    // Back to its pool and out again: hidden children, and no second slow-down.
    m.module->SetActive(false);
    m.module->SetActive(true);
    EXPECT_FALSE(m.rocks->ActiveSelf());
    EXPECT_FALSE(m.trigger->triggerSlowDown);
}

}  // namespace
