#pragma once
// Keeps its object turned toward the main camera; with lockUpDown it turns about the vertical only.
#include "engine/core/Component.h"

namespace Orthelle::Game {

class CameraFollow : public Engine::Component {
public:
    bool lockUpDown = false;
    void Tick() override;
};

}  // namespace Orthelle::Game
