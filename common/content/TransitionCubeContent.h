#pragma once
// The transition cube of the briefing and the end-of-level scenes: "TransitionOn" closes it around
// the view in CloseSeconds and clearing it opens it again; each end reports through the animation
// event "TransitionPoint(1)" (closed) or "TransitionPoint(0)" (open). It follows the head's position.
#include <memory>

#include "engine/animation/AnimatorController.h"

namespace Engine {
class GameObject;
}

namespace Common::TransitionEffect {
class TransitionCube;
}

namespace Common::Content {

class TransitionCubeContent {
public:
    static constexpr float CloseSeconds = 0.5f;
    static constexpr const char* ObjectName = "Transition Cube";

    static TransitionEffect::TransitionCube& Build(Engine::GameObject& object);
    static std::shared_ptr<const Engine::AnimatorController> Controller();
};

}  // namespace Common::Content
