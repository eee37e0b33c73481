/*
 * Polls four axes each frame and raises an event only when one crosses the press threshold, then
 * checks for the quit key. The gates remember each axis's last state by its index in the table, so
 * the two arrays must keep the same order and length.
 */
#include "episodes/orthelle/prototype/InputManager.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"

namespace Orthelle::Prototype {

const std::array<InputManager::PolledAxis, 4>& InputManager::PolledAxes() {
    static const std::array<PolledAxis, 4> axes{{
        {"Vive_LeftControllerTrackpadPress", &joystickClick, &joystickRelease, Controller::Left},
        {"Vive_RightControllerTrackpadPress", &joystickClick, &joystickRelease, Controller::Right},
        {"Vive_LeftControllerTrigger", &triggerClick, &triggerRelease, Controller::Left},
        {"Vive_RightControllerTrigger", &triggerClick, &triggerRelease, Controller::Right},
    }};
    return axes;
}

void InputManager::Tick() {
    const auto& axes = PolledAxes();
    for (std::size_t i = 0; i < axes.size(); ++i) {
        const bool above = Engine::Input::GetAxis(axes[i].name) > PressThreshold;
        // Readings of 0.5, 1.0, 1.0 and 0.98 raise one press at the second and one release at the
        // fourth.
        if (above == gates[i]) continue;
        gates[i] = above;
        (above ? axes[i].pressed : axes[i].released)->In(GetWorld()).Raise(axes[i].controller);
    }
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) Engine::Application::Quit();
}

}  // namespace Orthelle::Prototype
