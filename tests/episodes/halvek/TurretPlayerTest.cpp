// The level's full script, played through the game as it runs: by a player who does nothing, and by
// the autopilot's turret player steering the simulated controller and head alone, seed by seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputSystem.h"
#include "episodes/halvek/autopilot/TurretPlayer.h"
#include "episodes/halvek/content/ScriptContent.h"
#include "tests/episodes/halvek/support/TurretWorld.h"

namespace {

using namespace HalvekTest;

// Each frame's input is what the player writes into it, from the frame before.
class Steered final : public Engine::InputSource {
public:
    // Holds the world and the player by reference, so both must outlive this source. The start
    // frame is a copy, so steering carries on from the pose the test last held.
    Steered(const Engine::World& world, Halvek::Autopilot::TurretPlayer& player, Engine::InputFrame start)
        : world(world), player(player), frame(start) {}
    void Sample(double time, double deltaTime, Engine::InputFrame& out) override {
        // The frame persists from sample to sample: whatever the player leaves unwritten keeps its
        // last value. Events are cleared before it steers, so a press made in one frame isn't
        // reported again in the next.
        frame.ClearEvents();
        player.Steer(world, time, deltaTime, frame);
        out = frame;
    }
    // The input never runs out by itself; a run ends through the condition or the frame limit in
    // Play.
    bool Finished() const override { return false; }

private:
    const Engine::World& world;
    Halvek::Autopilot::TurretPlayer& player;
    Engine::InputFrame frame;
};

class FullScript : public TurretWorld {
protected:
    // Zero asks for the whole script instead of a shortened one. It is set in the constructor
    // because the level is built from the tuning when the test body reaches it.
    FullScript() { tuning.scriptSeconds = 0.0f; }

