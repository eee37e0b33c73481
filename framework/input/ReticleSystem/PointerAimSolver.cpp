/*
 * Finds a controller orientation by trying guesses on the live arm model. SolveWorld brings the
 * point into rig space and hands it to Solve, which writes each guess into the provider's
 * controller state, updates the arm model and corrects the guess from the hand pose that results.
 * Without a provider or an arm model no hand can be placed, so the answer is the plain look from
 * the origin to the target.
 */
#include "framework/input/ReticleSystem/PointerAimSolver.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/InputManager.h"
#include "framework/input/Providers/ArmModel.h"
#include "framework/input/Providers/Provider.h"

namespace QuorvexVR::Application::Input::ReticleSystem {

Engine::Quaternion PointerAimSolver::Solve(Providers::Provider& provider, const Engine::Vector3& target, int rounds) {
    Providers::ArmModel* arm = provider.GetArmModel();
    Engine::Quaternion guess = Engine::Quat::LookRotation(target);
    if (!arm) return guess;
    const Engine::ControllerState saved = provider.ControllerState;
    const Providers::ArmModel::Snapshot savedArm = arm->Save();
    // With rounds at 0 or less the loop is skipped and the first guess, a look from the rig
    // origin, is returned.
    for (int round = 0; round < rounds; ++round) {
        provider.ControllerState.orientation = guess;
        provider.ControllerState.gyro = Engine::Vector3(0.0f);
        arm->Update();
        const bool left = arm->Handedness() == Engine::ControllerHandedness::Left;
        const Engine::Vector3 hand = left ? arm->LeftHandPosition() : arm->RightHandPosition();
        const Engine::Quaternion handRotation = left ? arm->LeftHandRotation() : arm->RightHandRotation();
        // The pointer follows the hand's rotation; turn the guess by what still separates the two.
        const Engine::Quaternion wanted = Engine::Quat::LookRotation(target - hand);
        // If the hand's rotation is guess * K for a fixed K, this gives wanted * Inverse(K), which
        // the next update turns into wanted; what further rounds then correct is the shift of the
        // hand. Normalising keeps rounding errors from building up.
        guess = Engine::Quat::Normalize(wanted * Engine::Quat::Inverse(handRotation) * guess);
    }
    provider.ControllerState = saved;
    arm->Restore(savedArm);
    return guess;
}

Engine::Quaternion PointerAimSolver::SolveWorld(Application::ApplicationManager& application, const Engine::Vector3& target,
                                                int rounds) {
    InputManager* input = application.InputManager();
    Providers::Provider* provider = input ? input->GetProvider() : nullptr;
    Engine::Vector3 local = target;
    if (Engine::Camera* camera = Engine::Camera::Main())
        if (Engine::GameObject* rig = camera->GetGameObject().Parent()) local = rig->GetTransform().InverseTransformPoint(target);
    if (!provider) return Engine::Quat::LookRotation(local);
    return Solve(*provider, local, rounds);
}

}  // namespace QuorvexVR::Application::Input::ReticleSystem
