#pragma once
// The underwater level as the game builds it, reached from the hub behind its briefing. A test may
// change the level before it starts (`adjust` runs on the freshly built scene) and listens on the
// episode bus through `Hear`, which records each event's type in the order heard.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/content/ThalvorScene.h"
#include "episodes/thalvor/environment/LevelBuilder.h"
#include "episodes/thalvor/environment/LevelController.h"
#include "episodes/thalvor/environment/LevelModule.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "tests/episodes/support/EpisodeWorld.h"
#include "tests/episodes/thalvor/support/SwimAlong.h"

namespace ThalvorTest {

using Thalvor::Content::ThalvorScene;
using Thalvor::EventsSystem::EventsJunction;

class ThalvorWorld : public EpisodeTest::EpisodeWorld<ThalvorScene> {
protected:
    static constexpr int ThalvorGame = 3;

    ThalvorWorld() : EpisodeWorld(EpisodeTest::ScoringMenu::StaysUp) {}
    // Boots to the hub, then asks for the underwater level and waits until its briefing has closed.
    bool ReachThalvor() { return ReachLevel(ThalvorGame); }

    Thalvor::ThalvorGameManager& Manager() const { return *level.manager; }
    Thalvor::Environment::LevelController& Controller() const { return *level.controller; }
    Thalvor::Environment::LevelBuilder& Builder() const { return *level.track.builder; }
    Engine::Timeline& LevelTimeline() const { return *level.controller->timeline; }
    // The level clock's timeline.
    const Engine::Timeline* LevelTimelineIfAny() const override { return levelScene && level.controller ? &LevelTimeline() : nullptr; }

    bool LevelLoaded() { return world.GetSceneManager().GetSceneByName(ThalvorScene::SceneName) != nullptr; }
    bool LoadLevelScene() {
        if (!ReachLevel(0)) return false;
        app->LoadGame(ThalvorGame, 0);
        return world.RunUntil([&] { return LevelLoaded() && level.manager && level.manager->HasBegun() == false; }, 3000);
    }

    void RunSeconds(double seconds) { world.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    Engine::InputSystem& Input() { return world.GetSubsystem<Engine::InputSystem>(); }
    Engine::ControllerState& Pad() { return Input().Frame().controller; }
    // One frame with the head turned down the tunnel, as a player swims it.
    void SwimStep() {
        Input().Frame().headRotation = HeadAlong(course, level);
        world.Step();
    }

    // Records the type of every event of the types T heard from now on, in order.
    template <class T>
    void Hear(const std::string& name, std::function<void(T&)> also = {}) {
        subscriptions.push_back(EventsJunction::instance(world).Subscribe<T>(
            EventsJunction::EventDelegate<T>::Make(this, Key(subscriptions.size()), [this, name, also](T& e) {
                heard.push_back(name);
                if (also) also(e);
            })));
    }

    void ExpectNoErrors() const {
        for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
        for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Warning)) ADD_FAILURE() << line;
    }

    std::vector<std::string> heard;
    std::vector<Engine::Subscription> subscriptions;
    Thalvor::Autopilot::TunnelCourse course;

private:
    static const void* Key(std::size_t i) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(i + 1)); }
};

}  // namespace ThalvorTest
