#pragma once
// An episode's own player: it plays its level with the head and the controller themselves, through
// the body it steers, rather than by selections. What it wants each frame (where to look, how to hold
// the hand, what to do on the pad) is its own judgement; the body carries it out as a player's would.
// Its draws come from a stream of its own seeded by the run's seed, so a run repeats for its seed;
// what it did is counted in its Tally, for reports and tests. It writes nothing to the log.
#include <cstdint>

#include "common/autopilot/ScenePlayer.h"
#include "common/autopilot/SteeringBody.h"
#include "engine/math/RandomStream.h"

namespace Common::Autopilot {

template <class TallyType>
class EpisodePlayer : public ScenePlayer {
public:
    using Tally = TallyType;

    const Tally& GetTally() const { return tally; }
    double PatienceSeconds() const final { return patience; }
    bool Steer(const Engine::World& world, double time, double deltaTime, Engine::InputFrame& frame) final {
        body.Begin(world, deltaTime, frame);
        const bool steered = Play(world, time, deltaTime);
        if (steered) body.Grip();
        body.End();
        return steered;
    }

protected:
    // `patienceSeconds`: how long the level may go on with nothing to select, which is its own
    // length and more.
    EpisodePlayer(std::uint64_t streamSeed, double patienceSeconds, float headDegreesPerSecond)
        : random(streamSeed), body(headDegreesPerSecond), patience(patienceSeconds) {}

    // Plays this frame through `body`; false while there is no level of its own to play (the
    // autopilot then has the frame).
    virtual bool Play(const Engine::World& world, double time, double deltaTime) = 0;

    Engine::RandomStream random;
    SteeringBody body;
    Tally tally;

private:
    double patience;
};

}  // namespace Common::Autopilot
