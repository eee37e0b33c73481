#pragma once
namespace QuorvexVR::Application::Input::Teleport {

// What the landing marker shows: no landing, a valid one, an invalid one.
enum class ReticleState { Invalid = -1, Good = 0, Bad = 1, Total = 2 };

}  // namespace QuorvexVR::Application::Input::Teleport
