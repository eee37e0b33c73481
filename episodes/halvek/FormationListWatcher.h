#pragma once
// On a shielded formation drone's root: tells the formation when the drone is switched off, so its
// place is free for the formation's next run.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Halvek {

class HalvekGameplayManager;

class FormationListWatcher : public Engine::Component {
public:
    // The trigger the drone was brought out with.
    std::string animTrigger;

    void OnCreate() override;
    void OnBegin() override;
    void OnDeactivate() override;

private:
    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
    Engine::Ref<Engine::GameObject> formationListHolder;
};

}  // namespace Halvek
