// The autopilot's underwater player in the running level, steering the simulated head and controller
// itself each frame as the autopilot has it do: it chases the boss down the tunnel, dashes at its lit
// weak points, keeps its trident off the rocks, and swipes the finale once the prompt shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "common/game/VelmoraScore.h"
#include "episodes/thalvor/autopilot/SwimmerPlayer.h"
#include "episodes/thalvor/eventssystem/PhaseChangeEvent.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "episodes/thalvor/prototype/OutroShockwave.h"
#include "tests/episodes/thalvor/support/ThalvorWorld.h"

namespace {

using namespace ThalvorTest;
using Thalvor::Autopilot::SwimmerPlayer;

class Autopilot : public ThalvorWorld {
protected:
    Autopilot() {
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

TEST_F(Autopilot, ItChasesTheBossThroughItsPhasesBurstsItsWeakPointsAndWinsBreakingNoRock) {
    std::vector<int> phases;
    Hear<Thalvor::EventsSystem::PhaseChangeEvent>("phase", [&](auto& e) { phases.push_back(e.currentPhase); });
    ASSERT_TRUE(ReachThalvor());
    while (!level.manager->CalledGameQuit() && time < 300.0) Step();
    ASSERT_TRUE(level.manager->CalledGameQuit());
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4}));
    // Two weak points, then the three eyes, and any of the last phase's it meets.
    EXPECT_GT(player.GetTally().dashes, 5);
    EXPECT_GE(Manager().CurrentPointsAddedPerWeakpoint, 5 * Manager().pointsAddedPerWeakpoint);
    EXPECT_EQ(Manager().CurrentPointsAddedPerDestructible, 0);
    EXPECT_EQ(player.GetTally().swipes, 1);
    EXPECT_TRUE(Manager().GetScore<Common::Game::VelmoraScore>().Win);
    EXPECT_GT(Manager().GetScore<Common::Game::VelmoraScore>().FinalScore, 0);
}

TEST_F(Autopilot, OnceTheFinalesPromptShowsItSwipesUpAndWins) {
    ASSERT_TRUE(ReachThalvor());
    for (int i = 0; i < 30; ++i) Step();
    // What the outro does for the finale.
    Thalvor::ThalvorGameManager::isDemoComplete.In(world) = true;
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
