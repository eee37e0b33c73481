#pragma once
// The arena with its enemies, loaded by name in a world of its own (the game's clocks, no application
// and no briefing), so a test starts the waves or releases enemies itself and steps frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "episodes/orthelle/content/EnemyContent.h"
#include "episodes/orthelle/content/OrthelleScene.h"
#include "episodes/orthelle/qx/EnemyAttack.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "episodes/orthelle/qx/SpawnManager.h"
#include "episodes/orthelle/qx/TowerHealth.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/orthelle/support/StandaloneArena.h"

namespace OrthelleTest {

namespace QX = Orthelle::QX;
using Orthelle::Content::EnemyContent;
using Orthelle::Content::OrthelleScene;

class EnemyArena : public ::testing::Test {
protected:
    static constexpr const char* SceneName = "OrthelleArena";

    EnemyArena() {
        Engine::Log::Clear();
        world.GetRegistry().Register(SceneName, [this](Engine::Scene& scene) {
            arena = BuildStandaloneArena(scene);
            if (setUp) setUp(scene);
        });
    }

    // Loads the arena and runs its first frame; the intro is skipped unless `intro`.
    void Load(bool intro = false) {
        skipIntro = !intro;
        auto previous = setUp;
        setUp = [this, previous](Engine::Scene& scene) {
            if (auto* state = arena.managers->GetComponent<QX::QXManager>()) state->SkipIntro = skipIntro;
            if (previous) previous(scene);
        };
        scene = world.GetSceneManager().LoadScene(SceneName);
        world.Step();
    }

    QX::SpawnManager& Spawns() const { return *QX::SpawnManager::Instance(); }
    QX::QXManager& State() const { return *QX::QXManager::Instance(); }
    QX::QXEnemyManager& Enemies() const { return *QX::QXEnemyManager::Instance(); }
    QX::TowerHealth& Tower() const { return *QX::TowerHealth::Instance(); }
    QX::PlayerHealth& Player() const { return *QX::PlayerHealth::Instance(); }

    int Living() const { return static_cast<int>(State().Enemies().size()); }

    void RunSeconds(double seconds) { world.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // The living enemies of one kind.
    std::vector<QX::EnemyMove*> Living(Orthelle::EnemyType type) const {
        std::vector<QX::EnemyMove*> out;
        for (const auto& handle : State().Enemies())
            if (Engine::GameObject* enemy = handle.Get())
                if (auto* move = enemy->GetComponent<QX::EnemyMove>(); move && move->EnemyType == type) out.push_back(move);
        return out;
    }

    // Takes an enemy from its pool at `at`, as a spawn point does.
    QX::EnemyMove& SpawnAt(EnemyContent::Kind kind, const Engine::Vector3& at) {
        auto* pool = kind == EnemyContent::Kind::Melee ? Spawns().MeleeEnemyPool.Get() : Spawns().ShooterEnemyPool.Get();
        Engine::GameObject* enemy = pool->Spawn(at, Engine::Quat::Identity());
        EXPECT_NE(enemy, nullptr);
        return *enemy->GetComponent<QX::EnemyMove>();
    }

    void MovePlayer(const Engine::Vector3& at) { arena.player->GetTransform().SetPosition(at); }

    Engine::World world;
    Engine::Handle<Engine::Scene> scene;
    OrthelleScene::Arena arena;
    bool skipIntro = true;
    std::function<void(Engine::Scene&)> setUp;
};

}  // namespace OrthelleTest
