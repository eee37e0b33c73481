/*
 * Builds the pause menu and the loading indicator in code, as object trees with their animators,
 * panels and settings. Each builder adds the menu or indicator component after the parts it refers
 * to exist, then fills in its references. The pause menu's state machine is made separately, so
 * that its animator can be given a finished controller.
 */
#include "framework/ui/content/FirstSceneMenus.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ui/content/ReticleTemplates.h"
#include "framework/ui/LoadingIndicator.h"
#include "framework/ui/Pausing/AnimatedPauseMenu.h"
#include "framework/ui/PlayerSpace.h"
#include "framework/ui/content/TransitionScenes.h"

namespace QuorvexVR::Application::UI::Content {

std::shared_ptr<const Engine::AnimatorController> FirstSceneMenus::PauseMenuController() {
    auto countDown = std::make_shared<Engine::AnimationClip>("CountDown", CountDownSeconds);
    // The event sits at the very end of the clip, so at speed 1 CountDownComplete comes 3 seconds
    // after the countdown starts.
    countDown->AddEvent(CountDownSeconds, "CountDownComplete");

    auto controller = std::make_shared<Engine::AnimatorController>("PauseMenu");
    controller->AddBool("ButtonOn");
    controller->AddBool("MenuOn");
    controller->AddBool("MenuMode", true);
    controller->AddTrigger("CountDown");
    controller->AddState("Hidden");
    controller->AddState("Button");
    controller->AddState("Menu");
    controller->AddState("CountDown", countDown);
    controller->AddAnyStateTransition("CountDown").If("CountDown");
    // The first face is entered from Hidden, after which Button and Menu lead to each other. No
    // transition returns to Hidden.
    controller->AddTransition("Hidden", "Button").If("ButtonOn");
    controller->AddTransition("Hidden", "Menu").If("MenuOn");
    controller->AddTransition("Button", "Menu").If("MenuOn");
    controller->AddTransition("Menu", "Button").If("ButtonOn");
    // An exit time of 1.0 is the full clip length, so the countdown plays out and then falls back
    // to the button face without testing a parameter.
    controller->AddTransition("CountDown", "Button").ExitTime(1.0f);
    return controller;
}

Pausing::AnimatedPauseMenu& FirstSceneMenus::BuildPauseMenu(Engine::GameObject& object) {
    object.AddComponent<PlayerSpace>();
    auto& animator = object.AddComponent<Engine::Animator>(PauseMenuController());

    Engine::GameObject& shown = object.CreateChild("Show");
    // Only this child starts inactive. The animator, panel and menu component sit on the parent,
    // so they are not switched off with the visible part.
    shown.SetActive(false);
    Engine::GameObject& canvasObject = shown.CreateChild("Canvas");
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    Engine::GameObject& button = canvasObject.CreateChild("Pause Button");
    button.AddComponent<Engine::Image>();

    const ReticleTemplates templates = ReticleTemplates::Build(object);

    auto& menu = object.AddComponent<Pausing::AnimatedPauseMenu>();
    menu.pauseMenuAnimator.Reset(&animator);
    menu.showObject.Reset(&shown);
    menu.canvases.emplace_back(&canvas);
    menu.pauseButtonTransform.Reset(&button);
    templates.HandTo(menu);
    return menu;
}

Loading::LoadingIndicator& FirstSceneMenus::BuildLoadingIndicator(Engine::GameObject& object) {
    // Deactivated before anything is added, so the components all arrive on an inactive object.
    object.SetActive(false);
    auto& group = object.AddComponent<Engine::CanvasGroup>();
    // Starts fully transparent, matching the "On" flag being off, so the first fade in begins from
    // nothing.
    group.alpha = 0.0f;
    object.AddComponent<Engine::Animator>(TransitionScenes::FadeController("", false, IndicatorFadeSeconds));
    auto& panel = object.AddComponent<PlayerSpace>();
    panel.SetDegreesOffCamera(0.0f, IndicatorMaxDegreesOff);
    panel.SetSmoothInSpeed(IndicatorSmoothIn);
    panel.SetSmoothOutSpeed(IndicatorSmoothOut);
    auto& indicator = object.AddComponent<Loading::LoadingIndicator>();
    indicator.canvasGroup.Reset(&group);
    return indicator;
}

}  // namespace QuorvexVR::Application::UI::Content
