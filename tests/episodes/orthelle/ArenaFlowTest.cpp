// The arena's match played through the game's own level flow: loaded by name behind its loading
// menu, the intro enemies released as the briefing closes, the 300-second defence, overtime and the
// three endings, each reaching the scoring scene with its result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/game/VelmoraScore.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/Log.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/TowerHealth.h"
#include "framework/save/ScoringManager.h"
#include "tests/episodes/orthelle/support/ArenaWorld.h"

namespace {

using namespace OrthelleTest;
using Orthelle::QX::PlayerHealth;
using Orthelle::QX::QXManager;
using Orthelle::QX::TowerHealth;

class ArenaFlow : public ArenaWorld {
protected:

    // Plays the intro away: waits until every intro enemy is out, then kills them.
    bool ClearIntro() {
        if (!world.RunUntil([&] { return intro.back()->ActiveSelf(); }, 600)) return false;
        KillAll();
        return !QX().IntroActive();
    }
    const Common::Game::VelmoraScore& Result() const {
        return Manager()->GetScore<Common::Game::VelmoraScore>();
    }
    void ExpectNoErrors() const {
        for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
    }

};

TEST_F(ArenaFlow, TheIntroEnemiesComeOutOneEveryFifthOfASecondAndClearingThemStartsTheTimer) {
    ASSERT_TRUE(ReachArena());
    EXPECT_TRUE(QX().IntroActive());
    // The ambience began as the briefing first showed the arena.
    EXPECT_EQ(world.GetSubsystem<Engine::AudioMiddleware>().PlayedCount("QX_Ambience"), 1);
    // Released when start was pressed in the briefing, one every 0.2 s of the match clock.
    ASSERT_TRUE(world.RunUntil([&] { return intro.back()->ActiveSelf(); }, 600));
    for (std::size_t i = 1; i < intro.size(); ++i) {
        const double gap = intro[i]->GetComponent<StandInEnemy>()->activatedAt -
                           intro[i - 1]->GetComponent<StandInEnemy>()->activatedAt;
        EXPECT_NEAR(gap, 0.2, Frame + 1e-6) << i;
    }
    EXPECT_EQ(Living().size(), intro.size());

    // Kills in the intro fill no meter and the timer stands still until the last one.
    for (std::size_t i = 0; i + 1 < intro.size(); ++i) intro[i]->SetActive(false);
    ASSERT_TRUE(RunLevelSeconds(1.0));
    EXPECT_EQ(QX().CurrentHumanKillCount(), 0);
    EXPECT_FLOAT_EQ(QX().GameTimer(), 0.0f);
    EXPECT_TRUE(QX().IntroActive());
    intro.back()->SetActive(false);
    EXPECT_FALSE(QX().IntroActive());
    EXPECT_TRUE(QX().GameTimerRunning());
    EXPECT_EQ(Score().EnemiesKilled, 4);
    ASSERT_TRUE(RunLevelSeconds(2.0));
    EXPECT_NEAR(QX().GameTimer(), 2.0, 2 * Frame);
    ExpectNoErrors();
}

TEST_F(ArenaFlow, TheDefenceIsWonWhenTheLastEnemyGoesAfterTheTimerHasRunOut) {
    ASSERT_TRUE(ReachArena());
    ASSERT_TRUE(ClearIntro());
    Engine::GameObject& late = StandIn("Late Enemy");
    late.SetActive(true);
    std::vector<std::string> order;
    auto ending = QXManager::GameEnding.In(world).Subscribe(Engine::Delegate<>::Make(this, "ending", [&] { order.push_back("GameEnding"); }));
    Manager()->OnGameQuit().AddListener([&] { order.push_back("GameQuit"); });

    ASSERT_TRUE(RunLevelSeconds(300.1));
    EXPECT_TRUE(QX().GameTimerFinished());
    EXPECT_FLOAT_EQ(QX().GameTimer(), 300.0f);
    // Overtime: enemies still alive keep the match going.
    ASSERT_TRUE(RunLevelSeconds(5.0));
    EXPECT_FALSE(Manager()->MatchEnded());
    EXPECT_TRUE(order.empty());

    late.SetActive(false);
    EXPECT_EQ(order, (std::vector<std::string>{"GameEnding", "GameQuit"}));
    EXPECT_TRUE(Result().Win);
    EXPECT_TRUE(Engine::Log::Contains("Level quit: Orthelle"));
    EXPECT_EQ(Result().TimeBonus, 3000);
    ASSERT_TRUE(RunUntilLogged("Menu \"EndGame Menu\" may close"));
    ExpectNoErrors();
}

class ArenaEndings;

struct Ending {
    friend void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }
    const char* name;
    // Ends the match; then, at once, the later event that must not change the result.
    void (*end)(ArenaEndings&);
    void (*later)(ArenaEndings&);
    bool win;
};

