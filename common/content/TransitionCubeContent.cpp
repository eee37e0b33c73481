/*
 * Assembles the cube's object and the state machine that drives it. Build hangs the components on
 * the given object and gives it a "Walls" child, whose active flag the clips from Controller
 * switch. Two held states, Open and Closed, are joined by two timed ones, and the single bool
 * "TransitionOn" steers between them.
 */
#include "common/content/TransitionCubeContent.h"

#include "common/transitioneffect/TransitionCube.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "framework/ui/PlayerSpace.h"

namespace Common::Content {

std::shared_ptr<const Engine::AnimatorController> TransitionCubeContent::Controller() {
    // The walls are up while the cube is closed or on its way.
    auto held = [](const char* name, float wallsUp) {
        auto clip = std::make_shared<Engine::AnimationClip>(name);
        clip->AddTrack("Walls", "GameObject", "active", {{0.0f, wallsUp}});
        return clip;
    };
    // The walls are up from the first key, and the event comes only at the clip's end, 0.5 seconds
    // in.
    auto closing = std::make_shared<Engine::AnimationClip>("Closing", CloseSeconds);
    closing->AddTrack("Walls", "GameObject", "active", {{0.0f, 1.0f}});
    closing->AddEvent(CloseSeconds, "TransitionPoint(1)");
    auto opening = std::make_shared<Engine::AnimationClip>("Opening", CloseSeconds);
    // The walls keep their 1 until the key at CloseSeconds, the same moment as the event that
    // reports the cube open.
    opening->AddTrack("Walls", "GameObject", "active", {{0.0f, 1.0f}, {CloseSeconds, 0.0f}});
    opening->AddEvent(CloseSeconds, "TransitionPoint(0)");

    auto controller = std::make_shared<Engine::AnimatorController>("TransitionCube");
    controller->AddBool("TransitionOn");
    controller->AddState("Open", held("Open", 0.0f));
    controller->AddState("Closing", closing);
    controller->AddState("Closed", held("Closed", 1.0f));
    controller->AddState("Opening", opening);
    controller->AddTransition("Open", "Closing").If("TransitionOn");
    // Clearing the bool while the cube is still closing can turn it to Opening without passing
    // through Closed.
    controller->AddTransition("Closing", "Opening").IfNot("TransitionOn");
    controller->AddTransition("Closing", "Closed").ExitTime(1.0f);
    controller->AddTransition("Closed", "Opening").IfNot("TransitionOn");
    controller->AddTransition("Opening", "Closing").If("TransitionOn");
    controller->AddTransition("Opening", "Open").ExitTime(1.0f);
    return controller;
}

TransitionEffect::TransitionCube& TransitionCubeContent::Build(Engine::GameObject& object) {
    object.AddComponent<QuorvexVR::Application::UI::PlayerSpace>();
    // The clips' tracks find this child by its name, so the two must change together.
    Engine::GameObject& walls = object.CreateChild("Walls");
    walls.AddComponent<Engine::MeshRenderer>();
    walls.SetActive(false);
    object.AddComponent<Engine::Animator>(Controller());
    return object.AddComponent<TransitionEffect::TransitionCube>();
}

}  // namespace Common::Content
