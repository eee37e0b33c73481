#pragma once
// The whole game booted into the arena with its real player rig and enemies, driven through the
// simulated controller and head (the input layer's own frame, not a held one). By default the intro
// enemies are taken away, so the arena stays calm until a test places enemies itself; `adjust`
// changes the arena before it starts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/content/EnemyContent.h"
#include "episodes/orthelle/content/OrthelleScene.h"
#include "episodes/orthelle/content/PlayerContent.h"
#include "episodes/orthelle/prototype/DashArc.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "episodes/orthelle/qx/SpawnManager.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/support/EpisodeWorld.h"

namespace OrthelleTest {

class PlayerArena : public EpisodeTest::EpisodeWorld<Orthelle::Content::OrthelleScene, Orthelle::Content::OrthelleScene::Tuning,
                                                     Orthelle::Content::OrthelleScene::Arena> {
protected:
    using Arena = Orthelle::Content::OrthelleScene::Arena;
    static constexpr int ArenaGame = 5;

    PlayerArena() : EpisodeWorld(EpisodeTest::ScoringMenu::StaysUp) { Connect(); }

    // The arena with its player and enemies; calm, without its intro enemies.
    Arena BuildLevel(Engine::Scene& scene) override {
        Arena arena = Orthelle::Content::OrthelleScene::BuildArena(scene);
        Orthelle::Content::EnemyContent::Build(scene, arena);
        Orthelle::Content::PlayerContent::Build(scene, arena);
        if (calm)
            if (auto* qx = arena.managers->GetComponent<Orthelle::QX::QXManager>()) {
                for (auto& enemy : qx->IntroEnemies)
                    if (auto* object = enemy.Get()) object->GetTransform().Parent()->GetGameObject().SetActive(false);
                qx->IntroEnemies.clear();
            }
        return arena;
    }

    // Boots to the hub, enters the arena and waits until the player may dash.
    bool ReachArena() {
        if (!ReachLevel(ArenaGame)) return false;
        return world.RunUntil([&] { return Dash().DashEnabled(); }, 60 * 6);
    }

    static Orthelle::QX::QXManager& QX() { return *Orthelle::QX::QXManager::Instance(); }
    static Orthelle::QX::ScoreManager& Score() { return *Orthelle::QX::ScoreManager::Instance(); }
    static Orthelle::Prototype::DashArc& Dash() { return *Orthelle::Prototype::DashArc::Instance(); }
    Engine::Transform& Rig() const { return level.player->GetTransform(); }
    Engine::Transform& Head() const { return level.head->GetTransform(); }
    template <class T>
    T& Find(const char* path) const {
        Engine::Transform* found = Rig().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found->GetGameObject().GetComponent<T>();
    }

    // The match's own clock.
    const Engine::Timeline* LevelTimelineIfAny() const override {
        const auto* qx = Orthelle::QX::QXManager::Instance();
        return qx ? qx->GetComponent<Engine::Timeline>() : nullptr;
    }
    void RunSeconds(double seconds) { world.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    Engine::InputSystem& Input() { return world.GetSubsystem<Engine::InputSystem>(); }
    Engine::ControllerState& Controller() { return Input().Frame().controller; }
    void Connect(Engine::ControllerHandedness hand = Engine::ControllerHandedness::Right) {
        Controller().connectionState = Engine::ControllerConnectionState::Connected;
        Controller().handedness = hand;
    }
    // Turns the head to look along `direction` (world axes; the rig itself is never turned).
    void Look(const Engine::Vector3& direction) { Input().Frame().headRotation = Engine::Quat::LookRotation(direction); }
    void LookAt(const Engine::Vector3& point) { Look(point - Head().Position()); }

    // Holds the touchpad click for a few frames and releases it: one aimed dash.
    void ClickDash(int heldFrames = 4) {
        Controller().isTouching = true;
        Controller().clickButtonState = true;
        world.RunFrames(heldFrames);
        Controller().clickButtonState = false;
        Controller().isTouching = false;
        world.Step();
    }
    // Whether a line starting with `prefix` was logged.
    static bool Logged(const std::string& prefix) {
        for (const std::string& line : Engine::Log::Lines())
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // A touch-only stroke on the pad in SDK coordinates (0..1, y down) taking `frames` frames.
    void Stroke(Engine::Vector2 from, Engine::Vector2 to, int frames = 6) {
        Controller().isTouching = true;
        for (int i = 0; i <= frames; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(frames);
            Controller().touchPos = from + (to - from) * k;
            world.Step();
        }
        Controller().isTouching = false;
        world.Step();
    }
    // A stroke toward the top of the pad: raises the shield, or fires the area attack as the goddess.
    void StrokeUp(int frames = 6) { Stroke({0.5f, 0.85f}, {0.5f, 0.15f}, frames); }
    void StrokeDown(int frames = 6) { Stroke({0.5f, 0.15f}, {0.5f, 0.85f}, frames); }

    // Turns the controller about the vertical from `fromYaw` to `toYaw` degrees, `degreesPerFrame` a
    // frame: with one controller the upright sword sweeps sideways in front of the player.
    void Swing(float fromYaw, float toYaw, float degreesPerFrame) {
        const float step = toYaw > fromYaw ? degreesPerFrame : -degreesPerFrame;
        const int frames = static_cast<int>(std::abs(toYaw - fromYaw) / degreesPerFrame + 0.5f);
        for (int i = 0; i <= frames; ++i) {
            Controller().orientation = Engine::Quat::Euler(0.0f, fromYaw + step * static_cast<float>(i), 0.0f);
            world.Step();
        }
    }

    // Puts the rig at `start` and looks at the floor `length` metres ahead along +z: a ground dash's aim.
    void AimDash(const Engine::Vector3& start, float length = 8.0f) {
        Rig().SetPosition(start);
        LookAt(start + Engine::Vector3(0.0f, 0.0f, length));
        world.RunFrames(2);
    }
    // A thin marker tagged as the arena's boundary above the floor, crossed by the respawn watcher's
    // line to the rig only while the rig is between 1.5 and 3.5 m along a dash from (-6, 0, -22.5)
    // toward +z: the watcher then takes the rig for outside and respawns it mid-dash.
    static void MarkBoundaryOnTheDashPath(Arena& a) {
        Engine::GameObject& marker = a.floor->GetScene().CreateGameObject("Boundary Marker");
        marker.SetTag("Wall");
        marker.GetTransform().SetPosition({-3.0f, 7.5f, -10.0f});
        marker.AddComponent<Engine::BoxCollider>().SetSize({1.0f, 0.2f, 1.0f});
    }
    static constexpr Engine::Vector3 MarkedDashStart{-6.0f, 0.0f, -22.5f};

    // An enemy from the arena's pool at `at`, facing the player.
    Engine::GameObject& SpawnEnemy(const Engine::Vector3& at, bool melee = true) {
        auto* spawns = Orthelle::QX::SpawnManager::Instance();
        auto* pool = melee ? spawns->MeleeEnemyPool.Get() : spawns->ShooterEnemyPool.Get();
        Engine::GameObject* enemy = pool->Spawn(at, Engine::Quat::Identity());
        EXPECT_NE(enemy, nullptr);
        return *enemy;
    }

    // Counts the raises of `event` for as long as the subscription is kept.
    static Engine::Subscription Count(Engine::Event<>& event, int& raises) {
        return event.Subscribe(Engine::Delegate<>::Make(&raises, &raises, [&raises] { ++raises; }));
    }

    bool calm = true;
};

}  // namespace OrthelleTest
