#pragma once
// The area attack's ring over the view: while enabled it runs the ring pass of its material and moves
// the ring outward with the time since it was enabled.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/timecontrol/Timeline.h"

class PostProcessDepthGrayscale : public Engine::Component {
public:
    Engine::MaterialPtr mat;
    float ringPassTime = 10.0f;

    float InitializationTime() const { return initializationTime; }

    void OnActivate() override;
    void OnDeactivate() override;
    void Tick() override;

private:
    float initializationTime = 0.0f;
    Engine::Handle<Engine::Timeline> timeline;
};