class ArenaEndings : public ArenaFlow, public ::testing::WithParamInterface<Ending> {
public:
    ArenaEndings() {
        // A short outro, so a tower destroyed after another ending finishes its wait before the
        // level unloads behind the scoring menu.
        adjust = [](Orthelle::Content::OrthelleScene::Arena& arena) {
            arena.tower->GetComponent<TowerHealth>()->WaitToFireEndWipe = 0.1f;
        };
    }
    using ArenaFlow::RunLevelSeconds;
    using ArenaFlow::StandIn;
    Engine::GameObject* survivor = nullptr;
};

void Overtime(ArenaEndings& t) {
    t.survivor = &t.StandIn("Overtime Enemy");
    t.survivor->SetActive(true);
    ASSERT_TRUE(t.RunLevelSeconds(300.5));
}
void WinInOvertime(ArenaEndings& t) {
    Overtime(t);
    t.survivor->SetActive(false);
}
void PlayerDies(ArenaEndings&) { PlayerHealth::Instance()->TakeDamage(1000); }
void PlayerDiesInOvertime(ArenaEndings& t) {
    Overtime(t);
    PlayerDies(t);
}
void TowerFalls(ArenaEndings& t) {
    TowerHealth::Instance()->TakeDamage(5000);
    ASSERT_TRUE(t.RunLevelSeconds(0.2));
}
void TowerFallsAfter(ArenaEndings& t) {
    TowerHealth::Instance()->TakeDamage(5000);
    ASSERT_TRUE(t.RunLevelSeconds(0.2));
}
void LastEnemyLeavesAfter(ArenaEndings& t) { t.survivor->SetActive(false); }
void PlayerDiesAfter(ArenaEndings&) { PlayerHealth::Instance()->TakeDamage(1000); }
// The level unloads with the enemy still alive: its removal then is no kill.
void Nothing(ArenaEndings&) {}

TEST_P(ArenaEndings, TheFirstEndingDecidesTheResultAndLaterOnesLeaveItAlone) {
    const Ending& e = GetParam();
    ASSERT_TRUE(ReachArena());
    ASSERT_TRUE(ClearIntro());
    int endings = 0;
    auto ending = QXManager::GameEnding.In(world).Subscribe(Engine::Delegate<>::Make(this, "ending", [&] { ++endings; }));

    e.end(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Manager()->MatchEnded());
    EXPECT_EQ(Result().Win, e.win);
    const int finalScore = Result().FinalScore;
    const int killed = Score().EnemiesKilled;
    e.later(*this);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Score().EnemiesKilled, killed);
    // Until the arena has gone behind the scoring menu.
    ASSERT_TRUE(world.RunUntil([] { return QXManager::Instance() == nullptr; }, 2000));
    const auto* last = app->ScoringManager()->GetLastScore<Common::Game::VelmoraScore>();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Win, e.win);
    EXPECT_EQ(last->FinalScore, finalScore);
    EXPECT_EQ(endings, e.win ? 1 : 0);
    EXPECT_EQ(Engine::Log::Count("Level quit: Orthelle"), 1u);
    EXPECT_EQ(Engine::Log::Count("***** BEGINNING SCORE LOG *****"), 1u);
    const auto* table = app->ScoringManager()->GameSaveDataTracker.GetFinalScoreForLevel(
        QuorvexVR::Application::Game::Scoring::SaveLocation::Orthelle);
    ASSERT_NE(table, nullptr);
    // Handed to the table once (a loss may score below the table's zeros).
    if (finalScore > 0) {
        EXPECT_EQ(std::count(table->begin(), table->end(), finalScore), 1);
    }
    ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(
    Arena, ArenaEndings,
    ::testing::Values(Ending{"WinThenTowerOutro", &WinInOvertime, &TowerFallsAfter, true},
                      Ending{"WinThenPlayerDeath", &WinInOvertime, &PlayerDiesAfter, true},
                      Ending{"PlayerDeathInOvertimeThenLastEnemyLeaves", &PlayerDiesInOvertime, &LastEnemyLeavesAfter, false},
                      Ending{"PlayerDeathInOvertimeThenUnload", &PlayerDiesInOvertime, &Nothing, false},
                      Ending{"PlayerDeathThenTowerOutro", &PlayerDies, &TowerFallsAfter, false},
                      Ending{"TowerOutroThenPlayerDeath", &TowerFalls, &PlayerDiesAfter, false}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
