#pragma once
// The car episode's test track loaded inside the game (its first scene and application, so the
// controller's inputs are the input manager's), for the parts that listen to the controls.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "episodes/corvane/content/TestTrack.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/InputManager.h"
#include "framework/input/Providers/Provider.h"
#include "tests/common/support/GameWorld.h"

namespace CorvaneTest {

class TrackInGame : public CommonTest::GameWorld {
protected:
    // With a single controller the input manager uses the mobile offset.
    explicit TrackInGame(bool singleController = false) {
        tuning.enemies = 0;
        tuning.playerDrives = false;
        app->InputManager()->GetProvider()->SetShouldUseMobileOffset(singleController);
        world.GetRegistry().Register(Corvane::Content::TestTrack::SceneName,
                                     [this](Engine::Scene& scene) { track = Corvane::Content::TestTrack::Build(scene, tuning); });
    }
    void LoadTrack() {
        world.GetSceneManager().LoadScene(Corvane::Content::TestTrack::SceneName);
        world.Step();
    }
    void RunSeconds(double seconds) { world.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    template <class Control>
    Control& Input() const {
        return *app->InputManager()->GetInput<Control>();
    }

    Corvane::Content::TestTrackTuning tuning;
    Corvane::Content::TestTrack::Track track;
};

}  // namespace CorvaneTest
