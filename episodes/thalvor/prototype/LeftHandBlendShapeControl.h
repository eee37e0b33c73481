#pragma once
// The left hand's dash pose: every dash request on the bus blends the hand's first shape from full to
// nothing over the request's duration, on the hand's timeline.
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Thalvor::EventsSystem {
class BoostPlayerEvent;
}

namespace Thalvor::Prototype {

class LeftHandBlendShapeControl : public Engine::Component {
public:
    Engine::Handle<Engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    float dashDuration = 0.0f;
    Engine::Handle<Engine::Timeline> timeline;

    void OnCreate() override;
    // The listener comes and goes with the hand, so a hand switched off and on again hears each
    // request once, and one that is gone hears none.
    void OnActivate() override;
    void OnDeactivate() override;
    void PlayBlendShape(const EventsSystem::BoostPlayerEvent& e);
    std::optional<Engine::Routine> NamedRoutine(std::string_view name) override;

private:
    Engine::Routine PlayBlendShapeEnumerator();
    Engine::Subscription boost;
};

}  // namespace Thalvor::Prototype
