#pragma once
namespace QuorvexVR::Application::Input::ReticleSystem {

// A selectable object that is clicked again while a reticle rests on it: ResetDelay seconds after
// each click the reticle starts a new dwell by itself.
class ICustomAutoTrigger {
public:
    virtual ~ICustomAutoTrigger() = default;
    virtual float ResetDelay() const = 0;
};

}  // namespace QuorvexVR::Application::Input::ReticleSystem
