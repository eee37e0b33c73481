// Gaze firing as the level binds it: the controller's pointer rests on an enemy, the trigger is
// tapped on it, and once the dwell is full the right arm fires a burst that ends 2.25 s of the
// timeline later. Every kind of enemy is selected through what stands between the hand and it (the
// player's own dodge volume round the hand, a drone's shield bubble); empty space selects nothing.
// The pointer going idle (leaving an enemy, or made anew) stops the arm 0.75 s of the timeline later.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputSystem.h"
#include "episodes/halvek/EnemyHealth.h"
#include "episodes/halvek/HalvekEnemyCannon.h"
#include "episodes/halvek/HalvekTurretController.h"
#include "episodes/halvek/content/TurretContent.h"
#include "framework/input/ReticleSystem/PointerAimSolver.h"
#include "framework/input/ReticleSystem/PointerReticle.h"
#include "framework/input/ReticleSystem/State.h"
#include "tests/episodes/halvek/support/DroneWorld.h"

namespace {

using namespace HalvekTest;
using Engine::GameObject;
using Engine::Vector3;
namespace Rs = QuorvexVR::Application::Input::ReticleSystem;

constexpr const char* BurstLine = "WAITING FOR COLLDOWN";

class GazeFiring : public DroneWorld {
protected:
    class AimedInput final : public Engine::InputSource {
    public:
        explicit AimedInput(GazeFiring& test) : test(test) {}
        void Sample(double, double, Engine::InputFrame& out) override {
            if (const GameObject* object = test.aimed.Get()) test.aimPoint = object->GetTransform().Position();
            test.Hold().controller.orientation = Rs::PointerAimSolver::SolveWorld(*test.app, test.aimPoint);
            test.Hold().ClearEvents();
            out = test.Hold();
        }
        bool Finished() const override { return false; }

    private:
        GazeFiring& test;
    };

    Engine::Handle<GameObject> aimed;
    Vector3 aimPoint{0.0f, 1.6f, 5.0f};

    // The level's pointer, as the game manager's reticles made it.
    Rs::PointerReticle* Pointer() const { return world.FindObjectOfType<Rs::PointerReticle>(); }

    // From now on, each frame the controller turns so its pointer rests on what `aim` names; the
    // rest of the input is the test's, as before.
    void TakeAim() {
        world.GetSubsystem<Engine::InputSystem>().SetSource(std::make_unique<AimedInput>(*this));
    }
    // The pointer goes to `object` and stays on it as it moves.
    void PointAt(const GameObject& object, int frames = 20) {
        aimed = Engine::Handle<GameObject>(const_cast<GameObject*>(&object));
        world.RunFrames(frames);
    }
    void PointAt(const Vector3& point, int frames = 20) {
        aimed = Engine::Handle<GameObject>();
        aimPoint = point;
        world.RunFrames(frames);
    }
    // A tap of the trigger: pressed for one frame while the pointer rests where it is, then let go.
    void Tap() {
        Press();
        Release();
    }
    // Frames from now until the burst's log line, at most a second.
    int FramesToBurst() { return FramesUntilLogged(BurstLine, 60); }

public:
    // Where each kind of enemy is put ahead of the player; each returns what the pointer should rest on.
    static GameObject& Drone(Engine::Scene&) { return Body(SpawnDrone(Vector3(0.8f, 2.0f, 7.0f))); }

    static GameObject& ShieldedDrone(Engine::Scene&) {
        GameObject* drone = Hub().DroneShieldPool->Spawn(Vector3(-0.8f, 2.2f, 7.0f), Engine::Quat::Identity());
        EXPECT_NE(drone, nullptr);
        return drone->GetTransform().Find("Drone Body")->GetGameObject();
    }

    static GameObject& TurretHull(Engine::Scene& scene) {
        GameObject& holder = scene.CreateGameObject("Test Turrets");
        auto& turret = Halvek::Content::TurretContent::Turret(holder, Vector3(2.0f, 3.0f, 8.0f), Vector3(0.0f, 1.6f, 0.0f), true);
        std::string path = "Spinner/";
        path += Halvek::Content::TurretContent::TurretHullName;
        return turret.GetTransform().Find(path)->GetGameObject();
    }

    static GameObject& CannonHull(Engine::Scene& scene) {
        GameObject& holder = scene.CreateGameObject("Test Cannons");
        auto& cannon = Halvek::Content::TurretContent::WallCannon(holder, Vector3(-2.0f, 1.2f, 8.0f), Vector3(0.0f, 1.6f, 0.0f), true);
        std::string path = "Cannon Body/";
        path += Halvek::Content::TurretContent::CannonHullName;
        return cannon.GetTransform().Find(path)->GetGameObject();
    }

