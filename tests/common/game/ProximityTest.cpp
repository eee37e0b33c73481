// Proximity toggles: decided and applied at creation, then changed only on crossing the distance,
// which is strict (exactly at the distance counts as out of range).
#include <vector>

#include <gtest/gtest.h>

#include "common/game/ProximityActivator.h"
#include "common/game/ProximityEnabler.h"
#include "engine/render/Light.h"
#include "tests/common/support/EffectFixture.h"

namespace CommonTest {
namespace {

using Common::Game::ProximityActivator;
using Common::Game::ProximityEnabler;
using Engine::GameObject;
using Engine::Vector3;

// Moves a target along the z axis and reads back what the two proximity components switched. Each
// test fills in the component before it activates the sensor, because the first on or off decision
// is taken at that activation and needs its list and target by then. After that, MoveTo sets a
// position and steps the world once, so each expectation sees the decision of that one frame.
class ProximityTest : public EffectTest {
protected:
    GameObject& Target(float z) {
        GameObject& target = world.CreateGameObject("Player");
        target.GetTransform().SetPosition({0.0f, 0.0f, z});
        return target;
    }
    void MoveTo(GameObject& target, float z) {
        target.GetTransform().SetPosition({0.0f, 0.0f, z});
        world.Step();
    }
};

TEST_F(ProximityTest, ObjectsFollowTheTargetAcrossTheDistanceAndExactlyAtItTheyAreOff) {
    GameObject& target = Target(3.0f);
    GameObject& lamp = world.CreateGameObject("Lamp");
    GameObject& sign = world.CreateGameObject("Sign");
    // The lamp starts off and the sign on, so the first decision has to switch the lamp on rather
    // than find everything as it should be.
    lamp.SetActive(false);
    GameObject& sensor = Untimed("Sensor");
    auto& proximity = sensor.AddComponent<ProximityActivator>();
    proximity.proximityTarget.Reset(&target);
    proximity.objectsToToggle = {&lamp, &sign};
    sensor.SetActive(true);
    EXPECT_TRUE(proximity.Toggle());
    EXPECT_TRUE(lamp.ActiveSelf());
    // The distance is held squared: a target at z 3 gives 9.
    EXPECT_FLOAT_EQ(proximity.SquaredDistanceFromTarget(), 9.0f);

    struct Step {
        float z;
        bool on;
    };
    // These values bracket a distance of 5. Going from 4 to -4.5 crosses nothing, since 20.25 is
    // still below 25; -5 gives exactly 25 and is off, and 6 stays off.
    for (const Step s : {Step{4.99f, true}, Step{5.0f, false}, Step{4.0f, true}, Step{-4.5f, true},
                         Step{-5.0f, false}, Step{6.0f, false}}) {
        MoveTo(target, s.z);
        EXPECT_EQ(proximity.Toggle(), s.on) << "at " << s.z;
        EXPECT_EQ(lamp.ActiveSelf(), s.on) << "at " << s.z;
        EXPECT_EQ(sign.ActiveSelf(), s.on) << "at " << s.z;
    }

    // The target still stands at z 6, squared 36. The comparison uses the stored square, so
    // UpdateSquaredDistance has to turn 7 into 49 before the step can count as in range.
    proximity.distanceToActivate = 7.0f;
    proximity.UpdateSquaredDistance();
    world.Step();
    EXPECT_TRUE(lamp.ActiveSelf()) << "a distance changed at run time counts once it is recomputed";
}

TEST_F(ProximityTest, CreatedOutOfRangeItAppliesOffAtCreationAndOnlyOnACrossingAfterwards) {
    GameObject& target = Target(9.0f);
    GameObject& other = world.CreateGameObject("Other");
    auto& light = other.AddComponent<Engine::Light>();
    GameObject& sensor = Untimed("Sensor");
    auto& proximity = sensor.AddComponent<ProximityEnabler>();
    proximity.proximityTarget.Reset(&target);
    proximity.behavioursToToggle = {&light};
    sensor.SetActive(true);
    EXPECT_FALSE(light.Enabled()) << "off is applied at creation too";

    // The scene switches it on by hand while out of range: nothing crosses, so it stays as set.
    light.SetEnabled(true);
    world.RunFrames(3);
    EXPECT_TRUE(light.Enabled());
    // This crossing finds the light already on, so nothing visible changes, but the component must
    // register it: otherwise the move to 8 would not count as a crossing and the light would stay
    // on.
    MoveTo(target, 2.0f);
    EXPECT_TRUE(light.Enabled());
    MoveTo(target, 8.0f);
    EXPECT_FALSE(light.Enabled());
}

TEST_F(ProximityTest, WithoutATargetItStaysOffAndSaysSo) {
    GameObject& lamp = world.CreateGameObject("Lamp");
    GameObject& sensor = Untimed("Sensor");
    // The lamp is active when created, so finding it off later shows that off was applied, not
    // merely left alone.
    sensor.AddComponent<ProximityActivator>().objectsToToggle = {&lamp};
    sensor.SetActive(true);
    world.RunFrames(3);
    EXPECT_FALSE(lamp.ActiveSelf());
    EXPECT_TRUE(Engine::Log::Contains("ProximityActivator on Sensor has no target; it stays off"))
        << Engine::Log::Lines().front();
}

}  // namespace
}  // namespace CommonTest
