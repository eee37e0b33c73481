#pragma once
// The car level "Corvane" as the game builds it, reached from the hub behind its briefing. A test may
// change the level before it starts (`adjust` runs on the freshly built scene), and drives the
// controller and head through `Hold`, which the input layer samples every frame once the level has
// begun.
#include <gtest/gtest.h>

#include "engine/timecontrol/Timeline.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/content/CorvaneScene.h"
#include "tests/episodes/support/EpisodeWorld.h"

namespace CorvaneTest {

using Corvane::Content::CorvaneScene;

class CorvaneInGame : public EpisodeTest::EpisodeWorld<CorvaneScene, Corvane::Content::CorvaneTuning> {
protected:
    static constexpr int CorvaneGame = 2;

    CorvaneInGame() : EpisodeWorld(EpisodeTest::ScoringMenu::StaysUp) {}

    // Boots to the hub, asks for the car level and waits until its briefing has closed; from then on
    // the controller is connected and held as `Hold` leaves it.
    bool ReachCorvane() {
        if (!ReachLevel(CorvaneGame)) return false;
        TakeController();
        return true;
    }

    Corvane::CorvaneGameManager& Manager() const { return *level.track.manager; }
    // The level's timeline.
    const Engine::Timeline* LevelTimelineIfAny() const override {
        const Corvane::CorvaneGameManager* alive = level.track.manager.Get();
        return alive ? alive->GetComponent<Engine::Timeline>() : nullptr;
    }
};

}  // namespace CorvaneTest
