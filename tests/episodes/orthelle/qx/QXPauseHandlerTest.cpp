// Pausing the arena: the app button opens the pause menu, the arena tells its enemies and switches
// the player's weapon colliders at once, and pauses all sound half a second later; resuming brings
// the sound back at once, and a resume inside that half second cancels the pending sound pause.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMiddleware.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "episodes/orthelle/qx/QXPauseHandler.h"
#include "framework/game/AudioManager.h"
#include "framework/ui/Pausing/AnimatedPauseMenu.h"
#include "framework/ui/content/FirstSceneMenus.h"
#include "tests/episodes/orthelle/support/ArenaWorld.h"

namespace {

using namespace OrthelleTest;
using Engine::AudioCallKind;
using Orthelle::QX::QXPauseHandler;

// Pauses and resumes the arena, by the app button or directly through the manager, and checks
// three results: the QXPaused event, the weapon collider and the calls that reach the audio
// middleware. The constructor connects the controller and hooks a collider into the pause handler;
// SetUp then brings up the arena, subscribes and clears the audio record, so heard and the call
// counts cover only what a test does itself. Time is advanced in frames, and the waits fall on
// either side of the half-second delay.
class ArenaPause : public ArenaWorld {
protected:
    ArenaPause() {
        input().controller.connectionState = Engine::ControllerConnectionState::Connected;
        adjust = [this](Orthelle::Content::OrthelleScene::Arena& arena) {
            Engine::GameObject& sword = arena.player->CreateChild("Sword");
            weapon = &sword.AddComponent<Engine::BoxCollider>();
            arena.managers->GetComponentInChildren<QXPauseHandler>(true)->CollidersToControl.emplace_back(weapon);
        };
    }
    void SetUp() override {
        ASSERT_TRUE(ReachArena());
        paused = QXPauseHandler::QXPaused.In(world).Subscribe(
            Engine::Delegate<bool>::Make(this, "paused", [this](bool p) { heard.push_back(p); }));
        Audio().ClearRecord();
    }

    Engine::InputFrame& input() { return world.GetSubsystem<Engine::InputSystem>().Frame(); }
    Engine::AudioMiddleware& Audio() { return world.GetSubsystem<Engine::AudioMiddleware>(); }
    // The button is held for one frame and released for the next, so a second call is seen as a
    // new press and not as the first one still held.
    void PressAppButton() {
        input().controller.appButtonState = true;
        world.Step();
        input().controller.appButtonState = false;
        world.Step();
    }
    // Assumes 60 frames a second and rounds to the nearest frame: 0.4 seconds gives 24 frames,
    // short of the 30 in half a second.
    void RunSeconds(double seconds) { world.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // The three calls that silence the sound come first, then the three that bring it back, so {1,
    // 1, 1, 0, 0, 0} reads as silenced and not yet resumed.
    std::vector<int> SoundCalls() {
        return {Audio().CallCount(AudioCallKind::PauseAll), Audio().CallCount(AudioCallKind::MuteAll),
                Audio().CallCount(AudioCallKind::PauseMixer), Audio().CallCount(AudioCallKind::ResumeAll),
                Audio().CallCount(AudioCallKind::UnmuteAll), Audio().CallCount(AudioCallKind::ResumeMixer)};
    }

    Engine::BoxCollider* weapon = nullptr;
    std::vector<bool> heard;
    Engine::Subscription paused;
};

TEST_F(ArenaPause, TheAppButtonPausesTheArenaAndItsSoundHalfASecondLater) {
    PressAppButton();
    ASSERT_TRUE(Manager()->IsPaused());
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    EXPECT_TRUE(QXPauseHandler::Instance()->GameIsPaused());
    EXPECT_FALSE(weapon->Enabled());
    RunSeconds(0.4);
    EXPECT_EQ(SoundCalls(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    RunSeconds(0.2);
    EXPECT_EQ(SoundCalls(), (std::vector<int>{1, 1, 1, 0, 0, 0}));
    EXPECT_TRUE(Audio().IsPaused());
    EXPECT_TRUE(Audio().IsMuted());

    // Resuming plays the menu's countdown; its end gives the game and the sound back.
    PressAppButton();
    // The second press does not unpause at once, so the test waits for the manager to report it
    // before checking the event, the collider and the sound.
    ASSERT_TRUE(world.RunUntil([&] { return !Manager()->IsPaused(); }, 600));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(weapon->Enabled());
    EXPECT_EQ(SoundCalls(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    EXPECT_FALSE(Audio().IsPaused());
    EXPECT_FALSE(Audio().IsMuted());
    EXPECT_FALSE(Audio().IsMixerPaused());
}

TEST_F(ArenaPause, AResumeInsideTheHalfSecondCancelsThePendingSoundPause) {
    Manager()->SetIsPaused(true);
    RunSeconds(0.3);
    Manager()->SetIsPaused(false);
    RunSeconds(1.0);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // The resume makes its three calls even though the sound was never paused. The full second
    // before this check runs well past the point where the cancelled pause would have come.
    EXPECT_EQ(SoundCalls(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
    EXPECT_FALSE(Audio().IsPaused());
    EXPECT_FALSE(Audio().IsMuted());
    // A later pause still pauses the sound on time.
    Manager()->SetIsPaused(true);
    RunSeconds(0.6);
    // The record was not cleared after the cancelled pause, so a count of one also shows that the
    // earlier pause never arrived late.
    EXPECT_EQ(Audio().CallCount(AudioCallKind::PauseAll), 1);
}

TEST_F(ArenaPause, WithTheMutePreferenceSetTheSoundIsLeftAlone) {
    app->AudioManager()->SetMutePreference(true);
    // Cleared after the preference is set, so any audio calls made by setting it are not counted
    // against the pause.
    Audio().ClearRecord();
    Manager()->SetIsPaused(true);
    RunSeconds(1.0);
    EXPECT_FALSE(weapon->Enabled());
    Manager()->SetIsPaused(false);
    EXPECT_TRUE(weapon->Enabled());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(SoundCalls(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

}  // namespace
