// Pausing the underwater level: the actors are switched off and the rig stopped where it is, the
// sound is paused half a second of real time later unless muted, and the bus hears it; resuming brings
// the sound back at once and the actors (the boss's movement only while play goes on) at the end of
// the frame, starting the boss's update loop again. A resume within the half second cancels the
// pending pause of the sound.
#include <gtest/gtest.h>

#include <vector>

#include "common/time/VelmoraClockController.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "episodes/thalvor/TKPauseHandler.h"
#include "episodes/thalvor/boss/BossAI.h"
#include "episodes/thalvor/boss/BossMovement.h"
#include "episodes/thalvor/eventssystem/GamePausedEvent.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "framework/app/TimeManager.h"
#include "framework/save/PreferencesManager.h"
#include "tests/episodes/thalvor/support/ThalvorWorld.h"

namespace {

using namespace ThalvorTest;
using Engine::AudioCallKind;
using Thalvor::EventsSystem::GamePausedEvent;

class ThalvorPause : public ThalvorWorld {
protected:
    ThalvorPause() {
        Hear<GamePausedEvent>("", [this](GamePausedEvent& e) { heard.back() = e.isPaused ? "paused" : "resumed"; });
    }
    // What the pause menu does: the game's clocks ease towards 0 and the game manager pauses.
    void Pause(bool paused) {
        app->TimeManager()->GetClockController<Common::Time::VelmoraClockController>().SetGamePaused(paused);
        Manager().SetIsPaused(paused);
    }
    Engine::AudioMiddleware& Audio() { return world.GetSubsystem<Engine::AudioMiddleware>(); }
    std::vector<int> SoundCalls() {
        return {Audio().CallCount(AudioCallKind::PauseAll), Audio().CallCount(AudioCallKind::MuteAll),
                Audio().CallCount(AudioCallKind::PauseMixer), Audio().CallCount(AudioCallKind::ResumeAll),
                Audio().CallCount(AudioCallKind::UnmuteAll), Audio().CallCount(AudioCallKind::ResumeMixer)};
    }
    // Swimmer, boss movement, boss behaviour, gaze raycaster.
    std::vector<bool> Actors() {
        return {level.player->GetComponent<Thalvor::Player::PlayerControl>()->Enabled(),
                level.boss->GetComponent<Thalvor::Boss::BossMovement>()->Enabled(),
                level.boss->GetComponent<Thalvor::Boss::BossAI>()->Enabled(),
                level.head->GetComponent<Engine::PhysicsRaycaster>()->Enabled()};
    }
    Engine::Rigidbody& Body() { return *level.player->GetComponent<Engine::Rigidbody>(); }
    int Loops() { return level.boss->GetComponent<Thalvor::Boss::BossAI>()->UpdateLoopsStarted(); }
    bool ReachSwimming() {
        if (!ReachThalvor() || !RunLevelSeconds(1.0)) return false;
        Audio().ClearRecord();
        // The briefing's own pause menu, over the level before play, was heard already.
        heard.clear();
        return Engine::Vector::Magnitude(Body().Velocity()) > 10.0f;
    }
    using Flags = std::vector<bool>;
    using Calls = std::vector<int>;
};

TEST_F(ThalvorPause, APauseFreezesTheLevelAndPausesTheSoundHalfASecondOfRealTimeLater) {
    ASSERT_TRUE(ReachSwimming());
    const Engine::Vector3 velocity = Body().Velocity();
    const Engine::Vector3 at = level.player->GetTransform().Position();
    Pause(true);
    EXPECT_EQ(heard, std::vector<std::string>{"paused"});
    EXPECT_EQ(Actors(), (Flags{false, false, false, false}));
    EXPECT_EQ(Body().Velocity(), Engine::Vector3(0.0f)) << "switched off, the swimmer would drift on";
    // The game's clocks are at 0 well before the half second is over on them: the wait is real time.
    RunSeconds(0.45);
    EXPECT_EQ(SoundCalls(), (Calls{0, 0, 0, 0, 0, 0}));
    RunSeconds(0.1);
    EXPECT_EQ(SoundCalls(), (Calls{1, 1, 1, 0, 0, 0}));
    RunSeconds(2.0);
    EXPECT_LT(Engine::Vector::Distance(level.player->GetTransform().Position(), at), 1e-3f);

    const int loops = Loops();
    Pause(false);
    EXPECT_EQ(SoundCalls(), (Calls{1, 1, 1, 1, 1, 1})) << "the sound comes back at once";
    EXPECT_EQ(Actors(), (Flags{false, false, false, false})) << "the actors at the end of the frame";
    world.Step();
    EXPECT_EQ(Actors(), (Flags{true, true, true, true}));
    EXPECT_EQ(Loops(), loops + 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"paused", "resumed"}));
    EXPECT_EQ(Body().Velocity(), velocity);
}

TEST_F(ThalvorPause, AResumeWithinTheHalfSecondCancelsThePendingPauseOfTheSound) {
    ASSERT_TRUE(ReachSwimming());
    Pause(true);
    RunSeconds(0.25);
    Pause(false);
    RunSeconds(2.0);
    EXPECT_EQ(SoundCalls(), (Calls{0, 0, 0, 1, 1, 1}));
    EXPECT_FALSE(Audio().IsPaused());
    EXPECT_FALSE(Audio().IsMuted());
}

TEST_F(ThalvorPause, WithAllSoundMutedThePauseLeavesTheSoundAloneButStillFreezesTheActors) {
    adjust = [this](ThalvorScene::Level&) {
        app->PreferencesManager()->GetPreference<bool>("Varnhold.Mute", false).SetValue(true);
    };
    ASSERT_TRUE(ReachSwimming());
    Audio().ClearRecord();
    Pause(true);
    RunSeconds(1.0);
    EXPECT_EQ(Actors(), (Flags{false, false, false, false}));
    Pause(false);
    world.Step();
    EXPECT_EQ(Actors(), (Flags{true, true, true, true}));
    EXPECT_EQ(SoundCalls(), (Calls{0, 0, 0, 0, 0, 0}));
}

TEST_F(ThalvorPause, OncePlayIsOverAResumeLeavesTheBossMovementOff) {
    ASSERT_TRUE(ReachSwimming());
    Pause(true);
    world.Step();
    Thalvor::ThalvorGameManager::isDemoComplete.In(world) = true;
    Pause(false);
    world.Step();
    EXPECT_EQ(Actors(), (Flags{true, false, true, true}));
}

TEST_F(ThalvorPause, BeforePlayHasBegunAPauseIsAnnouncedButNothingIsFrozenOrResumed) {
    ASSERT_TRUE(LoadLevelScene());
    RunSeconds(0.1);
    ASSERT_FALSE(Manager().bGameHasBegun);
    Pause(true);
    world.Step();
    EXPECT_EQ(Actors(), (Flags{true, true, true, true}));
    Pause(false);
    world.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"paused"});
}

}  // namespace
