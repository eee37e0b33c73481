#include "episodes/corvane/car/CorvaneMotionController.h"

#include "engine/core/Transform.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/GameManager.h"
#include "framework/input/ControllerInputs/HeadTransform.h"
#include "framework/input/ControllerInputs/LeftHandTransform.h"
#include "framework/input/ControllerInputs/RightHandTransform.h"
#include "framework/input/InputManager.h"
#include "framework/input/Providers/InputTransform.h"

namespace Corvane::Car {

// The pose the input layer tracks for the device this frame: the head as the headset reports it, a
// hand where the arm model puts it.
void CorvaneMotionController::Tick() {
    namespace Controls = QuorvexVR::Application::Input::ControllerInputs;
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    if (!input) return;
    QuorvexVR::Application::Input::Providers::InputTransform* pose = nullptr;
    switch (device) {
        case TrackedDevice::Head: pose = input->GetInput<Controls::HeadTransform>(); break;
        case TrackedDevice::LeftHand: pose = input->GetInput<Controls::LeftHandTransform>(); break;
        case TrackedDevice::RightHand: pose = input->GetInput<Controls::RightHandTransform>(); break;
    }
    if (!pose) return;
    GetTransform().SetLocalPosition(pose->UpdateValues.Position.Current());
    GetTransform().SetLocalRotation(pose->UpdateValues.Rotation.Current());
}

}  // namespace Corvane::Car
