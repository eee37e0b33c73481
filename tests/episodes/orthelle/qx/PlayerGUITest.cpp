// The arena's heads-up text, and a Retry: the second arena's display is the only one the class-level
// events reach, and the first one's, gone with its scene, is never called.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "episodes/orthelle/qx/PlayerGUI.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "tests/episodes/orthelle/support/ArenaWorld.h"

namespace {

using namespace OrthelleTest;
using Orthelle::ScoreTypes;
using Orthelle::QX::PlayerGUI;
using Orthelle::QX::QXManager;
using Orthelle::QX::ScoreManager;

class ArenaDisplay : public ArenaWorld {
protected:
    PlayerGUI& Gui() { return *world.FindObjectOfType<PlayerGUI>(); }
    struct Texts {
        std::string wave, score, high, meter;
        bool operator==(const Texts&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Texts& t) {
            return out << t.wave << " | " << t.score << " | " << t.high << " | " << t.meter;
        }
    };
    Texts Shown() {
        PlayerGUI& gui = Gui();
        return {gui.WaveText->text, gui.ScoreText->text, gui.HighScoreText->text, gui.GoddessMeterText->text};
    }

};

TEST_F(ArenaDisplay, TheTextFollowsTheScoreAndTheMeterAndARetryCallsOnlyTheNewDisplay) {
    world.GetPreferences().SetInt("HighScore", 750);
    ASSERT_TRUE(ReachArena());
    EXPECT_EQ(Shown(), (Texts{"Wave: 1", "Score: 0", "High Score: 750", "0 / 12"}));
    ASSERT_TRUE(world.RunUntil([&] { return intro.back()->ActiveSelf(); }, 600));
    KillAll();
    Score().updateScore(ScoreTypes::kill);
    Score().updateScore(ScoreTypes::kill);
    Engine::GameObject& enemy = StandIn("Enemy");
    enemy.SetActive(true);
    enemy.SetActive(false);
    EXPECT_EQ(Shown(), (Texts{"Wave: 1", "Score: 1000", "High Score: 1000", "1 / 12"}));
    // A handle, not an address: the retried arena's display may well take the freed one's block.
    const Engine::Handle<PlayerGUI> first(&Gui());

    // The match is lost; the scoring menu retries the arena.
    const std::size_t begun = Engine::Log::Count("Level begun: Orthelle");
    Orthelle::QX::PlayerHealth::Instance()->TakeDamage(1000);
    ASSERT_TRUE(ChooseOnEndOfLevelMenu("Replay"));
    ASSERT_TRUE(PassBriefing());
    ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Count("Level begun: Orthelle") > begun; }, 3000));
    ASSERT_EQ(first.Get(), nullptr);
    EXPECT_EQ(ScoreManager::ScoreUpdated.In(world).Count(), 1u);
    EXPECT_EQ(QXManager::GoddessMeterUpdated.In(world).Count(), 1u);
    const int best = world.GetPreferences().GetInt("HighScore");
    EXPECT_EQ(Shown(), (Texts{"Wave: 1", "Score: 0", "High Score: " + std::to_string(best), "0 / 12"}));
    ScoreManager::ScoreUpdated.In(world).Raise(42, 4242);
    QXManager::GoddessMeterUpdated.In(world).Raise(3);
    EXPECT_EQ(Shown(), (Texts{"Wave: 1", "Score: 42", "High Score: 4242", "3 / 12"}));
}

}  // namespace
