#pragma once
// Returns its pooled copy after `lifetime` seconds of the copy's own timeline (or of the engine's
// frame time when the copy has none), counted afresh on every activation.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Timeline;
}

namespace QuorvexVR::Application::Pools {
class PoolMember;
}

namespace QuorvexVR::Application::Game {

class TimedDespawn : public Engine::Component {
public:
    TimedDespawn() = default;

    // Scene settings.
    float lifetime = 1.0f;

    void OnCreate() override;
    void OnActivate() override;
    void Tick() override;

    float TimeAlive() const { return timeAlive; }

private:
    float DeltaTime() const;

    Engine::RunState<Engine::Handle<Pools::PoolMember>> poolMember;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RunState<float> timeAlive;
    Engine::RunState<bool> reportedMissing;
};

}  // namespace QuorvexVR::Application::Game