    static GameObject& EmptySpace(Engine::Scene& scene) {
        GameObject& mark = scene.CreateGameObject("Nothing There");
        mark.GetTransform().SetPosition(Vector3(0.5f, 2.5f, 9.0f));
        return mark;
    }
};

struct GazeCase {
    const char* name;
    // Puts the enemy ahead of the player and returns the object the pointer should rest on.
    std::function<GameObject&(Engine::Scene&)> place;
    bool selects;
};

void PrintTo(const GazeCase& c, std::ostream* os) { *os << c.name; }

class GazeTargets : public GazeFiring, public ::testing::WithParamInterface<GazeCase> {};

TEST_P(GazeTargets, ADwellOnAnEnemyFiresTheRightArmForTwoAndAQuarterSeconds) {
    const GazeCase& c = GetParam();
    ASSERT_TRUE(ReachTurret());
    ASSERT_TRUE(PassTheReticlesFirstStop());
    TakeAim();
    GameObject& enemy = c.place(level.gameplay->GetScene());
    // It outlasts the burst: its death would take the pointer off it, and the pointer's going idle
    // would end the burst early.
    if (auto* health = enemy.GetComponent<Halvek::EnemyHealth>()) health->currentHealth = 100000;
    PointAt(enemy);
    ASSERT_NE(Pointer(), nullptr);
    EXPECT_EQ(Pointer()->Target() == &enemy, c.selects) << c.name;
    Engine::Log::Clear();
    Tap();
    EXPECT_FALSE(Right().IsFiring()) << "the tap's own fire ends with its release";
    const int frames = FramesToBurst();
    if (!c.selects) {
        EXPECT_EQ(frames, -1) << c.name;
        EXPECT_FALSE(Right().IsFiring());
        return;
    }
    // The dwell began as the pointer came onto the enemy; the burst comes once it is full.
    ASSERT_GE(frames, 0) << c.name;
    EXPECT_LE(frames, 30) << c.name;
    EXPECT_TRUE(Right().IsFiring());
    EXPECT_FALSE(Left().IsFiring()) << "only the gameplay manager's weapon holder fires";
    ASSERT_TRUE(RunLevelSeconds(Halvek::HalvekWeapon::GazeFiringSeconds - 0.1));
    EXPECT_TRUE(Right().IsFiring());
    ASSERT_TRUE(RunLevelSeconds(0.2));
    EXPECT_FALSE(Right().IsFiring()) << c.name;
    EXPECT_EQ(Engine::Log::Count(BurstLine), 1u) << "one click per dwell while the pointer stays";
}

INSTANTIATE_TEST_SUITE_P(Enemies, GazeTargets,
                         ::testing::Values(GazeCase{"flocking drone", &GazeFiring::Drone, true},
                                           GazeCase{"shielded drone", &GazeFiring::ShieldedDrone, true},
                                           GazeCase{"turret", &GazeFiring::TurretHull, true},
                                           GazeCase{"wall cannon", &GazeFiring::CannonHull, true},
                                           GazeCase{"nothing", &GazeFiring::EmptySpace, false}),
                         [](const auto& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name))
                                 if (ch != ' ') name += ch;
                             return name;
                         });

// The pointer selects only after the trigger was pressed on the enemy: a press held from before
// the pointer reached it counts for nothing, and a later tap clicks at once.
TEST_F(GazeFiring, ATriggerHeldFromBeforeTheEnemyClicksNothingUntilPressedAgainOnIt) {
    // The held trigger fires the beam at it all along: it must outlast that.
    adjustDrone = [](GameObject& drone) { Body(drone).GetComponent<Halvek::EnemyHealth>()->startingHealth = 100000; };
    ASSERT_TRUE(ReachTurret());
    TakeAim();
    GameObject& body = Body(SpawnDrone(Vector3(0.8f, 2.0f, 7.0f)));
    PointAt(Vector3(-2.0f, 2.0f, 7.0f));
    Press();
    PointAt(body);
    Engine::Log::Clear();
    EXPECT_EQ(FramesToBurst(), -1);
    Release();
    Press();
    EXPECT_GE(FramesUntilLogged(BurstLine, 2), 0) << "the dwell was long full";
    Release();
}

// However the arm came to fire, a dwell's burst or a held trigger, the pointer leaving the enemy for
// empty space stops it 0.75 s of the timeline later, the trigger still held or not; while the
// pointer stays, or never rested on anything, nothing stops it then. A dwell begun within the
// countdown does not end it: the countdown stops the new burst too.
enum class Then { Stays, LeavesForEmptySpace, MovesToASecondDrone };

struct IdleCase {
    const char* name;
    bool startsOnDrone;  // where the pointer rests as the arm starts: a drone, else empty space
    bool held;           // the trigger stays pressed; else a tap, which fires only the dwell's burst
    Then then;
    bool firingAfterCountdown;
    std::size_t bursts;
};

void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }

