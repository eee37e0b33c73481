#pragma once
// A switch of the level script: shown, it sets the gameplay manager's boss phase to `state`, then
// switches its own object off again, as the script's other switches do, so the script can show it
// again. The boss stage shows one as the boss's lasers come up and another as they go.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Halvek {
class HalvekGameplayManager;
}

namespace Halvek::Content {

class BossPhaseSwitch final : public Engine::Component {
public:
    BossPhaseSwitch() = default;

    Engine::Ref<HalvekGameplayManager> gameplayManager;
    bool state = true;

    void OnActivate() override;
};

}  // namespace Halvek::Content
