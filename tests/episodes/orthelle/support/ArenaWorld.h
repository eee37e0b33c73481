#pragma once
// A run of the game's own first scene and transition scenes with the arena registered under its
// scene name. The arena can be given stand-in enemies: objects that join the living-enemy list when
// activated and leave it when deactivated, as the real enemies do, so a test plays the player's side
// by deactivating them.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/content/OrthelleScene.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "framework/ui/content/HeadlessScoringMenu.h"
#include "tests/common/support/GameWorld.h"

namespace OrthelleTest {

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

class ArenaWorld : public CommonTest::GameWorld {
protected:
    using Menu = QuorvexVR::Application::UI::Content::HeadlessScoringMenu;
    static constexpr int ArenaGame = 5;

    // The scoring menu stays up unless a test picks a choice for it.
    ArenaWorld() {
        Menu::DefaultChoice.In(world) = Menu::Choice::None;
        RegisterArena();
    }

    // Changes the arena before it starts: runs on the freshly built scene.
    std::function<void(Orthelle::Content::OrthelleScene::Arena&)> adjust;
    int introEnemies = 4;
    // The arena as the game builds it, with its own enemies (no stand-ins), tuned by `tuning`.
    bool realArena = false;
    Orthelle::Content::OrthelleScene::Tuning tuning;

    // Boots to the hub, then asks for the arena and waits until its briefing has closed.
    bool ReachArena() { return ReachLevel(ArenaGame); }

    Orthelle::OrthelleManager* Manager() const { return dynamic_cast<Orthelle::OrthelleManager*>(CurrentGameManager()); }
    static Orthelle::QX::QXManager& QX() { return *Orthelle::QX::QXManager::Instance(); }
    static Orthelle::QX::ScoreManager& Score() { return *Orthelle::QX::ScoreManager::Instance(); }

    // Seconds of the match's own clock; without an arena (it has unloaded) time has run out.
    double MatchTime() const {
        const auto* qx = Orthelle::QX::QXManager::Instance();
        return qx ? qx->GetComponent<Engine::Timeline>()->Time() : std::numeric_limits<double>::infinity();
    }
    bool RunMatchSeconds(double seconds) {
        const double until = MatchTime() + seconds;
        return world.RunUntil([&] { return MatchTime() >= until - 1e-6; }, static_cast<int>(seconds * 60.0) + 600);
    }
    bool RunUntilLogged(const std::string& line, int frames = 2000) {
        return world.RunUntil([&] { return Engine::Log::Contains(line); }, frames);
    }

    // An inactive stand-in enemy in the arena scene at `position`.
    Engine::GameObject& StandIn(const std::string& name, const Engine::Vector3& position = {0.0f, 0.0f, 10.0f}) {
        Engine::GameObject& enemy = arenaScene->CreateGameObject(name);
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

    Engine::Handle<Engine::Scene> arenaScene;
    std::vector<Engine::GameObject*> intro;

private:

    void RegisterArena() {
        world.GetRegistry().Register(Orthelle::Content::OrthelleScene::SceneName, [this](Engine::Scene& scene) {
            arenaScene = &scene;
            if (realArena) {
                auto arena = Orthelle::Content::OrthelleScene::BuildTuned(scene, tuning);
                if (adjust) adjust(arena);
                return;
            }
            auto arena = Orthelle::Content::OrthelleScene::BuildArena(scene);
            intro.clear();
            auto* qx = arena.managers->GetComponent<Orthelle::QX::QXManager>();
            for (int i = 0; i < introEnemies; ++i) {
                Engine::GameObject& enemy = StandIn("Intro Enemy " + std::to_string(i), arena.introPositions[i % arena.introPositions.size()]);
                qx->IntroEnemies.emplace_back(&enemy);
                intro.push_back(&enemy);
            }
            if (adjust) adjust(arena);
        });
    }
};

}  // namespace OrthelleTest
