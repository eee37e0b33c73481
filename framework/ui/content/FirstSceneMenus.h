#pragma once
// Scene content of the user-interface pieces the first scene carries for the whole run: the pause
// menu (an animated menu on a head-following panel, with its reticle templates) and the template of
// the loading indicator.
#include <memory>

#include "engine/animation/AnimatorController.h"

namespace Engine {
class GameObject;
}

namespace QuorvexVR::Application::UI {
namespace Pausing {
class AnimatedPauseMenu;
}
namespace Loading {
class LoadingIndicator;
}
}  // namespace QuorvexVR::Application::UI

namespace QuorvexVR::Application::UI::Content {

class FirstSceneMenus {
public:
    // Length of the resume countdown at animator speed 1; its end calls CountDownComplete.
    static constexpr float CountDownSeconds = 3.0f;
    static constexpr float IndicatorFadeSeconds = 0.25f;
    // The indicator turns after its camera at 3 to 18 per second across its band and is never more
    // than 45 degrees off the view, so it faces the player soon after any head turn.
    static constexpr float IndicatorMaxDegreesOff = 45.0f;
    static constexpr float IndicatorSmoothIn = 3.0f;
    static constexpr float IndicatorSmoothOut = 18.0f;

    // The pause menu on `object`: its animator, panel, shown object with a canvas and the pause
    // button, and gaze and pointer reticle templates below an inactive child.
    static Pausing::AnimatedPauseMenu& BuildPauseMenu(Engine::GameObject& object);
    // An inactive indicator on `object` whose "On" fades its canvas group in and out, on a panel that
    // follows and faces its camera.
    static Loading::LoadingIndicator& BuildLoadingIndicator(Engine::GameObject& object);
    // "ButtonOn" and "MenuOn" pick the face; "CountDown" plays the countdown from any face.
    static std::shared_ptr<const Engine::AnimatorController> PauseMenuController();
};

}  // namespace QuorvexVR::Application::UI::Content
