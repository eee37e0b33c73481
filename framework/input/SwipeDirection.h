/*
 * Names the four directions a swipe can be reported in.
 */
#pragma once
namespace QuorvexVR::Application::Input {

enum class SwipeDirection {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
};

}  // namespace QuorvexVR::Application::Input
