#pragma once
// A transition menu with buttons selected by reticles. The menu's reticle set is made from its
// templates the first time buttons are allowed and switched on and off with ButtonsAllowed; until
// the reticle collection exists in the input layer, the set is tracked as initialised and active here.
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "framework/ui/PlayerSpace.h"
#include "framework/ui/TransitionMenu.h"

namespace QuorvexVR::Application::Input::ReticleSystem {
class Reticle;
class PointerReticle;
}  // namespace QuorvexVR::Application::Input::ReticleSystem

namespace QuorvexVR::Application::UI {

class TransitionMenuWithInput : public TransitionMenu {
public:
    bool GoingHome = false;
    Input::ReticleSystem::Reticle* reticleTemplate = nullptr;
    Input::ReticleSystem::PointerReticle* leftPointerReticle = nullptr;
    Input::ReticleSystem::PointerReticle* rightPointerReticle = nullptr;
    Engine::Handle<Engine::Camera> reticleCamera;
    Engine::Handle<PlayerSpace> playerSpace;

    virtual bool ButtonsAllowed() const { return buttonsAllowed; }
    virtual void SetButtonsAllowed(bool value);
    void SetShowing(bool value) override;
    void SetCanTransitionOut(bool value) override;
    void OnCreate() override;

    bool ReticlesInitialized() const { return reticlesInitialized; }
    bool ReticlesActive() const { return reticlesActive; }

private:
    void PointPlayerSpaceAtCamera();

    bool buttonsAllowed = false;
    bool reticlesInitialized = false;
    bool reticlesActive = false;
};

}  // namespace QuorvexVR::Application::UI
