// The boss's volumes and traps where the track lays them, in the running level: the starting cave's
// seal it bursts through, the caverns' mouth whose roof it brings down (and the slow-down as the
// player comes up to the fall), and the last cave's trap doors that wake, with a homing projectile
// launched back at the player, when it swims in; and the boss turning to the player at the finale.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "common/HapticFeedback.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/thalvor/OutroTransition.h"
#include "episodes/thalvor/boss/BossAnimationTrigger.h"
#include "episodes/thalvor/boss/BossIntroTrigger.h"
#include "episodes/thalvor/boss/LevelModuleBossTrigger.h"
#include "episodes/thalvor/boss/TrapDoorScript.h"
#include "episodes/thalvor/content/BossAttackContent.h"
#include "episodes/thalvor/content/BossContent.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/thalvor/boss/BossWorld.h"

namespace {

using namespace ThalvorTest;
using Engine::GameObject;
using Thalvor::Content::BossAttackContent;
using Thalvor::Content::BossContent;

// Finds modules, parts and pools by name in the level as it was laid, because the track creates
// many of them during play.
class TrackHazards : public BossWorld {
protected:
    // The live copies of T: in the scene, not in a pool's store or a template.
    template <class T>
    std::vector<T*> Live() {
        // The search takes in inactive objects, and the filter then looks at the whole chain of
        // parents: a copy that is on itself but sits under a switched-off parent is left out.
        std::vector<T*> all, live;
        world.FindObjectsOfType(all, true);
        for (T* one : all)
            if (one->GetGameObject().ActiveInHierarchy()) live.push_back(one);
        return live;
    }
    // The first live module of that name.
    GameObject* Module(const std::string& name) const {
        // Matches the start of the name, so a suffix on a laid copy does no harm. Empty entries in
        // the list are skipped.
        for (const auto& module : Builder().currentModules)
            if (module && module->GetGameObject().Name().rfind(name, 0) == 0) return &module->GetGameObject();
        return nullptr;
    }
    // Depth first, the root included, with an exact match. Hidden children are found too, which
    // the tests need for rubble and rocks that are still switched off. It gives null when nothing
    // matches, so a caller that uses the result directly must name a part that exists.
    static GameObject* Find(GameObject& root, const std::string& name) {
        if (root.Name() == name) return &root;
        for (GameObject* child : root.Children())
            if (GameObject* found = Find(*child, name)) return found;
        return nullptr;
    }
    // Returns a reference and so cannot report a miss by null. It records the failure and hands
    // back the first live pool, which lets the test run on to its end; that needs at least one
    // live pool.
    QuorvexVR::Application::Pools::Pool& PoolNamed(const std::string& name) {
        for (auto* pool : std::vector<QuorvexVR::Application::Pools::Pool*>(Live<QuorvexVR::Application::Pools::Pool>()))
            if (pool->GetGameObject().Name() == name) return *pool;
        ADD_FAILURE() << "no pool " << name;
        return *Live<QuorvexVR::Application::Pools::Pool>().front();
    }
    // The launch is read from the log. The leading space belongs to the message and the match must
    // begin there.
    std::vector<std::string> Launches() const {
        std::vector<std::string> out;
        for (const std::string& line : Engine::Log::Lines())
            if (line.rfind(" LaunchHoming! velocity of boss: ", 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_F(TrackHazards, TheBossBurstsThroughTheStartingCavesSealOnceShakingBothHandsAndNothingElseDoes) {
    // The seal put further along the cave, so that play has begun before the boss gets there.
    adjust = [](ThalvorScene::Level& built) {
        // All three parts move by the same 180 units, so the volume still sits at the seal and the
        // rubble appears where the seal was.
        for (const char* name : {"Cave Seal", "Seal Rubble", "Boss Intro Volume"}) {
            GameObject& part = *Find(built.track.start->GetGameObject(), name);
            part.GetTransform().SetLocalPosition(part.GetTransform().LocalPosition() + Engine::Vector3(0.0f, 0.0f, 180.0f));
        }
    };
    ASSERT_TRUE(ReachThalvor());
    GameObject& cave = level.track.start->GetGameObject();
    GameObject& volume = *Find(cave, "Boss Intro Volume");
    GameObject& seal = *Find(cave, "Cave Seal");
    GameObject& rubble = *Find(cave, "Seal Rubble");
    ASSERT_TRUE(volume.ActiveSelf()) << "the boss is not there yet";
    EXPECT_TRUE(seal.ActiveSelf());
    EXPECT_FALSE(rubble.ActiveSelf());
    // The player's body through it changes nothing.
    const Engine::Vector3 swimmingFrom = level.player->GetTransform().Position();
    // The body is set right into the volume, and three frames give a trigger time to fire if it
    // were going to.
    level.player->GetTransform().SetPosition(volume.GetTransform().Position());
    world.RunFrames(3);
    EXPECT_TRUE(volume.ActiveSelf());
    EXPECT_TRUE(seal.ActiveSelf());
    // Put back where it was, so that the swim to follow starts from the course the level expects
    // and not from inside the seal.
    level.player->GetTransform().SetPosition(swimmingFrom);

    // The volume switches itself off when the boss sets it off, which serves here as the sign that
    // the burst has happened.
    ASSERT_TRUE(SwimUntil([&] { return !volume.ActiveSelf(); }, 20.0)) << "the boss swims through";
    EXPECT_FALSE(seal.ActiveSelf());
    EXPECT_TRUE(rubble.ActiveSelf());
    const auto& intro = *volume.GetComponent<Thalvor::Boss::BossIntroTrigger>();
    ASSERT_EQ(intro.debris.size(), static_cast<std::size_t>(BossContent::IntroRubble));
    // Both effects must be linked as well as playing, and the check after the loop makes sure that
    // they are not two for the same hand.
    for (const auto* hand : {intro.DamageLeft.Get(), intro.DamageRight.Get()}) {
        ASSERT_NE(hand, nullptr);
        EXPECT_TRUE(hand->IsPlaying());
    }
    EXPECT_NE(intro.DamageLeft->hand, intro.DamageRight->hand);
    // The rubble flies on ahead, the way the boss came.
    std::vector<float> before;
    for (const auto& piece : intro.debris) before.push_back(piece->GetTransform().Position().z);
    world.RunFrames(10);
    // The track runs towards positive z, so each piece must have gained more than one unit there
    // within ten frames.
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_GT(intro.debris[i]->GetTransform().Position().z, before[i] + 1.0f) << i;
    ExpectNoErrors();
}

TEST_F(TrackHazards, TheCavernMouthsRoofComesDownForTheBossAloneAsItBreaksThrough) {
    // The counting is hooked in while the level is built, ahead of play, so no trigger can slip by
    // before it starts.
    adjust = [this](ThalvorScene::Level& built) { CountTriggers(built); };
    ASSERT_TRUE(ReachThalvor());
    Controller().changePhase(2);
    // The caverns' mouth is the first module the phase lays.
    ASSERT_TRUE(SwimUntil([&] { return Module("Cavern Mouth") != nullptr; }, 30.0));
    GameObject& mouth = *Module("Cavern Mouth");
    auto* fall = mouth.GetComponentInChildren<Thalvor::Boss::LevelModuleBossTrigger>();
    ASSERT_NE(fall, nullptr);
    GameObject& rock = *Find(mouth, "Falling Rock 0");
    EXPECT_FALSE(rock.ActiveSelf()) << "hidden when laid";
    EXPECT_EQ(Triggered("PlayBreakThrough"), 0);
    // Waits on the rock and not on the volume, since the rock coming on is the effect the player
    // sees.
    ASSERT_TRUE(SwimUntil([&] { return rock.ActiveSelf(); }, 30.0)) << "the boss swims through";
    EXPECT_TRUE(Find(mouth, "Rockfall Dust")->ActiveSelf());
    EXPECT_EQ(Triggered("PlayBreakThrough"), 1) << "it broke through on its way in";
    EXPECT_FALSE(Find(mouth, "Break Through Volume")->ActiveSelf()) << "once";
    // The wait is taken from the trigger's own timer with a tenth of a second added, so it holds
    // if the timer is tuned.
    ASSERT_TRUE(RunLevelSeconds(fall->disableTimer + 0.1));
    EXPECT_FALSE(rock.ActiveSelf()) << "hidden again after its timer";

    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
}

TEST_F(TrackHazards, TimeSlowsOnceAsThePlayerComesUpToTheCavernMouthsRockfall) {
    ASSERT_TRUE(ReachThalvor());
    Controller().changePhase(2);
    ASSERT_TRUE(SwimUntil([&] { return Module("Cavern Mouth") != nullptr; }, 30.0));
    auto& fall = *Module("Cavern Mouth")->GetComponentInChildren<Thalvor::Boss::LevelModuleBossTrigger>();
    // Set inside the condition below, at the first step that finds the message. Measured after the
    // wait it could be off, as the player keeps swimming.
    float near = -1.0f;
    ASSERT_TRUE(SwimUntil(
        [&] {
            if (!Engine::Log::Contains("custom slowdown")) return false;
            near = Engine::Vector::Distance(fall.GetTransform().Position(), level.head->GetTransform().Position());
            return true;
        },
        30.0));
    // Together the two bounds give a band of ten units just inside the range. A slow-down that
    // came late, well into the range, would fail the second one.
    EXPECT_LT(near, BossAttackContent::CollapseSlowDownRange);
    EXPECT_GT(near, BossAttackContent::CollapseSlowDownRange - 10.0f) << "as soon as it comes within range";
    // Reaching the low scale and returning to exactly 1 are awaited one after the other, since a
    // check for 1 alone could pass before the slowing had begun.
    ASSERT_TRUE(SwimUntil([&] { return Engine::Time::TimeScale() <= BossAttackContent::CollapseSlowDownScale; }, 5.0));
    ASSERT_TRUE(SwimUntil([&] { return Engine::Time::TimeScale() == 1.0f; }, 10.0)) << "and back";
    // The condition never holds, so this simply swims on for five seconds past the rockfall, and
    // its result is of no interest. It gives a second slow-down the chance to show in the count.
    SwimUntil([] { return false; }, 5.0);
    EXPECT_EQ(Engine::Log::Count("custom slowdown"), 1u);
}

TEST_F(TrackHazards, TheLastCavesTrapDoorsWakeAsTheBossSwimsInAndItLaunchesOneHomingProjectileBack) {
    ASSERT_TRUE(ReachThalvor());
    Controller().changePhase(3);
    ASSERT_TRUE(SwimUntil([&] { return Module("End Cave") != nullptr; }, 60.0));
    GameObject& cave = *Module("End Cave");
    std::vector<Thalvor::Boss::TrapDoorScript*> doors;
    // Limited to the direct children of this cave, so that doors elsewhere in the scene cannot
    // change the count.
    for (auto* door : Live<Thalvor::Boss::TrapDoorScript>())
        if (door->GetGameObject().Parent() == &cave) doors.push_back(door);
    ASSERT_EQ(doors.size(), static_cast<std::size_t>(BossAttackContent::TrapDoors));
    // On the floor, between the cave's mouth and the outro volume.
    const Engine::Transform& frame = cave.GetTransform();
    // A local position, compared below with door positions brought into the cave's frame. This way
    // the check does not depend on where along the track the cave was laid.
    const float outroZ = Find(cave, "Outro Transition")->GetTransform().LocalPosition().z;
    for (auto* door : doors) {
        const Engine::Vector3 at = frame.InverseTransformPoint(door->GetTransform().Position());
        EXPECT_LT(at.y, -40.0f);
        EXPECT_LT(at.z, outroZ);
        // A sleeping door has no call to its lid cycle pending. The same question is asked again
        // after the launch, when the answer must have changed.
        EXPECT_FALSE(door->IsInvoking("openCloseHinge")) << "asleep until the boss comes";
    }
    EXPECT_TRUE(Launches().empty());

    ASSERT_TRUE(SwimUntil([&] { return !Launches().empty(); }, 60.0));
    const std::vector<std::string> launches = Launches();
    ASSERT_EQ(launches.size(), 1u);
    // The boss's own velocity, swimming on down the track.
    std::smatch v;
    // The pattern lets the first two components be negative but allows no minus sign on the third,
    // and it expects one decimal for each.
    ASSERT_TRUE(std::regex_match(launches[0], v, std::regex(R"(^ LaunchHoming! velocity of boss: \((-?\d+\.\d), (-?\d+\.\d), (\d+\.\d)\)$)")))
        << launches[0];
    // The pattern would still accept 0.0, so a boss standing still is ruled out here.
    EXPECT_GT(std::stof(v[3].str()), 0.0f);
    auto& homing = PoolNamed("Homing Projectile Pool");
    EXPECT_EQ(homing.SpawnedCount(), 1u);
    for (auto* door : doors) EXPECT_TRUE(door->IsInvoking("openCloseHinge")) << "awake";

    // Each door opens within its first delay and fires while open.
    auto& shots = PoolNamed("Trap Projectile Pool");
    // The highest number seen at once. A single look at the end could fall in a gap when no shot
    // is out.
    std::size_t mostShots = 0;
    std::vector<bool> opened(doors.size(), false);
    for (int frame = 0; frame < 6 * 60; ++frame) {
        SwimStep();
        // Once set, an entry stays set, so a door that opens and closes again within the six
        // seconds still counts as opened.
        for (std::size_t i = 0; i < doors.size(); ++i) opened[i] = opened[i] || doors[i]->hingeOpen;
        mostShots = std::max(mostShots, shots.SpawnedCount());
    }
    for (std::size_t i = 0; i < doors.size(); ++i) EXPECT_TRUE(opened[i]) << "door " << i;
    EXPECT_GT(mostShots, 0u);
    ASSERT_TRUE(world.RunUntil([&] { return homing.SpawnedCount() == 0; }, 60 * 2)) << "home once its trail has burnt out";
    // Asked again after the doors have been awake for a while, so a second launch during that time
    // would be noticed.
    EXPECT_EQ(Launches().size(), 1u);
}

TEST_F(TrackHazards, PutOnItsPlaceForTheFinaleTheBossTurnsToThePlayer) {
    // The track laid straight to its last cave.
    adjust = [this](ThalvorScene::Level& built) {
        CountTriggers(built);
        // Called on the builder and not on the controller, before play is reached, so the cave is
        // there at the start and no long swim is needed.
        built.track.builder->changePhase(3);
    };
    ASSERT_TRUE(ReachThalvor());
    GameObject* cave = Module("End Cave");
    ASSERT_NE(cave, nullptr);
    auto& outro = *cave->GetComponentInChildren<Thalvor::OutroTransition>();
    // With the swimming off and the velocity cleared, the body stays in the outro volume where it
    // is put.
    Swim().SetEnabled(false);
    level.player->GetComponent<Engine::Rigidbody>()->SetVelocity(Engine::Vector3(0.0f));
    level.player->GetTransform().SetPosition(outro.GetTransform().Position());
    // The animation must start between 1.4 s and 1.7 s after the player is put in the volume: none
    // counted at the first stop, exactly one at the second.
    ASSERT_TRUE(RunLevelSeconds(1.4));
    EXPECT_EQ(Triggered("PlayEndingAnimation"), 0) << "not while the screen is black";
    ASSERT_TRUE(RunLevelSeconds(0.3));
    EXPECT_EQ(Triggered("PlayEndingAnimation"), 1) << "as the outro puts it there";
}

}  // namespace
