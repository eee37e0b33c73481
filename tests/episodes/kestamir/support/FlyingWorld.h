#pragma once
// The flying level as the game builds it, reached from the hub behind its briefing, with a controller
// and head the test holds: each frame's touch, click and head pose are what the test last set.
// ReachKestamir boots to the hub, asks for the level and waits until play has begun.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "episodes/kestamir/content/KestamirScene.h"
#include "tests/episodes/support/EpisodeWorld.h"

namespace KestamirTest {

using Kestamir::Content::KestamirScene;

class FlyingWorld : public EpisodeTest::EpisodeWorld<KestamirScene, Kestamir::Content::KestamirTuning> {
protected:
    static constexpr int KestamirGame = 6;
    static constexpr double Step = 0.02;

    // No enemy comes unless a test asks for one: the first wave waits for ever.
    FlyingWorld() { tuning.firstWaveSeconds = 1e6f; }

    bool ReachKestamir() {
        if (!ReachLevel(KestamirGame)) return false;
        TakeController();
        world.Step();
        return level.manager && level.manager->HasBegun();
    }

    Kestamir::KestamirGameManager& Manager() const { return *level.manager; }
    Engine::Vector3 RigPosition() const { return level.rig->GetTransform().Position(); }

    // The head turned by yaw (to the right) and pitch (downwards), in degrees.
    void Look(float yaw, float pitch = 0.0f) { Hold().headRotation = Engine::Quat::Euler(pitch, yaw, 0.0f); }

    const Engine::Timeline* LevelTimelineIfAny() const override {
        return level.manager ? level.manager->timelineComponent.Get() : nullptr;
    }

    int Played(const char* sound) { return Audio().PlayedCount(sound); }
};

}  // namespace KestamirTest
