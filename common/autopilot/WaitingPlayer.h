#pragma once
// Does nothing while an episode plays and ends by itself, which may take minutes (the arena holds
// out for five).
#include "common/autopilot/ScenePlayer.h"

namespace Common::Autopilot {

class WaitingPlayer final : public ScenePlayer {
public:
    double PatienceSeconds() const override { return 600.0; }
};

}  // namespace Common::Autopilot
