#pragma once
// The spawn-in effect of a pooled enemy: "_DissolveColorAmount" of its shared material runs from -1
// to 1 over two seconds of its timeline, then holds; every activation starts again at -1. It writes
// the shared material, so every enemy drawn with it shows the same value.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Common {

class SpawnEnemy : public Engine::Component {
public:
    SpawnEnemy() = default;

    Engine::RunState<Engine::Handle<Engine::SkinnedMeshRenderer>> rend;
    Engine::RunState<float> dissolveAmount{-1.0f};
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;

    void OnActivate() override;
    void Tick() override;

private:
    void Write(float value) const;
    Engine::RunState<bool> reportedMissing;
};

}  // namespace Common
