#pragma once
// The main camera as the shared layer's components look for it while their scene is being built. The
// engine counts a camera as main only once it has been activated, which in a freshly built scene may
// come after another component's creation or activation; an enabled camera tagged "MainCamera" on an
// active object counts here too.
#include "engine/core/Camera.h"
#include "engine/core/World.h"

namespace Common {

Engine::Camera* FindMainCamera(const Engine::World& world);

}  // namespace Common
