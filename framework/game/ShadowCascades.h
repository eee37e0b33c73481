#pragma once
namespace QuorvexVR::Application::Game {

// Applied as 0, 2 and 4 cascades.
enum class ShadowCascades { NoCascades = 0, TwoCascades = 1, FourCascades = 2 };

}  // namespace QuorvexVR::Application::Game