    struct Outcome {
        bool won = false;
        int score = 0;
        double seconds = 0.0;
        std::vector<std::string> stages;  // in the order they came on
    };
    // Plays the level to its end with `player` steering, or idle without one.
    Outcome Play(std::uint64_t seed, Halvek::Autopilot::TurretPlayer* player) {
        // Seeded before the level is reached, so that random draws made on the way there also
        // follow from the seed.
        Engine::Random::InitState(seed);
        // EXPECT instead of ASSERT, since a gtest ASSERT can only be used in a function that
        // returns void.
        EXPECT_TRUE(ReachTurret());
        // The source is swapped only once the turret level is reached, since getting there uses
        // the fixture's own held input.
        if (player) world.GetSubsystem<Engine::InputSystem>().SetSource(std::make_unique<Steered>(world, *player, Hold()));
        Outcome outcome;
        const double start = LevelTime();
        Engine::GameObject& script = *level.levelScript;
        const bool ended = world.RunUntil(
            [&] {
                // Checked again each time the condition runs. A stage is added when first found
                // active, so the list keeps the order of appearance and holds no name twice.
                for (Engine::GameObject* stage : script.Children())
                    if (stage->ActiveSelf() &&
                        std::find(outcome.stages.begin(), outcome.stages.end(), stage->Name()) == outcome.stages.end())
                        outcome.stages.push_back(stage->Name());
                return Hub().GameIsOver;
            },
            200 * 60);
        // The limit is 200 * 60 = 12000 frames, or 200 s at 60 frames a second. Running into it
        // fails here, which matters because a player still standing would otherwise count as
        // having won.
        EXPECT_TRUE(ended);
        outcome.seconds = LevelTime() - start;
        outcome.won = Player().CurrentHp > 0;
        outcome.score = Score().CalculateFinalScore();
        return outcome;
    }
};

TEST_F(FullScript, AnIdlePlayerIsBroughtDownBeforeTheScriptEnds) {
    const Outcome idle = Play(3, nullptr);
    EXPECT_FALSE(idle.won);
    // Far less than the full script takes, so the run was ended by the player going down and not
    // by the script's end.
    EXPECT_LT(idle.seconds, 80.0);
    EXPECT_LE(idle.score, 0);
}

TEST_F(FullScript, AnUnhurtPlayerSeesEveryStageInTurnAndWinsWhenTheScriptEnds) {
    ASSERT_TRUE(ReachTurret());
    // Keeps the player standing without steering or firing, so no stage can be cut short by being
    // cleared.
    Player().GodMode();
    Engine::GameObject& script = *level.levelScript;
    std::vector<std::string> stages;
    const double start = LevelTime();
    // Each change of the boss phase: whether it is on, the stage it came in, whether the lasers are up.
    struct BossChange {
        bool on;
        std::string stage;
        bool lasers;
        bool operator==(const BossChange&) const = default;
    };
    std::vector<BossChange> bossChanges;
    // Starts from the phase as it stands, so that only changes are recorded and not the initial
    // value.
    bool bossPhase = Hub().BossPhase;
    using Halvek::Content::ScriptContent;
    Engine::GameObject* fixedEnemies = world.Find(ScriptContent::FixedEnemiesName);
    ASSERT_NE(fixedEnemies, nullptr);
    Engine::Transform* lasers = fixedEnemies->GetTransform().Find(ScriptContent::BossName);
    ASSERT_NE(lasers, nullptr);
    ASSERT_TRUE(world.RunUntil(
        [&] {
            for (Engine::GameObject* stage : script.Children())
                if (stage->ActiveSelf() && std::find(stages.begin(), stages.end(), stage->Name()) == stages.end())
                    stages.push_back(stage->Name());
            // Comes after the stage loop on purpose: if a stage comes on in the same frame as the
            // phase changes, stages.back() already names it.
            if (Hub().BossPhase != bossPhase) {
                bossPhase = Hub().BossPhase;
                bossChanges.push_back({bossPhase, stages.back(), lasers->GetGameObject().ActiveInHierarchy()});
            }
            return Hub().GameIsOver;
        },
        200 * 60));
    const std::vector<std::string> expected = {"Stage Drones", "Stage Turrets", "Stage Cannons", "Stage Formation",
                                               "Stage Boss", "End"};
    EXPECT_EQ(stages, expected);
    const std::vector<BossChange> boss = {{true, "Stage Boss", true}, {false, "Stage Boss", false}};
    EXPECT_EQ(bossChanges, boss) << "the boss phase runs while the boss's lasers are up, once";
    const double longest = ScriptContent::DroneStageSeconds + ScriptContent::TurretStageSeconds +
                           ScriptContent::CannonStageSeconds + ScriptContent::FormationStageSeconds +
                           ScriptContent::BossStageSeconds;
    // The sum of the five stage lengths is the longest the script can take; a stage left early
    // would bring the end forward by more than the one second allowed.
    EXPECT_NEAR(LevelTime() - start, longest, 1.0) << "nothing cleared, every stage ran its full time";
    EXPECT_GT(Player().CurrentHp, 0);
    EXPECT_FALSE(Hub().IsPaused);
}

// An idle run loses with nothing scored (above); the player wins with a score on every seed.
class TurretPlayerSeed : public FullScript, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(TurretPlayerSeed, WinsTheLevelWithAScoreAboveAnIdleRunsThroughTheControllerAlone) {
    // The same seed feeds the player's own choices and the game's random numbers, so a failing
    // seed can be played again.
    Halvek::Autopilot::TurretPlayer player(GetParam());
    const Outcome played = Play(GetParam(), &player);
    EXPECT_TRUE(played.won);
    EXPECT_GT(played.score, 0);
    EXPECT_EQ(played.stages.back(), "End");
    const auto& tally = player.GetTally();
    EXPECT_GT(tally.targets, 0);
    EXPECT_GT(tally.shieldsRaised, 0);
    EXPECT_GT(tally.strokesToSonic, 0);
    EXPECT_FALSE(Hub().IsPaused) << "its pointer kept off the pause button";
    EXPECT_GT(tally.leans, 0) << "out of the lasers' way";
    // The text must match the logged line letter for letter, spelling included.
    EXPECT_GT(Engine::Log::Count("WAITING FOR COLLDOWN"), 0u) << "its pointer's dwell on its targets fired bursts";
}

// Range leaves out its upper end: twelve runs, seeds 0 to 11.
INSTANTIATE_TEST_SUITE_P(Seeds, TurretPlayerSeed, ::testing::Range<std::uint64_t>(0, 12));

}  // namespace
