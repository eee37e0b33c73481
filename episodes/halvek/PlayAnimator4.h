#pragma once
// A switch of the level script that sets an animator trigger on its objects. With `spam` it sets
// the trigger once and closes at once; otherwise it keeps setting it every frame for `threshold`
// seconds of the episode's timeline, then resets it and closes. Closing switches its own object off
// and, when asked, disables a chosen component.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Timeline;
}

namespace Halvek {

class HalvekGameplayManager;

class PlayAnimator4 : public Engine::Component {
public:
    // Scene settings.
    std::vector<Engine::Ref<Engine::GameObject>> animObject;
    std::string triggera;
    bool spam = false;
    float threshold = 0.5f;
    bool closeObjectOnFinish = true;
    bool killComponentOnFinish = false;
    Engine::Ref<Engine::Component> thisBehavior;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
    bool playNext = false;

    void OnBegin() override;
    void Tick() override;

private:
    Engine::Routine WaitThreshold();
};

}  // namespace Halvek
