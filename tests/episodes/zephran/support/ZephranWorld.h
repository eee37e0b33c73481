#pragma once
// The running level as the game builds it, reached from the hub behind its briefing. A test may change
// the level before it starts (`adjust` runs on the freshly built scene), and drives the controller
// and head through `Hold`, which the input layer samples every frame once the level is reached.
#include <gtest/gtest.h>

#include "engine/spline/SplineFollower.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/zephran/SurgeController.h"
#include "episodes/zephran/ZephranController.h"
#include "episodes/zephran/ZephranManager.h"
#include "episodes/zephran/content/Course.h"
#include "episodes/zephran/content/ZephranScene.h"
#include "tests/episodes/support/EpisodeWorld.h"

namespace ZephranTest {

using Zephran::Content::ZephranScene;

class ZephranWorld : public EpisodeTest::EpisodeWorld<ZephranScene> {
protected:
    static constexpr int ZephranGame = 4;

    ZephranWorld() : EpisodeWorld(EpisodeTest::ScoringMenu::StaysUp) {}

    // Boots to the hub, asks for the running level and waits until its briefing has closed; from then
    // on the controller is connected and held as `Hold` leaves it.
    bool ReachZephran() {
        if (!ReachLevel(ZephranGame)) return false;
        TakeController();
        return true;
    }

    Zephran::ZephranManager& Manager() const { return *level.manager; }
    Zephran::ZephranController& Runner() const { return *level.runner; }
    Zephran::SurgeController& Rival() const { return *level.rival; }
    Engine::SplineFollower& Path() const { return *level.runner->Path(); }

    // The manager's timeline.
    const Engine::Timeline* LevelTimelineIfAny() const override {
        return levelScene && level.manager ? level.manager->timelineComponent.Get() : nullptr;
    }
    // Puts the runner at a distance along the track.
    void PlaceRunner(float distance) { Path().SetPosition(distance / Zephran::Content::Course::PathLength); }
};

}  // namespace ZephranTest
