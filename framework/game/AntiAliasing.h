#pragma once
namespace QuorvexVR::Application::Game {

// Applied as 0, 2, 4 and 8 samples.
enum class AntiAliasing { disabled = 0, X2 = 1, X4 = 2, X8 = 3 };

}  // namespace QuorvexVR::Application::Game
