#pragma once
// The scoring screen: Next game when the round says so, else Home; when Next does not show within a
// few seconds, Home.
#include "common/autopilot/ScenePlayer.h"

namespace Common::Autopilot {

class ScoringPlayer final : public ScenePlayer {
public:
    static constexpr double PatienceSeconds = 5.0;
    const Target* Choose(const PlayView& view) override;
};

}  // namespace Common::Autopilot
