/*
 * Loads a scene additively as a coroutine advanced once per OnUpdate, spreading the work over
 * frames. A set-up task is warmed first, then the scene is loaded and activated, and the task
 * finally works on the scene itself. The scene arrives separately, through the SceneLoaded event,
 * and processScene hands it to the waiting coroutine. Success and failure both end in the same
 * reporting loop.
 */
#include "framework/scenes/SceneLoadingProcess.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/app/ApplicationManager.h"

namespace QuorvexVR::Application::Scenes {

SceneLoadingProcess::SceneLoadingProcess(const Game::ShaderVariantArray* shaderVariantArray,
                                         ApplicationManager& application, std::string sceneName, bool makeActiveScene,
                                         SceneCallback onSceneLoadedAction, SceneCallback onFinishedAction,
                                         LoadingType loadingType)
    : SceneProcess(application, std::move(sceneName), true, makeActiveScene, std::move(onSceneLoadedAction),
                   std::move(onFinishedAction)),
      shaderVariantArray(shaderVariantArray) {
    setUpSceneEnumerator = SetUpScene(loadingType);
    timeManager = application.TimeManager();
    SetRegister(true);
}

// Unsubscribes so the scene manager cannot call a destroyed object.
SceneLoadingProcess::~SceneLoadingProcess() { SetRegister(false); }

void SceneLoadingProcess::SetRegister(bool value) {
    if (value == Register()) return;
    if (!value) {
        sceneLoaded.Reset();
        return;
    }
    Engine::World* world = Engine::World::Current();
    if (!world) return;
    using Handler = Engine::Delegate<Engine::Scene&, Engine::LoadSceneMode>;
    sceneLoaded = world->GetSceneManager().SceneLoaded.Subscribe(Handler::Bind<&SceneLoadingProcess::OnSceneLoaded>(this));
}

void SceneLoadingProcess::OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode) {
    // The event is not tied to this request, so other scenes are filtered out by name.
    if (!disposed && scene.Name() == SceneName) processScene.Reset(&scene);
}

void SceneLoadingProcess::OnUpdate() {
    if (disposed) return;
    setUpSceneEnumerator.MoveNext();
}

bool SceneLoadingProcess::MoveTaskWarm() { return setupSceneTask->MoveNext(); }
bool SceneLoadingProcess::MoveTaskLoad() { return setupSceneTask->MoveNext(); }

// loadingType is taken by value so that it lives in the coroutine's frame; the constructor's
// argument is gone by later steps.
Engine::Generator<int> SceneLoadingProcess::SetUpScene(LoadingType loadingType) {
    setupSceneTask = std::make_unique<SetupSceneTask>(timeManager, shaderVariantArray, loadingType);
    while (MoveTaskWarm()) co_yield 0;

    Engine::SceneManager& scenes = applicationManager->GetWorld().GetSceneManager();
    Process = scenes.LoadSceneAsync(SceneName, Engine::LoadSceneMode::Additive);
    // Activation is held back until progress reaches 0.9; the IsDone test stops the wait from
    // hanging if the operation ends below that.
    Process->SetAllowSceneActivation(false);

    while (Process->Progress() < 0.9f && !Process->IsDone()) co_yield 0;
    // Activation lets the scene arrive, so the next wait ends when OnSceneLoaded has filled
    // processScene or the load has failed.
    Process->SetAllowSceneActivation(true);

    while (!processScene && !Process->Failed()) co_yield 0;
    if (Process->Failed()) {
        // The engine has logged why; report as failed so the owner is not left waiting.
        failed = true;
        TryToRecordSceneProcessFinished(nullptr);
    } else {
        // The task can take the scene only now; the same task object then continues, one step per
        // update.
        setupSceneTask->SetScene(*processScene.Get());
        while (MoveTaskLoad()) co_yield 0;
        // Recorded after the set-up, so the finish is not reported for a half-prepared scene. The
        // loop below retries each update until the report has gone out.
        TryToRecordSceneProcessFinished(processScene.Get());
        Process->SetAllowSceneActivation(true);
    }

    while (!SendDoneIfFinished()) co_yield 0;
}

void SceneLoadingProcess::Dispose(bool disposing) {
    SceneProcess::Dispose(disposing);
    // Drops the scene handle; OnSceneLoaded cannot refill it once disposed is set.
    processScene.Reset();
}

}  // namespace QuorvexVR::Application::Scenes
