/*
 * Builds the pause menu's object tree and the animator controller that decides which of its faces
 * is showing. The two halves meet only through names: the clips switch children on and off by
 * path, and those paths must match the objects made while building. Clicks run the other way, from
 * the buttons through listeners to the menu component or the application's UI manager.
 */
#include "common/content/GamePauseMenu.h"

#include "common/content/MenuParts.h"
#include "common/temp/UIPauseButton.h"
#include "common/ui/UIPauseMenu.h"
#include "common/ui/pausing/OpenPauseButton.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/GameManager.h"
#include "framework/ui/PlayerSpace.h"
#include "framework/ui/UIManager.h"

namespace Common::Content {

namespace {

constexpr const char* FacesCanvasPath = "Show/Canvas";
// The order is part of the contract: the controller passes indices into this array, 0 for the
// pause button up to 3 for the countdown. Each name must also be a direct child of the canvas,
// since the build looks every one up and uses the result unchecked.
constexpr const char* Faces[] = {"Pause Button", "Start Button", "Menu", "CountDown"};

// A face clip: only the face `shown` (none for -1) is active.
std::shared_ptr<Engine::AnimationClip> FaceClip(const std::string& name, int shown, float seconds = 0.0f) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, seconds);
    // Every clip writes all the faces, not just its own, so no face stays on from the state
    // before. With `shown` 1 the four keys are 0, 1, 0, 0.
    for (int face = 0; face < static_cast<int>(std::size(Faces)); ++face)
        clip->AddTrack(std::string(FacesCanvasPath) + "/" + Faces[face], "GameObject", "active", {{0.0f, face == shown ? 1.0f : 0.0f}});
    return clip;
}

}  // namespace

std::shared_ptr<const Engine::AnimatorController> GamePauseMenu::Controller() {
    auto countDown = FaceClip("CountDown", 3, CountDownSeconds);
    // The event sits at the very end of the clip, 3 seconds in at speed 1.
    countDown->AddEvent(CountDownSeconds, "CountDownComplete");

    auto controller = std::make_shared<Engine::AnimatorController>("GamePauseMenu");
    controller->AddBool("ButtonOn");
    controller->AddBool("MenuOn");
    // Starts true, so MenuOn leads to the Resume face until this is cleared, and to the Start face
    // afterwards.
    controller->AddBool("MenuMode", true);
    controller->AddTrigger("CountDown");
    controller->AddState("Hidden", FaceClip("Hidden", -1));
    controller->AddState("Button", FaceClip("Button", 0));
    controller->AddState("Start", FaceClip("Start", 1));
    controller->AddState("Menu", FaceClip("Menu", 2));
    controller->AddState("CountDown", countDown);
    controller->AddAnyStateTransition("CountDown").If("CountDown");
    // Each state gets a way to every other face but not to itself, which would restart it. No
    // transition leads back to Hidden.
    for (const char* from : {"Hidden", "Button", "Start", "Menu"}) {
        const std::string state(from);
        if (state != "Start") controller->AddTransition(state, "Start").If("MenuOn").IfNot("MenuMode");
        if (state != "Menu") controller->AddTransition(state, "Menu").If("MenuOn").If("MenuMode");
        if (state != "Button") controller->AddTransition(state, "Button").If("ButtonOn");
    }
    // No parameter is tested here: the countdown gives way to the button by exit time alone.
    controller->AddTransition("CountDown", "Button").ExitTime(1.0f);
    return controller;
}

UI::UIPauseMenu& GamePauseMenu::Build(Engine::GameObject& object) {
    object.AddComponent<QuorvexVR::Application::UI::PlayerSpace>();
    auto& animator = object.AddComponent<Engine::Animator>(Controller());

    Engine::GameObject& shown = object.CreateChild("Show");
    // Off from the start; the menu component gets this object as its showObject below.
    shown.SetActive(false);
    Engine::Canvas& canvas = MenuParts::AddCanvas(shown, "Canvas", Engine::Vector3(0.0f, 0.0f, 2.0f));
    Engine::GameObject& faces = canvas.GetGameObject();

    // The placements move the holder; the button grows within it.
    Engine::GameObject& pauseHolder = faces.CreateChild("Pause Button");
    Temp::UIPauseButton& pause = MenuParts::AddPauseButton(pauseHolder, "Pause", {0.0f, 0.0f}, {0.3f, 0.3f}, PauseDwellSeconds);
    pause.GetGameObject().AddComponent<UI::Pausing::OpenPauseButton>();
    pause.onClickAction.AddListener([] {
        // The manager is looked up at each click, not at build time, and the click does nothing
        // while the application or its UI manager is absent.
        auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
        if (application && application->UIManager()) application->UIManager()->DisplayPauseScreen();
    });
    Temp::UIPauseButton& start = MenuParts::AddPauseButton(faces, "Start Button", {0.0f, 0.0f}, {0.6f, 0.3f}, StartDwellSeconds);
    Engine::GameObject& menuFace = faces.CreateChild("Menu");
    Temp::UIPauseButton& resume = MenuParts::AddPauseButton(menuFace, "Resume", {0.0f, 0.2f}, {0.6f, 0.3f}, ResumeDwellSeconds);
    MenuParts::AddLabel(faces, "CountDown", "3 2 1");
    // Must come after all four faces exist. They start off, and the animator's clips then turn on
    // the one that belongs to the state.
    for (const char* face : Faces) faces.GetTransform().Find(face)->GetGameObject().SetActive(false);

    const ReticleTemplates templates = ReticleTemplates::Build(object);

    auto& menu = object.AddComponent<UI::UIPauseMenu>();
    menu.pauseMenuAnimator.Reset(&animator);
    menu.showObject.Reset(&shown);
    menu.canvases.emplace_back(&canvas);
    menu.pauseButtonTransform.Reset(&pauseHolder);
    templates.HandTo(menu);

    // The listeners hold a handle, not a reference, and test it at each click, so a click does
    // nothing once the menu is gone.
    Engine::Handle<UI::UIPauseMenu> handle(&menu);
    start.onClickAction.AddListener([handle] {
        if (auto* m = handle.Get()) m->PressedStart();
    });
    resume.onClickAction.AddListener([handle] {
        if (auto* m = handle.Get()) m->PressedResume();
    });
    return menu;
}

}  // namespace Common::Content
