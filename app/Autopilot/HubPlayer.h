#pragma once
// The hub: logs in when the log-in button shows, then launches the first episode of the round not
// yet played from the console button that reads its name.
#include "app/Autopilot/ScenePlayer.h"

namespace Velmora::App::Autopilot {

class HubPlayer final : public ScenePlayer {
public:
    const Target* Choose(const PlayView& view) override;
};

}  // namespace Velmora::App::Autopilot
