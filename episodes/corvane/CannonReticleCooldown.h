#pragma once
// The cannon's reload ring: fills from empty to full over a reload's seconds of the timeline.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Image;
class Timeline;
}  // namespace Engine

class CannonReticleCooldown : public Engine::Component {
public:
    CannonReticleCooldown() = default;

    Engine::Ref<Engine::Image> Cooldown;

    void StartReload(float time);

    void OnCreate() override;

private:
    Engine::Routine ProcessReload(float time);

    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
};
