#pragma once
namespace QuorvexVR::Application::Input::Teleport {

// A destination's look, one animator trigger each.
enum class LocationStates { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3, Total = 4 };

}  // namespace QuorvexVR::Application::Input::Teleport
