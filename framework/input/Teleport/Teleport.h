#pragma once
// The touchpad teleport arc. A pointer reticle that points at something blocks it; the arc itself
// is built on this component.
#include "engine/core/Component.h"

namespace QuorvexVR::Application::Input::Teleport {

class Teleport : public Engine::Component {
public:
    bool Blocked() const { return blocked; }
    virtual void SetBlocked(bool value) { blocked = value; }

private:
    bool blocked = false;
};

}  // namespace QuorvexVR::Application::Input::Teleport