class IdleStops : public GazeFiring, public ::testing::WithParamInterface<IdleCase> {
protected:
    static constexpr double Countdown = 0.75;
    const Vector3 emptySpace{0.5f, 2.5f, 9.0f};

    // Runs until the timeline reads `mark` + `seconds`.
    bool RunUntilLevelTime(double mark, double seconds) {
        return world.RunUntil([&] { return LevelTime() >= mark + seconds - 1e-6; }, 600);
    }
    // The pointer turns away to empty space; the level time at which it went idle, or -1.
    double LeaveForEmptySpace() {
        aimed = Engine::Handle<GameObject>();
        aimPoint = emptySpace;
        const bool idle = FramesUntil([&] { return Pointer()->CurrentState() == Rs::State::Idle; }, 10) >= 0;
        return idle ? LevelTime() : -1.0;
    }
};

TEST_P(IdleStops, ThePointerGoingIdleStopsTheArmThreeQuartersOfASecondLater) {
    const IdleCase& c = GetParam();
    // The held trigger's beam meets the drones all along: they must outlast it.
    adjustDrone = [](GameObject& drone) { Body(drone).GetComponent<Halvek::EnemyHealth>()->startingHealth = 100000; };
    ASSERT_TRUE(ReachTurret());
    ASSERT_TRUE(PassTheReticlesFirstStop());
    TakeAim();
    GameObject& first = Body(SpawnDrone(Vector3(0.8f, 2.0f, 7.0f)));
    GameObject& second = Body(SpawnDrone(Vector3(-0.8f, 2.0f, 7.0f)));
    if (c.startsOnDrone) PointAt(first);
    else PointAt(emptySpace);
    Engine::Log::Clear();
    if (c.held) Press();
    else Tap();
    if (c.startsOnDrone) {
        ASSERT_GE(FramesToBurst(), 0) << "the press on the drone clicks once the dwell is full";
    }
    ASSERT_TRUE(Right().IsFiring());

    double mark = LevelTime();
    if (c.then != Then::Stays) {
        mark = LeaveForEmptySpace();
        ASSERT_GE(mark, 0.0) << "the pointer left the drone";
    }
    if (c.then == Then::MovesToASecondDrone) {
        world.RunFrames(6);
        PointAt(second, 2);
        ASSERT_EQ(Pointer()->Target(), &second);
        if (!c.held) Tap();
    }
    ASSERT_TRUE(RunUntilLevelTime(mark, Countdown - 0.05));
    EXPECT_TRUE(Right().IsFiring());
    ASSERT_TRUE(RunUntilLevelTime(mark, Countdown + 0.05));
    EXPECT_EQ(Right().IsFiring(), c.firingAfterCountdown);
    EXPECT_EQ(Engine::Log::Count(BurstLine), c.bursts);
    if (c.held) Release();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleStops,
    ::testing::Values(IdleCase{"burst then empty space", true, false, Then::LeavesForEmptySpace, false, 1},
                      IdleCase{"held then empty space", true, true, Then::LeavesForEmptySpace, false, 1},
                      IdleCase{"burst staying on the drone", true, false, Then::Stays, true, 1},
                      IdleCase{"held staying on the drone", true, true, Then::Stays, true, 1},
                      IdleCase{"held in empty space all along", false, true, Then::Stays, true, 0},
                      IdleCase{"burst then a second drone's burst", true, false, Then::MovesToASecondDrone, false, 2},
                      IdleCase{"held on to a second drone", true, true, Then::MovesToASecondDrone, false, 1}),
    [](const auto& info) {
        std::string name;
        for (const char ch : std::string(info.param.name))
            if (ch != ' ' && ch != '\'') name += ch;
        return name;
    });

// The level's reticle is made idle as play begins: a press in its first 0.75 s of the timeline stops
// then, and a player who sees the beam stop presses again.
TEST_F(GazeFiring, APressAsPlayBeginsStopsWithTheReticlesFirstIdleAndFiresAgainWhenPressedAnew) {
    ASSERT_TRUE(ReachTurret());
    const double begun = LevelTime();
    ASSERT_NE(Pointer(), nullptr);
    EXPECT_EQ(Pointer()->CurrentState(), Rs::State::Idle);
    Press();
    ASSERT_TRUE(world.RunUntil([&] { return LevelTime() >= begun + 0.7; }, 600));
    EXPECT_TRUE(Right().IsFiring());
    ASSERT_TRUE(world.RunUntil([&] { return LevelTime() >= begun + 0.8; }, 600));
    EXPECT_FALSE(Right().IsFiring()) << "the trigger is still held";
    Release();
    Press();
    ASSERT_TRUE(RunLevelSeconds(1.0));
    EXPECT_TRUE(Right().IsFiring()) << "nothing stops it now";
    Release();
}

}  // namespace
