// What hurts an enemy in the flying level besides the beam, as the level binds it: a fist that meets
// one punches it, the body rams it only while a boost runs, and a rock in a side loop smashes an enemy
// flying its course but lets an escaping one through.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "episodes/kestamir/KestamirController.h"
#include "episodes/kestamir/KestamirHand.h"
#include "episodes/kestamir/KmirBranchingWaypoint.h"
#include "episodes/kestamir/KmirWaypointFollower.h"
#include "episodes/kestamir/SkarnidHealth.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/kestamir/support/FlyingWorld.h"

namespace KestamirTest {
namespace {

using Engine::Vector3;
using Kestamir::DamageType;
using Kestamir::SkarnidHealth;

enum class Player { Hovering, Flying, Boosting };
// Where the enemy waits: just above a fist, low ahead of the body (below the fists), or at a loop's
// rock.
enum class Place { AboveRightFist, AboveLeftFist, LowAhead, AtRock, AtRockEscaping };

struct StrikeCase {
    const char* name;
    Player player;
    Place place;
    int enemyHealth;
    int healthLost;
    std::optional<DamageType> killedBy;
};

std::ostream& operator<<(std::ostream& out, const StrikeCase& c) { return out << c.name; }

class StrikeTest : public FlyingWorld, public ::testing::WithParamInterface<StrikeCase> {
protected:
    Vector3 Fist(const Kestamir::KestamirHand& hand) const { return hand.GetGameObject().GetTransform().Position(); }
    Vector3 Spot(Place place) const {
        switch (place) {
            // An enemy's body is 2 thick and a fist reaches 0.5: just touching from above. The body's
            // ram reach takes it in as well, which only counts during a boost.
            case Place::AboveRightFist: return Fist(*level.rightHand) + Vector3(0.0f, 2.4f, 0.0f);
            case Place::AboveLeftFist: return Fist(*level.leftHand) + Vector3(0.0f, 2.4f, 0.0f);
            // In the body's path, below the fists' reach.
            case Place::LowAhead: return RigPosition() + Vector3(0.0f, -3.0f, 15.0f);
            case Place::AtRock:
            case Place::AtRockEscaping: return level.loops.front()->GetGameObject().GetTransform().Position();
        }
        return RigPosition();
    }
    SkarnidHealth& EnemyAt(Place place) {
        Engine::GameObject* enemy = level.pool->Spawn(Spot(place), Engine::Quat::Identity());
        auto* follower = enemy->GetComponent<Kestamir::KmirWaypointFollower>();
        follower->SpawnAt(nullptr);
        if (place == Place::AtRockEscaping) follower->OnEscaping();
        return *enemy->GetComponent<SkarnidHealth>();
    }
};

TEST_P(StrikeTest, EnemyMeetingThePlayerOrTheSceneryTakesItsHit) {
    const StrikeCase& c = GetParam();
    tuning.enemyHealth = c.enemyHealth;
    ASSERT_TRUE(ReachKestamir());
    if (c.player == Player::Hovering) {
        // The course's direction turned round: looking along +z the player stays put.
        Manager().SetCurrentForwardLevelRotation(Engine::Quat::Euler(0.0f, 180.0f, 0.0f));
        world.RunFrames(2);
    }
    if (c.player == Player::Boosting) SwipeUp();
    ASSERT_EQ(level.controller->Boosting(), c.player == Player::Boosting);
    SkarnidHealth& enemy = EnemyAt(c.place);
    // Half a second: the flying cases pass the enemy well before it, a dead one is still dying.
    for (int i = 0; i < 25; ++i) RunPhysicsSteps();
    EXPECT_EQ(enemy.Health(), c.enemyHealth - c.healthLost);
    EXPECT_EQ(enemy.HasDied(), c.killedBy.has_value());
    if (c.killedBy) {
        ASSERT_EQ(Manager().KillList().size(), 1u);
        EXPECT_EQ(Manager().KillList()[0].Damage, *c.killedBy);
        EXPECT_TRUE(enemy.Dying());
    } else {
        EXPECT_TRUE(Manager().KillList().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Strikes, StrikeTest,
    ::testing::Values(StrikeCase{"RightFistPunchesAFreshEnemy", Player::Hovering, Place::AboveRightFist, 200, 100, std::nullopt},
                      StrikeCase{"LeftFistPunchesAWoundedOneDead", Player::Hovering, Place::AboveLeftFist, 100, 100,
                                 DamageType::Punching},
                      StrikeCase{"BoostRamKills", Player::Boosting, Place::LowAhead, 200, 200, DamageType::SpeedBoost},
                      StrikeCase{"BodyWithoutBoostPassesHarmlessly", Player::Flying, Place::LowAhead, 200, 0, std::nullopt},
                      StrikeCase{"RockSmashesAnEnemyOnItsCourse", Player::Hovering, Place::AtRock, 200, 200, DamageType::Environment},
                      StrikeCase{"RockLetsAnEscapingEnemyThrough", Player::Hovering, Place::AtRockEscaping, 200, 0, std::nullopt}),
    [](const ::testing::TestParamInfo<StrikeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace KestamirTest
