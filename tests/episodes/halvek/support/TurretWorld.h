#pragma once
// The turret level as the game builds it, reached from the hub behind its briefing, with a controller
// the test holds in its hand: each frame's touch, click, head pose and app button are what the test
// last set. ReachTurret boots to the hub, asks for the level and waits until its briefing has closed
// and play has begun.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMiddleware.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/HalvekGameManager.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekPlayer.h"
#include "episodes/halvek/HalvekScoreManager.h"
#include "episodes/halvek/HalvekWeapon.h"
#include "episodes/halvek/content/HalvekScene.h"
#include "framework/input/InputManager.h"
#include "tests/episodes/support/EpisodeWorld.h"

namespace HalvekTest {

class TurretWorld : public EpisodeTest::EpisodeWorld<Halvek::Content::HalvekScene, Halvek::Content::HalvekTuning> {
protected:
    static constexpr int TurretGame = 1;

    // The level's script runs long enough for any test unless a test shortens it.
    TurretWorld() { tuning.scriptSeconds = 600.0f; }

    // Boots to the hub, asks for the level, passes its briefing and takes the controller.
    bool ReachTurret() {
        if (!ReachLevel(TurretGame)) return false;
        TakeController();
        world.Step();
        return Hub().GameStarted;
    }

    static Halvek::HalvekGameplayManager& Hub() { return *Halvek::HalvekGameplayManager::Instance(); }
    static Halvek::HalvekPlayer& Player() { return *Halvek::HalvekPlayer::Instance(); }
    static Halvek::HalvekScoreManager& Score() { return *Hub().ScoreManager; }
    static Halvek::HalvekGameManager& Game() { return *Hub().HalvekGameManagerRef; }
    static Halvek::HalvekWeapon& Right() { return *Player().RightHalvekWeapon; }
    static Halvek::HalvekWeapon& Left() { return *Player().LeftHalvekWeapon; }

    // The episode's timeline.
    const Engine::Timeline* LevelTimelineIfAny() const override {
        auto* hub = Halvek::HalvekGameplayManager::Instance();
        return hub ? hub->GetTimeline() : nullptr;
    }
    // The level's reticles are made idle as play begins, and their state event stops the right arm
    // StopFiringTimer later: a test whose first press must last waits that stop out first.
    bool PassTheReticlesFirstStop() { return RunLevelSeconds(Right().StopFiringTimer + Frame); }

    // The sound events posted since the record was last cleared, in order.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const Engine::AudioCall& call : Audio().Calls())
            if (call.kind == Engine::AudioCallKind::PostEvent) out.emplace_back(call.name);
        return out;
    }
};

}  // namespace HalvekTest
