#pragma once
// Scene content of the reticle templates that an owner (a level's game manager, a transition menu,
// the pause menu) hands its reticle collection: a gaze reticle with its fill image and one pointer
// reticle that serves both hands, below an inactive holder so the templates themselves never run.
// The one pointer may be an animated pointer, whose fade and length the hub's teleport drives.
#include <memory>

#include "engine/animation/AnimatorController.h"

namespace Engine {
class GameObject;
}

namespace QuorvexVR::Application::Input::ReticleSystem {
class PointerReticle;
class UIReticle;
}  // namespace QuorvexVR::Application::Input::ReticleSystem

namespace QuorvexVR::Application::UI::Content {

struct ReticleTemplates {
    Input::ReticleSystem::UIReticle* gaze = nullptr;
    Input::ReticleSystem::PointerReticle* pointer = nullptr;

    // The holder "Reticle Templates" below `parent`. With `animatedPointer`, the pointer is an
    // animated pointer run by that controller ("Fade", "Length").
    static ReticleTemplates Build(Engine::GameObject& parent,
                                  std::shared_ptr<const Engine::AnimatorController> animatedPointer = nullptr);

    // Gives an owner the gaze template and the pointer for either hand.
    template <class Owner>
    void HandTo(Owner& owner) const {
        owner.reticleTemplate.Reset(gaze);
        owner.leftPointerReticle.Reset(pointer);
        owner.rightPointerReticle.Reset(pointer);
    }
};

}  // namespace QuorvexVR::Application::UI::Content
