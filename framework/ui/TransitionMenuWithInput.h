#pragma once
// A transition menu with buttons selected by reticles. The menu's reticle set is made from its
// templates the first time buttons are allowed, follows reticleCamera, and is switched on and off
// with ButtonsAllowed.
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "framework/input/ReticleSystem/PointerReticle.h"
#include "framework/input/ReticleSystem/ReticleCollection.h"
#include "framework/input/ReticleSystem/UIReticle.h"
#include "framework/ui/PlayerSpace.h"
#include "framework/ui/TransitionMenu.h"

namespace QuorvexVR::Application::UI {

class TransitionMenuWithInput : public TransitionMenu {
public:
    TransitionMenuWithInput() = default;
    // A copy takes the settings and starts with a reticle set of its own.
    TransitionMenuWithInput(const TransitionMenuWithInput& other)
        : TransitionMenu(other),
          reticleTemplate(other.reticleTemplate),
          leftPointerReticle(other.leftPointerReticle),
          rightPointerReticle(other.rightPointerReticle),
          reticleCamera(other.reticleCamera),
          playerSpace(other.playerSpace) {}

    Input::ReticleSystem::ReticleCollection Reticles;
    bool GoingHome = false;
    Engine::Handle<Input::ReticleSystem::UIReticle> reticleTemplate;
    Engine::Handle<Input::ReticleSystem::PointerReticle> leftPointerReticle;
    Engine::Handle<Input::ReticleSystem::PointerReticle> rightPointerReticle;
    Engine::Handle<Engine::Camera> reticleCamera;
    Engine::Handle<PlayerSpace> playerSpace;

    virtual bool ButtonsAllowed() const { return buttonsAllowed; }
    virtual void SetButtonsAllowed(bool value);
    void SetShowing(bool value) override;
    void SetCanTransitionOut(bool value) override;
    void OnCreate() override;
    // The menu's reticles go with it.
    void OnTeardown() override;

    bool ReticlesInitialized() const { return Reticles.Initialized(); }
    bool ReticlesActive() const { return Reticles.IsActive(); }

private:
    void PointPlayerSpaceAtCamera();

    bool buttonsAllowed = false;
};

}  // namespace QuorvexVR::Application::UI
