#pragma once
// An emission colour wave on a mesh's own material: "_EmissionColor" swings between white and
// mid-grey, `speed` seconds of its timeline each way.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"

class EmissiveMapWaveController : public Engine::Component {
public:
    EmissiveMapWaveController() = default;
    EmissiveMapWaveController(const EmissiveMapWaveController& other) : Engine::Component(other), speed(other.speed) {}

    float speed = 1.0f;
    Engine::Handle<Engine::MeshRenderer> rend;
    Engine::Handle<Engine::Timeline> timeline;

    void OnBegin() override;
    void Tick() override;
};
