#pragma once
// The hub: logs in when the log-in button shows; on its first visit after that looks at each
// information marker in sight once and teleports once across a floor; then launches the first episode
// of the round not yet played from the console button that reads its name.
#include <set>
#include <string>

#include "app/Autopilot/ScenePlayer.h"

namespace Velmora::App::Autopilot {

class HubPlayer final : public ScenePlayer {
public:
    const Target* Choose(const PlayView& view) override;

private:
    std::set<std::string> looked;
    bool teleported = false;
};

}  // namespace Velmora::App::Autopilot
