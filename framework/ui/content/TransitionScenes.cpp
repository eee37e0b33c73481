/*
 * Builds the three transition scenes in code and registers each under its name. Every builder
 * makes one root object with an animator, a menu or canvas component, a background canvas group
 * and an audio listener, then hands that component the handles it needs. The animator's controller
 * comes from FadeController, whose clips find the background by its path below the root, so the
 * two must stay parent and child. The loading scene alone adds a camera and a language source,
 * which holds the term its label names.
 */
#include "framework/ui/content/TransitionScenes.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/localization/LanguageSource.h"
#include "engine/localization/Localize.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/ui/InitialLoadingCanvas.h"
#include "framework/ui/content/HeadlessLoadingMenu.h"
#include "framework/ui/content/HeadlessScoringMenu.h"

namespace QuorvexVR::Application::UI::Content {

namespace {

// Serves both as the child's name and as the track path the builders pass to FadeController; the
// two must match or the clips would have no background to fade.
constexpr const char* BackgroundName = "Background";

// Starts at alpha 0, the value the Hidden clip holds, so the background is not visible before the
// animator has run.
Engine::CanvasGroup& AddBackground(Engine::GameObject& root) {
    Engine::GameObject& background = root.CreateChild(BackgroundName);
    background.AddComponent<Engine::Canvas>();
    auto& group = background.AddComponent<Engine::CanvasGroup>();
    group.alpha = 0.0f;
    return group;
}

Engine::AudioListener& AddListener(Engine::GameObject& root) {
    return root.CreateChild("Listener").AddComponent<Engine::AudioListener>();
}

}  // namespace

// Joins four states in a loop: Hidden, FadeIn, Shown, FadeOut. Exit time 1 lets a fade play to its
// end before the state after it. FadeIn has no other way out, so clearing "On" early takes effect
// only in Shown: with fades of 0.5 seconds, "On" cleared at 0.2 still fades in until 0.5, then out
// until 1.0.
std::shared_ptr<const Engine::AnimatorController> TransitionScenes::FadeController(const std::string& backgroundPath,
                                                                                   bool reportByEvents, float seconds) {
    auto hidden = std::make_shared<Engine::AnimationClip>("Hidden");
    // A single key holds one value for as long as the state lasts: 0 here, 1 in Shown.
    hidden->AddTrack(backgroundPath, "CanvasGroup", "alpha", {{0.0f, 0.0f}});
    auto fadeIn = std::make_shared<Engine::AnimationClip>("FadeIn", seconds);
    fadeIn->AddTrack(backgroundPath, "CanvasGroup", "alpha", {{0.0f, 0.0f}, {seconds, 1.0f}});
    auto shown = std::make_shared<Engine::AnimationClip>("Shown");
    shown->AddTrack(backgroundPath, "CanvasGroup", "alpha", {{0.0f, 1.0f}});
    auto fadeOut = std::make_shared<Engine::AnimationClip>("FadeOut", seconds);
    fadeOut->AddTrack(backgroundPath, "CanvasGroup", "alpha", {{0.0f, 1.0f}, {seconds, 0.0f}});
    // The finished reports sit at the clip's last key, so they move with the fade's length and
    // come when the alpha has arrived.
    if (reportByEvents) {
        fadeIn->AddEvent(seconds, "SendFinishedTransitionIn");
        fadeOut->AddEvent(0.0f, "SendStartedTransitionOut");
        fadeOut->AddEvent(seconds, "SendFinishedTransitionOut");
    }

    auto controller = std::make_shared<Engine::AnimatorController>("Fade");
    controller->AddBool("On");
    controller->AddBool("Loading");
    controller->AddState("Hidden", hidden);
    controller->AddState("FadeIn", fadeIn);
    controller->AddState("Shown", shown);
    controller->AddState("FadeOut", fadeOut);
    controller->AddTransition("Hidden", "FadeIn").If("On");
    controller->AddTransition("FadeIn", "Shown").ExitTime(1.0f);
    controller->AddTransition("Shown", "FadeOut").IfNot("On");
    controller->AddTransition("FadeOut", "Hidden").ExitTime(1.0f);
    // Shown again before the fade out has ended: back in from where the fade out stands.
    controller->AddTransition("FadeOut", "FadeIn").If("On");
    return controller;
}

// Each term lists its texts in the order the languages are added: English, French, German,
// Spanish. The third text of "Retry" is therefore the German one, and a new language needs one
// more text in every term.
void TransitionScenes::FillLanguageSource(Engine::GameObject& object) {
    auto& source = object.AddComponent<Engine::LanguageSource>();
    source.AddLanguage("English", "en");
    source.AddLanguage("French", "fr");
    source.AddLanguage("German", "de");
    source.AddLanguage("Spanish", "es");
    source.AddTerm("Loading", {"Loading", "Chargement", "Laden", "Cargando"});
    source.AddTerm("Home", {"Home", "Accueil", "Start", "Inicio"});
    source.AddTerm("NextGame", {"Next game", "Jeu suivant", "N\u00e4chstes Spiel", "Siguiente juego"});
    source.AddTerm("Retry", {"Retry", "R\u00e9essayer", "Nochmal", "Reintentar"});
}

void TransitionScenes::BuildLoading(Engine::Scene& scene) {
    Engine::GameObject& root = scene.CreateGameObject("Loading Canvas");
    // No clip events here, unlike the two menus: this fade reports nothing by itself.
    auto& animator = root.AddComponent<Engine::Animator>(FadeController(BackgroundName, false, FadeSeconds));
    (void)animator;
    auto& canvas = root.AddComponent<Loading::InitialLoadingCanvas>();
    canvas.backgroundCanvasGroup.Reset(&AddBackground(root));
    canvas.audioListener.Reset(&AddListener(root));

    Engine::GameObject& cameraObject = root.CreateChild("Loading Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = Engine::Color::Black();
    canvas.loadingCamera.Reset(&camera);

    // Needs the background made above, as the result of the lookup is used at once. Below the
    // background, the label belongs to the group that the clips fade.
    Engine::GameObject& label = root.GetTransform().Find(BackgroundName)->GetGameObject().CreateChild("Label");
    label.AddComponent<Engine::Text>().text = "Loading";
    label.AddComponent<Engine::Localize>("Loading");

    Engine::GameObject& languages = root.CreateChild("LanguageSource");
    FillLanguageSource(languages);
    canvas.languageSource.Reset(&languages);
}

void TransitionScenes::BuildLoadGame(Engine::Scene& scene) {
    Engine::GameObject& root = scene.CreateGameObject("LoadGame Menu");
    root.AddComponent<Engine::Animator>(FadeController(BackgroundName, true, FadeSeconds));
    auto& menu = root.AddComponent<HeadlessLoadingMenu>();
    AddBackground(root);
    menu.audioListener.Reset(&AddListener(root));
}

void TransitionScenes::BuildEndGame(Engine::Scene& scene) {
    Engine::GameObject& root = scene.CreateGameObject("EndGame Menu");
    root.AddComponent<Engine::Animator>(FadeController(BackgroundName, true, FadeSeconds));
    auto& menu = root.AddComponent<HeadlessScoringMenu>();
    Engine::CanvasGroup& background = AddBackground(root);
    const char* buttons[] = {"Home", "NextGame", "Retry"};
    for (const char* button : buttons) {
        Engine::GameObject& object = background.GetGameObject().CreateChild(button);
        // The object's name doubles as its text. There is no Localize component, so the texts stay
        // the same in every language.
        object.AddComponent<Engine::Text>().text = button;
    }
    menu.audioListener.Reset(&AddListener(root));
}

// Only ties names to builder functions; no scene object is made here. Each builder takes just the
// scene, so it starts from nothing but the constants of this class.
void TransitionScenes::Register(Engine::SceneRegistry& registry) {
    registry.Register(LoadingSceneName, &TransitionScenes::BuildLoading);
    registry.Register(LoadGameSceneName, &TransitionScenes::BuildLoadGame);
    registry.Register(EndGameSceneName, &TransitionScenes::BuildEndGame);
}

}  // namespace QuorvexVR::Application::UI::Content
