#pragma once
// The hub: logs in when the log-in button shows; on its first visit after that looks at each
// information marker in sight once and teleports once across a floor; then launches the first episode
// of the round not yet played from the console button that reads its name.
#include <set>
#include <string>

#include "common/autopilot/ScenePlayer.h"

namespace Varnhold::Autopilot {

class HubPlayer final : public Common::Autopilot::ScenePlayer {
public:
    using Target = Common::Autopilot::Target;
    const Target* Choose(const Common::Autopilot::PlayView& view) override;

private:
    std::set<std::string> looked;
    bool teleported = false;
};

}  // namespace Varnhold::Autopilot
