/*
 * Builds the reticle template objects in code and returns plain pointers to their components. The
 * objects belong to the scene below the parent, so the pointers hold only while the holder lives.
 */
#include "framework/ui/content/ReticleTemplates.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/input/ReticleSystem/AnimatedPointerReticle.h"
#include "framework/input/ReticleSystem/PointerReticle.h"
#include "framework/input/ReticleSystem/UIReticle.h"

namespace QuorvexVR::Application::UI::Content {

namespace Rs = Input::ReticleSystem;

ReticleTemplates ReticleTemplates::Build(Engine::GameObject& parent,
                                         std::shared_ptr<const Engine::AnimatorController> animatedPointer) {
    Engine::GameObject& holder = parent.CreateChild("Reticle Templates");
    // Switched off before it has children, so no template is ever created below an active holder.
    holder.SetActive(false);
    ReticleTemplates templates;
    templates.gaze = &holder.CreateChild("GazeReticle").AddComponent<Rs::UIReticle>();
    // The reticle's own dot: a ray resting on it must reach what lies behind it.
    auto& image = templates.gaze->GetGameObject().CreateChild("Image").AddComponent<Engine::Image>();
    // One value for both sides: a square of 0.02 by 0.02.
    image.rectSize = Engine::Vector2(0.02f);
    image.raycastTarget = false;
    templates.gaze->imageComponent.Reset(&image);
    Engine::GameObject& pointer = holder.CreateChild("Pointer");
    // Either branch yields a PointerReticle pointer, so owners needn't know which kind they got.
    // The animator goes on the same object as the reticle, ahead of it.
    if (animatedPointer) {
        pointer.AddComponent<Engine::Animator>(std::move(animatedPointer));
        templates.pointer = &pointer.AddComponent<Rs::AnimatedPointerReticle>();
    } else {
        templates.pointer = &pointer.AddComponent<Rs::PointerReticle>();
    }
    return templates;
}

}  // namespace QuorvexVR::Application::UI::Content
