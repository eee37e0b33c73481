#pragma once
// A transition menu with buttons selected by reticles. The menu's reticle set is made from its
// templates the first time buttons are allowed, follows reticleCamera, and is switched on and off
// with ButtonsAllowed.
#include "engine/core/Camera.h"
#include "engine/core/Handle.h"
#include "framework/input/ReticleSystem/PointerReticle.h"
#include "framework/input/ReticleSystem/ReticleCollection.h"
#include "framework/input/ReticleSystem/UIReticle.h"
#include "framework/ui/PlayerSpace.h"
#include "framework/ui/TransitionMenu.h"

namespace QuorvexVR::Application::UI {

class TransitionMenuWithInput : public TransitionMenu {
public:
    TransitionMenuWithInput() = default;

    Engine::RunState<Input::ReticleSystem::ReticleCollection> Reticles;
    Engine::RunState<bool> GoingHome;
    Engine::Ref<Input::ReticleSystem::UIReticle> reticleTemplate;
    Engine::Ref<Input::ReticleSystem::PointerReticle> leftPointerReticle;
    Engine::Ref<Input::ReticleSystem::PointerReticle> rightPointerReticle;
    Engine::Ref<Engine::Camera> reticleCamera;
    Engine::Ref<PlayerSpace> playerSpace;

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

    Engine::RunState<bool> buttonsAllowed;
};

}  // namespace QuorvexVR::Application::UI
