#pragma once
namespace QuorvexVR::Application::Input::ReticleSystem {

// A selectable object that asks for its own dwell time: the seconds a reticle must rest on it before
// it is clicked. The first component of the object implementing it answers.
class ICustomDwellTime {
public:
    virtual ~ICustomDwellTime() = default;
    virtual float CustomDwellTime() const = 0;
};

}  // namespace QuorvexVR::Application::Input::ReticleSystem
