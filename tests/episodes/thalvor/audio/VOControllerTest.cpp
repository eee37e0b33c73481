// The level's voice lines in play: the hit confirmation once at the first hit of each phase, and the
// distance warning while the boss is 2000 units or more ahead, repeated every eight seconds, until the
// first hit lands.
#include <gtest/gtest.h>

#include "engine/audio/AudioMiddleware.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/thalvor/audio/VOController.h"
#include "episodes/thalvor/eventssystem/BossTargetHitEvent.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "tests/episodes/thalvor/support/ThalvorWorld.h"

namespace {

using namespace ThalvorTest;
using Thalvor::Audio::VOController;
using Thalvor::EventsSystem::BossTargetHitEvent;

class VoiceOver : public ThalvorWorld {
protected:
    int Played(const char* line) { return world.GetSubsystem<Engine::AudioMiddleware>().PlayedCount(line); }
    void Hit() {
        BossTargetHitEvent hit("Weak Point", Engine::Vector3(0.0f), false);
        EventsJunction::instance(world).Raise(hit);
    }
    // The player held `distance` units behind the boss.
    void HoldBehindBoss(float distance) {
        level.player->GetComponent<Thalvor::Player::PlayerControl>()->SetEnabled(false);
        level.player->GetComponent<Engine::Rigidbody>()->SetVelocity(Engine::Vector3(0.0f));
        level.player->GetTransform().SetPosition(level.boss->GetTransform().Position() - Engine::Vector3(0.0f, 0.0f, distance));
    }
};

TEST_F(VoiceOver, TheHitConfirmationPlaysAtTheFirstHitOfEachPhase) {
    ASSERT_TRUE(ReachThalvor());
    Hit();
    Hit();
    Controller().changePhase(2);
    Hit();
    Hit();
    EXPECT_EQ(Played(VOController::HitConfirmation), 2);
}

// Switched off, the voice-over hears no hit on the bus; switched on again, it hears the next.
TEST_F(VoiceOver, ASwitchedOffVoiceOverLetsAHitPassUnsaid) {
    ASSERT_TRUE(ReachThalvor());
    VOController& voice = *world.FindObjectOfType<VOController>();
    voice.SetEnabled(false);
    Hit();
    EXPECT_EQ(Played(VOController::HitConfirmation), 0);
    voice.SetEnabled(true);
    Hit();
    EXPECT_EQ(Played(VOController::HitConfirmation), 1);
}

TEST_F(VoiceOver, TheDistanceWarningRepeatsWhileTheBossIsFarAheadUntilAHitLands) {
    ASSERT_TRUE(ReachThalvor());
    HoldBehindBoss(2000.0f);
    // Five seconds before the first look, then every eight while the boss stays ahead.
    ASSERT_TRUE(RunLevelSeconds(4.9));
    EXPECT_EQ(Played(VOController::DistanceWarning), 0);
    ASSERT_TRUE(RunLevelSeconds(0.2));
    EXPECT_EQ(Played(VOController::DistanceWarning), 1) << "exactly 2000 counts";
    ASSERT_TRUE(RunLevelSeconds(8.0));
    EXPECT_EQ(Played(VOController::DistanceWarning), 2);
    // Nearer, it keeps looking but says nothing; a hit ends the warnings for good.
    HoldBehindBoss(1999.0f);
    ASSERT_TRUE(RunLevelSeconds(8.5));
    EXPECT_EQ(Played(VOController::DistanceWarning), 2);
    Hit();
    HoldBehindBoss(5000.0f);
    ASSERT_TRUE(RunLevelSeconds(20.0));
    EXPECT_EQ(Played(VOController::DistanceWarning), 2);
}

TEST_F(VoiceOver, FromPhaseThreeOnNoWarningIsGiven) {
    ASSERT_TRUE(ReachThalvor());
    HoldBehindBoss(3000.0f);
    Controller().changePhase(3);
    ASSERT_TRUE(RunLevelSeconds(15.0));
    EXPECT_EQ(Played(VOController::DistanceWarning), 0);
}

}  // namespace
