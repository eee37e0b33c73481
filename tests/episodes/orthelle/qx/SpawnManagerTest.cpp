// Waves through the arena scene: turns and their timing, the wave's count and its clear, the rising
// difficulty, the cap on living enemies, the player standing at a spawn point, and the end of the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/timecontrol/GlobalClock.h"
#include "episodes/orthelle/qx/PlayerGUI.h"
#include "episodes/orthelle/qx/Spawner.h"
#include "tests/episodes/orthelle/support/EnemyArena.h"

namespace OrthelleTest {
namespace {

using SpawnManagerTest = EnemyArena;

// Kills every living enemy and lets the dissolve run out, so the list empties.
void KillAll(QX::QXManager& state) {
    const QX::QXManager::EnemyList living = state.Enemies();
    for (const auto& handle : living)
        if (Engine::GameObject* enemy = handle.Get())
            if (auto* health = enemy->GetComponent<QX::EnemyHealth>()) health->TakeDamage(10000, Orthelle::DamageType::none);
}

std::vector<QX::Spawner*> Spawners(const OrthelleScene::Arena& arena) {
    std::vector<QX::Spawner*> out;
    for (const auto& point : arena.spawnPoints) out.push_back(point->GetComponent<QX::Spawner>());
    return out;
}

TEST_F(SpawnManagerTest, FirstWaveTakesThreeTurnsAtOnePointAndClearsOnlyOnceItsCountIsComplete) {
    Load();
    QX::SpawnManager& spawns = Spawns();
    // Three points take part in wave 1 (the shooters' point joins at wave 2); one is named per wave.
    ASSERT_EQ(spawns.spawnPoints.size(), 3u);
    std::vector<int> turnTimes;
    std::vector<Engine::Transform*> named;
    auto subscription = QX::SpawnManager::spawnEnemy.In(world).Subscribe(Engine::Delegate<Engine::Transform*>::Make(
        this, nullptr, [&](Engine::Transform* t) { named.push_back(t); }));
    spawns.beginSpawning();
    int before = 0;
    // Turns at 1.5 s and then every 7.5 to 8.5 s: all three are done by 18.5 s.
    for (int frame = 0; frame < 60 * 19; ++frame) {
        world.Step();
        // A group's later members follow within 0.75 s; a new turn comes seconds later.
        if (Living() > before && (turnTimes.empty() || frame - turnTimes.back() > 60)) turnTimes.push_back(frame);
        before = Living();
    }
    ASSERT_EQ(named.size(), 1u);
    // 1.5 s before the first wave; the wave's count completed 16 s after it started.
    EXPECT_EQ(spawns.currentSpawnsPerWave, 3);
    ASSERT_EQ(turnTimes.size(), 3u) << "each turn of this point spawned a group";
    EXPECT_NEAR((turnTimes[1] - turnTimes[0]) / 60.0, 8.0, 0.55);
    EXPECT_NEAR((turnTimes[2] - turnTimes[1]) / 60.0, 8.0, 0.55);
    EXPECT_EQ(spawns.WaveNumber(), 1);
    ASSERT_FALSE(turnTimes.empty());
    EXPECT_NEAR(turnTimes.front() / 60.0, 1.5, 0.05);
    const Engine::TextMesh& waveText = *world.FindObjectOfType<QX::PlayerGUI>()->WaveText;
    EXPECT_EQ(waveText.text, "Wave: 1");
    KillAll(State());
    RunSeconds(2.6);
    EXPECT_EQ(Living(), 0);
    EXPECT_EQ(spawns.WaveNumber(), 2);
    EXPECT_EQ(spawns.currentSpawnsPerWave, 0);
    EXPECT_EQ(QX::ScoreManager::Instance()->WaveScore(), 1000);
    // The clear announces the wave now beginning: the display shows it and the shooters' point,
    // which waits for wave 2, joins.
    EXPECT_EQ(waveText.text, "Wave: 2");
    EXPECT_EQ(spawns.spawnPoints.size(), 4u);
    // The cleared wave's count does not run on into the next one, which starts 5 s after the clear.
    RunSeconds(2.0);
    EXPECT_EQ(spawns.currentSpawnsPerWave, 0);
    RunSeconds(3.0);
    EXPECT_EQ(spawns.currentSpawnsPerWave, 1);
}

TEST_F(SpawnManagerTest, EnemiesGoneBeforeTheCountCompletesLeaveTheWaveOpen) {
    Load();
    Spawns().beginSpawning();
    // After the first turn, and after the second, the last but one of the wave's three.
    for (int turns = 1; turns <= 2; ++turns) {
        SCOPED_TRACE(turns);
        ASSERT_TRUE(world.RunUntil([&] { return Spawns().currentSpawnsPerWave == turns; }, 60 * 10));
        ASSERT_TRUE(world.RunUntil([&] { return Living() > 0; }, 60 * 2));
        RunSeconds(1.0);
        KillAll(State());
        RunSeconds(3.0);
        EXPECT_EQ(Living(), 0);
        EXPECT_EQ(Spawns().WaveNumber(), 1);
        EXPECT_EQ(Spawns().currentSpawnsPerWave, turns);
    }
}

TEST_F(SpawnManagerTest, DifficultyRisesEveryThirdWaveAsTheTableGives) {
    // The waves run for minutes: the player and the tower must outlast them.
    setUp = [this](Engine::Scene&) {
        arena.player->GetComponentInChildren<QX::PlayerHealth>()->StartingHealth = 1000000;
        arena.tower->GetComponent<QX::TowerHealth>()->MaxHealth = 1000000;
    };
    Load();
    struct Row {
        int wave;
        float interval;
        int spawns;
        int multiSpawn;
        float difficulty;
        int damage, projectileDamage, health;
    };
    const Row rows[] = {{1, 8.0f, 3, 1, 1.0f, 5, 10, 50},  {2, 8.0f, 3, 1, 1.0f, 5, 10, 50},
                        {3, 7.5f, 4, 2, 1.25f, 6, 12, 62}, {4, 7.5f, 4, 2, 1.25f, 6, 12, 62},
                        {6, 7.0f, 5, 3, 1.5f, 8, 15, 75}};
    QX::SpawnManager& spawns = Spawns();
    spawns.beginSpawning();
    for (const Row& row : rows) {
        // Run the wave until its count is complete, then clear it.
        while (spawns.WaveNumber() < row.wave) {
            const int wave = spawns.WaveNumber();
            ASSERT_TRUE(world.RunUntil([&] { return spawns.currentSpawnsPerWave == spawns.SpawnsPerWave(); }, 60 * 120));
            // Points may still take turns after the count: keep killing until the wave clears.
            for (int tries = 0; tries < 60 && spawns.WaveNumber() == wave; ++tries) {
                KillAll(State());
                RunSeconds(0.5);
            }
            ASSERT_EQ(spawns.WaveNumber(), wave + 1) << Living() << " living, count " << spawns.currentSpawnsPerWave << " of " << spawns.SpawnsPerWave();
        }
        ASSERT_TRUE(world.RunUntil([&] { return spawns.currentSpawnsPerWave > 0; }, 60 * 10)) << row.wave;
        SCOPED_TRACE(row.wave);
        EXPECT_FLOAT_EQ(spawns.SpawnInterval(), row.interval);
        EXPECT_EQ(spawns.SpawnsPerWave(), row.spawns);
        EXPECT_EQ(spawns.multiSpawn, row.multiSpawn);
        EXPECT_FLOAT_EQ(spawns.DifficultyMultiplier(), row.difficulty);
        EXPECT_EQ(Enemies().CurrDamage(), row.damage);
        EXPECT_EQ(Enemies().CurrProjectileDamage(), row.projectileDamage);
        EXPECT_EQ(Enemies().CurrMaxHealth(), row.health);
        EXPECT_FLOAT_EQ(Enemies().CurrAttackSpeed(), row.difficulty);
    }
}

TEST_F(SpawnManagerTest, TurnThatWouldPassTheCapIsLostAndASingleEnemyStillFits) {
    Load();
    // Nine living enemies far from every spawn point.
    for (int i = 0; i < 9; ++i) SpawnAt(EnemyContent::Kind::Melee, {-10.0f + 2.0f * i, 0.0f, -5.0f});
    ASSERT_EQ(Living(), 9);
    QX::Spawner* spawner = Spawners(arena).front();
    int lost = 0, fitted = 0;
    for (int turn = 0; turn < 12 && (lost == 0 || fitted == 0); ++turn) {
        spawner->DoSpawn();
        const int members = static_cast<int>(spawner->spawnConfigMelee) + 1;
        world.Step();
        if (members > 1) {
            EXPECT_EQ(Living(), 9) << "a group of " << members << " passed the cap";
            ++lost;
        } else {
            EXPECT_EQ(Living(), 10);
            ++fitted;
            // Back to nine for the next turn.
            State().Enemies().back()->GetComponent<QX::EnemyMove>()->Die();
            world.Step();
        }
    }
    EXPECT_GT(lost, 0);
    EXPECT_GT(fitted, 0);
    // No retry follows a lost turn.
    RunSeconds(3.0);
    EXPECT_EQ(Living(), 9);
}

TEST_F(SpawnManagerTest, PlayerAtASpawnPointDelaysItsTurnWhichIsRetriedEveryTwoSeconds) {
    Load();
    QX::Spawner* spawner = Spawners(arena).front();
    const Engine::Vector3 point = spawner->GetTransform().Position();
    MovePlayer(point + Engine::Vector3(2.0f, 0.0f, 0.0f));
    spawner->DoSpawn();
    world.Step();
    EXPECT_EQ(Living(), 0);
    RunSeconds(4.2);
    EXPECT_EQ(Living(), 0);
    MovePlayer({1.5f, 0.0f, -22.5f});
    RunSeconds(2.1);
    EXPECT_GT(Living(), 0);
}

TEST_F(SpawnManagerTest, SpawnPointWithTooFewChildrenSaysSoAndSkipsTheMissingPlaces) {
    setUp = [](Engine::Scene& scene) {
        Engine::GameObject& point = scene.CreateGameObject("Short Spawn Point");
        point.GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
        point.CreateChild("Melee 0");
        point.CreateChild("Melee 1");
        auto& spawner = point.AddComponent<QX::Spawner>();
        spawner.spawnerType = QX::Spawner::SpawnType::Shooter;
        spawner.ActiveWave = 99;
    };
    Load();
    EXPECT_TRUE(Engine::Log::Contains(
        "Spawn point Short Spawn Point has 2 of its 6 spawn positions; spawns at the missing ones are skipped."));
    auto* spawner = world.Find("Short Spawn Point")->GetComponent<QX::Spawner>();
    ASSERT_EQ(spawner->spawnPositions.size(), 2u);
    // Shooters stand at places 3 to 5, which this point lacks: its turns place nobody, and nothing breaks.
    for (int turn = 0; turn < 4; ++turn) spawner->DoSpawn();
    RunSeconds(1.0);
    EXPECT_EQ(Living(), 0);
}

// The game clock stopped, as the pause menu stops it: no wave starts, no turn is counted and no
// spawn point takes a turn until it runs again.
TEST_F(SpawnManagerTest, AStoppedGameClockHoldsTheWavesAndTheirTurns) {
    Load();
    Engine::GlobalClock* game = nullptr;
    std::vector<Engine::GlobalClock*> clocks;
    world.FindObjectsOfType<Engine::GlobalClock>(clocks);
    for (Engine::GlobalClock* clock : clocks)
        if (clock->Key() == "Game") game = clock;
    ASSERT_NE(game, nullptr);
    QX::SpawnManager& spawns = Spawns();
    game->SetLocalTimeScale(0.0f);
    spawns.beginSpawning();
    RunSeconds(12.0);
    EXPECT_EQ(spawns.currentSpawnsPerWave, 0) << "the first wave is due 1.5 s in";
    EXPECT_EQ(Living(), 0);

    game->SetLocalTimeScale(1.0f);
    ASSERT_TRUE(world.RunUntil([&] { return spawns.currentSpawnsPerWave == 1 && Living() > 0; }, 60 * 3));
    RunSeconds(1.0);
    const int living = Living();
    game->SetLocalTimeScale(0.0f);
    RunSeconds(20.0);
    EXPECT_EQ(spawns.currentSpawnsPerWave, 1) << "the next turn is due 8 s in";
    EXPECT_EQ(Living(), living);
}

TEST_F(SpawnManagerTest, NoWaveStartsOnceTheMatchIsEnding) {
    Load();
    Spawns().beginSpawning();
    QX::QXManager::GameEnding.In(world).Raise();
    RunSeconds(3.0);
    EXPECT_TRUE(Spawns().GameEnding);
    EXPECT_EQ(Living(), 0);
    EXPECT_EQ(Spawns().currentSpawnsPerWave, 0);
}

TEST_F(SpawnManagerTest, PlayerMovingAMetreTellsTheEnemiesAtMostEveryTenthOfASecond) {
    Load();
    int raised = 0;
    auto subscription =
        QX::QXEnemyManager::playerMoved.In(world).Subscribe(Engine::Delegate<>::Make(this, nullptr, [&] { ++raised; }));
    // The first check, in the first frame, found the rig 22.5 m from the origin and raised it then.
    EXPECT_NEAR(Enemies().PlayerMoveDifference(), 22.55f, 0.01f);
    RunSeconds(0.5);
    EXPECT_EQ(raised, 0);
    MovePlayer({1.5f, 0.0f, -22.0f});
    RunSeconds(0.5);
    EXPECT_EQ(raised, 0);
    MovePlayer({1.5f, 0.0f, -21.4f});
    world.Step();
    RunSeconds(0.1);
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace OrthelleTest
