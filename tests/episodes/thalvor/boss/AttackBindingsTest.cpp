// What sets the boss's attacks off in the running level: the boss's animator states (the mouth's
// goo, the projectiles of the last phase) as its behaviour plays them, and the ink that every hit on
// the boss splashes over the player's view.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "episodes/thalvor/boss/BossAttack.h"
#include "episodes/thalvor/boss/BossProjectileSpawn.h"
#include "episodes/thalvor/boss/InkSplashScript.h"
#include "episodes/thalvor/content/BossAttackContent.h"
#include "episodes/thalvor/eventssystem/PhaseChangeEvent.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/thalvor/boss/BossWorld.h"

namespace {

using namespace ThalvorTest;
using Thalvor::Boss::BossAnimationControl;
using Thalvor::Boss::BossProjectileSpawn;

// The tests run the real level and compare what the attack parts report: the spawners'
// beginSpawning flags, the spawned counts of their pools and the ink canvas. Every part is reached
// from the boss or the head through `level`, without a null check, so the tests call ReachThalvor
// before they use an accessor. Control goes in through the boss's animation control, a phase
// change or a touched weak point, and a few frames later the flags tell what it set off.
class AttackBindings : public BossWorld {
protected:
    Thalvor::Boss::BossAttack& Hub() const { return *level.boss->GetComponent<Thalvor::Boss::BossAttack>(); }
    BossAnimationControl& Anim() const { return *level.boss->GetComponent<BossAnimationControl>(); }
    BossProjectileSpawn& Goo() const { return *Hub().phaseTwoGooSpawner; }
    bool GooOn() const { return Goo().beginSpawning; }
    // Every spawner of the last phase fires, or none does.
    int PhaseThreeOn() const {
        // A count rather than a yes or no, because the tests compare it with 0 and with the full
        // number of spawners: a set that is only partly switched fails either way.
        int on = 0;
        for (const auto& spawner : Hub().phaseThreeProjectileSpawners) on += spawner->beginSpawning ? 1 : 0;
        return on;
    }
    Engine::Canvas& Ink() const { return *level.head->GetComponentInChildren<Thalvor::Boss::InkSplashScript>(true)->canvasRef; }
};

// The animator's states as the boss's behaviour sets them off, each followed by two frames.
struct StatesCase {
    const char* what;
    // Called in this order on the boss's animation control. Only the state after the last call is
    // checked, so an earlier entry serves to bring about what a later one must undo.
    std::vector<void (BossAnimationControl::*)()> played;
    bool goo;
    bool phaseThree;
};

class AnimatorStates : public AttackBindings, public ::testing::WithParamInterface<StatesCase> {};

TEST_P(AnimatorStates, TheBossStatesSwitchTheGooAndTheLastPhasesProjectiles) {
    ASSERT_TRUE(ReachThalvor());
    // Both attacks are off on arrival, so a case that expects one to be on can owe it only to the
    // operations it plays.
    EXPECT_FALSE(GooOn());
    EXPECT_EQ(PhaseThreeOn(), 0);
    for (auto play : GetParam().played) {
        (Anim().*play)();
        // The frames come after each operation, not just at the end, so that the animator can
        // enter one state before the next is asked for.
        world.RunFrames(2);
    }
    EXPECT_EQ(GooOn(), GetParam().goo);
    // The flag becomes a number here: true asks for every spawner of the last phase, false for
    // none.
    EXPECT_EQ(PhaseThreeOn(), GetParam().phaseThree ? Thalvor::Content::BossAttackContent::PhaseThreeSpawners : 0);
}

// The cases with two operations first switch an attack on and then end it another way: turning
// away stops the goo although the mouth was never told to close, and the endgame stops the
// projectiles that swimming forwards began. The last case plays four operations in a row, none of
// which may touch either attack.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorStates,
    ::testing::Values(StatesCase{"MouthOpen", {&BossAnimationControl::OpenMouth}, true, false},
                      StatesCase{"MouthClosedAgain", {&BossAnimationControl::OpenMouth, &BossAnimationControl::CloseMouth}, false, false},
                      StatesCase{"TurnedAwayWithTheMouthOpen",
                                 {&BossAnimationControl::OpenMouth, &BossAnimationControl::TurnAwayFromPlayer},
                                 false,
                                 false},
                      StatesCase{"SwimmingForwardsAgain", {&BossAnimationControl::ResumeSwimForwards}, false, true},
                      StatesCase{"EndingInTheCavern",
                                 {&BossAnimationControl::ResumeSwimForwards, &BossAnimationControl::PlayEndgame},
                                 false,
                                 false},
                      StatesCase{"EyesAndHitsSwitchNothing",
                                 {&BossAnimationControl::CloseEyes, &BossAnimationControl::OpenEyes,
                                  &BossAnimationControl::HitReaction, &BossAnimationControl::BossStunned},
                                 false,
                                 false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AttackBindings, InTheEyesPhaseTheGooSpraysWhileTheMouthIsOpenAndOnlyThen) {
    ASSERT_TRUE(ReachThalvor());
    Controller().changePhase(2);
    // Openings and sprays count changes from off to on, not frames, while `lagging` holds how many
    // looks in a row the goo and the mouth have disagreed.
    int openings = 0, sprays = 0, lagging = 0;
    // Starting from closed and off lets an opening seen at the very first look count as a change.
    bool wasClosed = true, wasOn = false;
    std::size_t mostBlobs = 0;
    // Two openings (the first within the goo's reach, one more after its closed spell), and blobs out.
    const bool opened = SwimUntil(
        [&] {
            const bool closed = Anim().mouthIsClosed, on = GooOn();
            openings += (wasClosed && !closed) ? 1 : 0;
            sprays += (!wasOn && on) ? 1 : 0;
            // The state's event comes as the animator enters the state, a frame or two after the trigger.
            lagging = on == !closed ? 0 : lagging + 1;
            // If the mouth opens while the goo is still off, `lagging` goes 1, 2 and falls back to
            // 0 once the goo is on. A third look in disagreement fails. Closing is held to the
            // same limit.
            EXPECT_LE(lagging, 2) << "the goo follows the mouth";
            // The highest count is kept because the search may end at a moment when fewer blobs
            // are out.
            if (on) mostBlobs = std::max(mostBlobs, Goo().projectilePool->SpawnedCount());
            wasClosed = closed;
            wasOn = on;
            return openings >= 2 && mostBlobs > 0;
        },
        150.0);
    ASSERT_TRUE(opened) << "openings " << openings;
    EXPECT_EQ(sprays, openings);
    EXPECT_GT(mostBlobs, 0u) << "blobs out of the goo pool";
    EXPECT_LT(Movement().distanceToPlayer, 350.0f) << "the mouth opens within the goo's reach";
}

TEST_F(AttackBindings, TheLastPhasesProjectilesFlyFromItsStartUntilTheBossEndsInTheCavern) {
    ASSERT_TRUE(ReachThalvor());
    // The pool of the first spawner alone stands for the projectiles in flight; the flags are
    // checked for all of them.
    QuorvexVR::Application::Pools::Pool& drift = *Hub().phaseThreeProjectileSpawners.front()->projectilePool;
    Controller().changePhase(3);
    world.RunFrames(3);
    EXPECT_EQ(PhaseThreeOn(), Thalvor::Content::BossAttackContent::PhaseThreeSpawners);
    EXPECT_GT(drift.SpawnedCount(), 0u);
    RunSeconds(5.0);
    EXPECT_EQ(PhaseThreeOn(), Thalvor::Content::BossAttackContent::PhaseThreeSpawners) << "for the whole phase";
    // The boss reaches its end-game volume.
    EventsJunction::instance(world).Raise(Thalvor::EventsSystem::PhaseChangeEvent(4, 3.0f));
    // The event only stops the spawning. Projectiles already in flight stay out of the pool for a
    // while, which is why the count is not expected to be zero yet.
    world.RunFrames(3);
    EXPECT_EQ(PhaseThreeOn(), 0);
    ASSERT_TRUE(world.RunUntil([&] { return drift.SpawnedCount() == 0; }, 60 * 4)) << "the last ones burst and go home";
    // An empty pool could be a gap between two shots, so two more seconds must pass without a new
    // one.
    RunSeconds(2.0);
    EXPECT_EQ(drift.SpawnedCount(), 0u);
}

TEST_F(AttackBindings, EveryHitOnTheBossInksTheViewForThreeSecondsFromTheLastHit) {
    ASSERT_TRUE(ReachThalvor());
    EXPECT_FALSE(Ink().Enabled());
    // The touch has to wait for the light, since an unlit weak point takes no hit and would leave
    // the view clear.
    ASSERT_TRUE(SwimUntil([&] { return Lit(*Points(1)[0]); }, 10.0));
    Touch(*Points(1)[0]);
    EXPECT_TRUE(Ink().Enabled());
    RunSeconds(2.0);
    Touch(*Points(1)[1]);
    // Counted from the first hit this is 4.9 seconds, well past its own three, so the ink can only
    // be on because the second hit at 2.0 restarted the time. That one ends at 5.0, and the next
    // check comes at 5.1.
    RunSeconds(2.9);
    EXPECT_TRUE(Ink().Enabled()) << "three seconds from the second hit";
    RunSeconds(0.2);
    EXPECT_FALSE(Ink().Enabled());
}

}  // namespace
