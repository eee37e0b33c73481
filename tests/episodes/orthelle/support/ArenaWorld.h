#pragma once
// The arena, reached from the hub behind its briefing. The arena can be given stand-in enemies:
// objects that join the living-enemy list when activated and leave it when deactivated, as the real
// enemies do, so a test plays the player's side by deactivating them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/content/OrthelleScene.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "tests/episodes/support/EpisodeWorld.h"

namespace OrthelleTest {

using Orthelle::Content::OrthelleScene;

// Registers with the match when its object is activated and leaves when it is deactivated.
class StandInEnemy : public Engine::Component {
public:
    void OnActivate() override {
        auto* qx = Orthelle::QX::QXManager::Instance();
        if (!qx) return;
        activatedAt = qx->GetComponent<Engine::Timeline>()->Time();
        qx->addEnemy(GetGameObject());
    }
    void OnDeactivate() override {
        if (auto* qx = Orthelle::QX::QXManager::Instance()) qx->removeEnemy(GetGameObject(), false, false);
    }
    // The match clock's time at the last activation.
    double activatedAt = -1.0;
};

class ArenaWorld : public EpisodeTest::EpisodeWorld<OrthelleScene, OrthelleScene::Tuning, OrthelleScene::Arena> {
protected:
    static constexpr int ArenaGame = 5;

    ArenaWorld() : EpisodeWorld(EpisodeTest::ScoringMenu::StaysUp) {}

    int introEnemies = 4;
    // The arena as the game builds it, with its own enemies (no stand-ins), tuned by `tuning`.
    bool realArena = false;

    // Boots to the hub, then asks for the arena and waits until its briefing has closed.
    bool ReachArena() { return ReachLevel(ArenaGame); }

    Orthelle::OrthelleManager* Manager() const { return dynamic_cast<Orthelle::OrthelleManager*>(CurrentGameManager()); }
    static Orthelle::QX::QXManager& QX() { return *Orthelle::QX::QXManager::Instance(); }
    static Orthelle::QX::ScoreManager& Score() { return *Orthelle::QX::ScoreManager::Instance(); }

    // The match's own clock.
    const Engine::Timeline* LevelTimelineIfAny() const override {
        const auto* qx = Orthelle::QX::QXManager::Instance();
        return qx ? qx->GetComponent<Engine::Timeline>() : nullptr;
    }
    bool RunUntilLogged(const std::string& line, int frames = 2000) {
        return world.RunUntil([&] { return Engine::Log::Contains(line); }, frames);
    }

    // An inactive stand-in enemy in the arena scene at `position`.
    Engine::GameObject& StandIn(const std::string& name, const Engine::Vector3& position = {0.0f, 0.0f, 10.0f}) {
        Engine::GameObject& enemy = levelScene->CreateGameObject(name);
        enemy.SetActive(false);
        enemy.SetTag("Enemy");
        enemy.GetTransform().SetPosition(position);
        enemy.AddComponent<StandInEnemy>();
        return enemy;
    }
    // The living stand-ins, in registration order.
    std::vector<Engine::GameObject*> Living() const {
        std::vector<Engine::GameObject*> out;
        for (const auto& e : QX().Enemies())
            if (e.Get()) out.push_back(e.Get());
        return out;
    }
    // Kills every living enemy, one after another.
    void KillAll() {
        for (Engine::GameObject* enemy : Living()) enemy->SetActive(false);
    }

    // The arena with stand-ins for its intro enemies, or the real one.
    OrthelleScene::Arena BuildLevel(Engine::Scene& scene) override {
        if (realArena) return OrthelleScene::BuildTuned(scene, tuning);
        OrthelleScene::Arena arena = OrthelleScene::BuildArena(scene);
        intro.clear();
        auto* qx = arena.managers->GetComponent<Orthelle::QX::QXManager>();
        for (int i = 0; i < introEnemies; ++i) {
            Engine::GameObject& enemy = StandIn("Intro Enemy " + std::to_string(i), arena.introPositions[i % arena.introPositions.size()]);
            qx->IntroEnemies.emplace_back(&enemy);
            intro.emplace_back(&enemy);
        }
        return arena;
    }

    std::vector<Engine::Handle<Engine::GameObject>> intro;
};

}  // namespace OrthelleTest
