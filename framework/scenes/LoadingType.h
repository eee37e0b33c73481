#pragma once
namespace QuorvexVR::Application::Scenes {

// What a scene is loaded for; picks the per-frame budget of its set-up (100, 9, 5, 5 ms).
enum class LoadingType { InitialMenu = 0, GameLevel = 1, TransitionLoad = 2, TransitionEnd = 3, Total = 4 };

}  // namespace QuorvexVR::Application::Scenes
