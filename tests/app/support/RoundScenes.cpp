#include "tests/app/support/RoundScenes.h"

#include <string>

#include "common/content/ApplicationScene.h"
#include "common/content/BareLevelManager.h"
#include "common/content/BareLevels.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/GameManager.h"
#include "framework/input/ReticleSystem/PointerReticle.h"
#include "framework/input/ReticleSystem/UIReticle.h"
#include "framework/ui/content/HeadlessScoringMenu.h"
#include "framework/ui/content/TransitionScenes.h"

namespace AutopilotTest {

namespace {

namespace App = QuorvexVR::Application;
namespace Rs = QuorvexVR::Application::Input::ReticleSystem;
using Engine::GameObject;

struct Templates {
    Rs::UIReticle* gaze = nullptr;
    Rs::PointerReticle* pointer = nullptr;
};

Templates AddTemplates(GameObject& parent) {
    GameObject& holder = parent.CreateChild("Reticle Templates");
    holder.SetActive(false);
    Templates t;
    t.gaze = &holder.CreateChild("GazeReticle").AddComponent<Rs::UIReticle>();
    auto& image = t.gaze->GetGameObject().CreateChild("Image").AddComponent<Engine::Image>();
    image.raycastTarget = false;
    t.gaze->imageComponent.Reset(&image);
    t.pointer = &holder.CreateChild("Pointer").AddComponent<Rs::PointerReticle>();
    return t;
}

// A world-space canvas ahead of the rig, facing it: the menus' two units away, the hub's further, so
// a menu shown over the hub is the nearer.
GameObject& AddCanvas(GameObject& parent, const std::string& name, float distance = 2.0f) {
    GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, distance));
    object.AddComponent<Engine::Canvas>();
    object.AddComponent<Engine::GraphicRaycaster>();
    return object;
}

ClickAction& AddButton(GameObject& parent, const std::string& name, Engine::Vector2 at, std::function<void()> action) {
    GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition(Engine::Vector3(at, 0.0f));
    object.AddComponent<Engine::Image>().rectSize = Engine::Vector2(0.3f, 0.15f);
    auto& click = object.AddComponent<ClickAction>();
    click.action = std::move(action);
    GameObject& label = object.CreateChild("Label");
    auto& text = label.AddComponent<Engine::Text>();
    text.text = name;
    text.raycastTarget = false;
    return click;
}

bool loggedIn = false;

void BuildHub(Engine::Scene& scene) {
    Common::Content::BareLevels::Build(scene, 0);
    Common::Content::BareLevelManager* manager = nullptr;
    for (GameObject* root : scene.RootObjects())
        if (!manager) manager = root->GetComponent<Common::Content::BareLevelManager>();
    GameObject& managerObject = manager->GetGameObject();
    const Templates templates = AddTemplates(managerObject);
    manager->reticleTemplate.Reset(templates.gaze);
    manager->rightPointerReticle.Reset(templates.pointer);
    manager->leftPointerReticle.Reset(templates.pointer);

    GameObject& canvas = AddCanvas(managerObject, "Hub Canvas", 4.0f);
    // Logged in once a run, like the hub's own flag.
    GameObject& console = canvas.CreateChild("Console");
    console.SetActive(loggedIn);
    Engine::Handle<GameObject> consoleHandle(&console);
    ClickAction& login = AddButton(canvas, "Log In", {0.0f, 0.0f}, nullptr);
    login.GetGameObject().SetActive(!loggedIn);
    Engine::Handle<GameObject> loginHandle(&login.GetGameObject());
    login.action = [loginHandle, consoleHandle] {
        loggedIn = true;
        if (GameObject* o = loginHandle.Get()) o->SetActive(false);
        if (GameObject* o = consoleHandle.Get()) o->SetActive(true);
    };
    for (int game = 1; game < 7; ++game) {
        const Engine::Vector2 at(-0.4f + 0.4f * static_cast<float>((game - 1) % 3), game <= 3 ? 0.2f : -0.2f);
        AddButton(console, Common::Content::ApplicationScene::LevelSceneName(game), at, [game] {
            if (auto* app = App::Game::GameManager::ApplicationManager()) app->LoadGame(game, 0);
        });
    }
}

template <class Menu>
Menu& BuildMenu(Engine::Scene& scene, const char* name) {
    namespace Ui = App::UI::Content;
    GameObject& root = scene.CreateGameObject(name);
    root.AddComponent<Engine::Animator>(Ui::TransitionScenes::FadeController("Background", true, Ui::TransitionScenes::FadeSeconds));
    auto& menu = root.AddComponent<Menu>();
    GameObject& background = root.CreateChild("Background");
    background.AddComponent<Engine::Canvas>();
    background.AddComponent<Engine::CanvasGroup>().alpha = 0.0f;
    menu.audioListener.Reset(&root.CreateChild("Listener").AddComponent<Engine::AudioListener>());
    const Templates templates = AddTemplates(root);
    menu.reticleTemplate.Reset(templates.gaze);
    menu.rightPointerReticle.Reset(templates.pointer);
    menu.leftPointerReticle.Reset(templates.pointer);
    return menu;
}

void ShowOnlyWhileButtonsAllowed(App::UI::TransitionMenuWithInput& menu, GameObject& canvas) {
    auto& show = menu.GetGameObject().AddComponent<ShowWhen>();
    Engine::Handle<App::UI::TransitionMenuWithInput> handle(&menu);
    show.condition = [handle] {
        const auto* m = handle.Get();
        return m && m->ButtonsAllowed() && m->CanTransitionOut();
    };
    show.objects.emplace_back(&canvas);
    canvas.SetActive(false);
}

void BuildScoring(Engine::Scene& scene) {
    using Menu = App::UI::Content::HeadlessScoringMenu;
    auto& menu = BuildMenu<Menu>(scene, "Scoring");
    menu.defaultChoice = Menu::Choice::None;
    // The level is unloaded behind this screen: it brings the player's eyes of its own.
    GameObject& eye = menu.GetGameObject().CreateChild("Rig").CreateChild("Main Camera");
    eye.SetTag("MainCamera");
    menu.reticleCamera.Reset(&eye.AddComponent<Engine::Camera>());
    Engine::Handle<Menu> handle(&menu);
    GameObject& canvas = AddCanvas(menu.GetGameObject(), "Scoring Canvas");
    AddButton(canvas, "Home", {-0.4f, -0.2f}, [handle] {
        if (auto* m = handle.Get()) m->Home();
    });
    AddButton(canvas, "Next Game", {0.0f, -0.2f}, [handle] {
        if (auto* m = handle.Get()) m->NextGame();
    });
    AddButton(canvas, "Retry", {0.4f, -0.2f}, [handle] {
        if (auto* m = handle.Get()) m->Retry();
    });
    ShowOnlyWhileButtonsAllowed(menu, canvas);
}

}  // namespace

void RoundScenes::Register(Engine::World& world) {
    loggedIn = false;
    Engine::SceneRegistry& registry = world.GetRegistry();
    registry.Register(Common::Content::ApplicationScene::LevelSceneName(0), &BuildHub);
    // Every episode bare, whatever its own scene has come to: those end on their own.
    for (int game = 1; game < 7; ++game)
        registry.Register(Common::Content::ApplicationScene::LevelSceneName(game),
                          [game](Engine::Scene& scene) { Common::Content::BareLevels::Build(scene, game); });
    registry.Register(App::UI::Content::TransitionScenes::EndGameSceneName, &BuildScoring);
}

}  // namespace AutopilotTest
