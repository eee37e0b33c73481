// The autopilot's underwater player in the running level, steering the simulated head and controller
// itself each frame as the autopilot has it do: it swims on down the tunnel with the track laid ahead
// of it, dashes on the straights, keeps its trident off the rocks, and swipes the finale once the
// prompt shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "common/game/VelmoraScore.h"
#include "episodes/thalvor/autopilot/SwimmerPlayer.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "episodes/thalvor/prototype/OutroShockwave.h"
#include "tests/episodes/thalvor/support/ThalvorWorld.h"

namespace {

using namespace ThalvorTest;
using Thalvor::Autopilot::SwimmerPlayer;

class Autopilot : public ThalvorWorld {
protected:
    Autopilot() {
        tuning.escapeSeconds = 40.0f;
        Pad().connectionState = Engine::ControllerConnectionState::Connected;
    }
    // One frame with the player steering, as the autopilot runs it.
    void Step() {
        player.Steer(world, time, Frame, Input().Frame());
        world.Step();
        time += Frame;
    }
    SwimmerPlayer player{3};
    double time = 0.0;
};

TEST_F(Autopilot, ItSwimsDownTheTunnelDashingOnTheStraightsAndBreaksNoRock) {
    ASSERT_TRUE(ReachThalvor());
    float deepest = level.player->GetTransform().Position().z;
    while (!level.manager->CalledGameQuit() && time < 60.0) {
        Step();
        deepest = std::max(deepest, level.player->GetTransform().Position().z);
    }
    ASSERT_TRUE(level.manager->CalledGameQuit()) << "the stand-in boss gets away after 40 s";
    EXPECT_GT(player.GetTally().dashes, 5);
    // At least the normal speed for the 40 s: 100 units a second.
    EXPECT_GT(deepest, ThalvorScene::StartDepth + 4000.0f);
    EXPECT_EQ(Manager().CurrentPointsAddedPerDestructible, 0);
    EXPECT_EQ(Manager().GetScore<Common::Game::VelmoraScore>().FinalScore, -5) << "only the escape";
}

TEST_F(Autopilot, OnceTheFinalesPromptShowsItSwipesUpAndWins) {
    ASSERT_TRUE(ReachThalvor());
    for (int i = 0; i < 30; ++i) Step();
    // What the outro does for the finale.
    Thalvor::ThalvorGameManager::isDemoComplete = true;
    Engine::GameObject& outro = level.player->GetTransform().Find("Outro Hand")->GetGameObject();
    level.player->GetTransform().Find("Gameplay Hand")->GetGameObject().SetActive(false);
    outro.SetActive(true);
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(player.GetTally().swipes, 0) << "not before the prompt";
    outro.GetComponent<Thalvor::Prototype::OutroShockwave>()->tridentUI->SetActive(true);
    while (!level.manager->CalledGameQuit() && time < 20.0) Step();
    EXPECT_EQ(player.GetTally().swipes, 1);
    EXPECT_TRUE(Manager().GetScore<Common::Game::VelmoraScore>().Win);
}

}  // namespace
