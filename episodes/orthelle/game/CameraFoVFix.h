#pragma once
// Holds the main camera's field of view at 60 degrees, whatever the headset set-up asked for.
#include "engine/core/Component.h"

namespace Orthelle::Game {

class CameraFoVFix : public Engine::Component {
public:
    static constexpr float FieldOfView = 60.0f;
    void Tick() override;
};

}  // namespace Orthelle::Game
