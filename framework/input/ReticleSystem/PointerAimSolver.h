#pragma once
// Finds the controller orientation that makes a hand's pointer point at a world point. The arm
// model moves the hand as the controller turns, so the answer is found by rounds: place the hand for
// the current guess, look from there at the target, repeat. Used by scripted input and the autopilot
// to dwell on a target by its position.
//
// The solve runs the provider's arm model with the guesses and a still gyro (the torso holds), and puts
// the model and the controller state back as they were, so the hand poses read before the provider's
// next update (the physics steps of the frame) are those of the last real update. It must run before
// the provider's own update of the frame, as the input system's sampling does.
#include "engine/math/Math.h"

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace QuorvexVR::Application::Input::Providers {
class Provider;
}

namespace QuorvexVR::Application::Input::ReticleSystem {

class PointerAimSolver {
public:
    static constexpr int DefaultRounds = 3;

    // `target` relative to the player rig, like the hand poses.
    static Engine::Quaternion Solve(Providers::Provider& provider, const Engine::Vector3& target, int rounds = DefaultRounds);
    // `target` in world space; the rig is the main camera's parent (none: the world).
    static Engine::Quaternion SolveWorld(Application::ApplicationManager& application, const Engine::Vector3& target,
                                         int rounds = DefaultRounds);
};

}  // namespace QuorvexVR::Application::Input::ReticleSystem
