#include "framework/scenes/SetupSceneTask.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/localization/Localize.h"
#include "engine/render/ShaderVariantCollection.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/TargetHeadset.h"
#include "framework/app/TimeManager.h"
#include "framework/game/GameManager.h"
#include "framework/game/ShaderVariantArray.h"
#include "framework/scenes/DoLocalize.h"
#include "framework/scenes/DoLocalizeGoogleDaydream.h"
#include "framework/scenes/DoLocalizeOculusRift.h"

#include "framework/blocks/Pool.h"
#include "framework/input/InputManager.h"

namespace QuorvexVR::Application::Scenes {

SetupSceneTask::SetupSceneTask(Time::TimeManager* timeManager, const Game::ShaderVariantArray* shaderVariantArray,
                               LoadingType loadingType)
    : stayUnder(LoadTypeFrameLengths[static_cast<std::size_t>(loadingType) % LoadTypeFrameLengths.size()]),
      timeManager(timeManager),
      shaderVariantArray(shaderVariantArray) {
    updateEnumerator = PreWarm();
}

SetupSceneTask::~SetupSceneTask() = default;

void SetupSceneTask::SetScene(Engine::Scene& value) {
    scene.Reset(&value);
    updateEnumerator = Update();
}

bool SetupSceneTask::MoveNext() { return updateEnumerator.MoveNext(); }

int SetupSceneTask::Current() const { return updateEnumerator.Current().value_or(0); }

void SetupSceneTask::Reset() { updateEnumerator.Reset(); }

bool SetupSceneTask::Wait() const { return timeManager && timeManager->MilliSecondsThisFrame() > stayUnder; }

// The input manager tells the headset the run is on. A first scene without one still runs on the
// simulated device's headset, not on this build's default: its name is read here (quietly, since the
// set-up asks once per root object; an unknown name falls back to the default as the provider does).
std::unique_ptr<LocalizationSetup::DoLocalize> SetupSceneTask::GetDoLocalize() const {
    TargetHeadset headset = TargetHeadset::GoogleDaydream;
    if (auto* application = Game::GameManager::ApplicationManager()) {
        if (auto* input = application->InputManager())
            headset = input->Headset();
        else
            headset = TargetHeadsetNamed(application->GetWorld().GetApplication().headset).value_or(headset);
    }
    switch (headset) {
        case TargetHeadset::OculusRift: return std::make_unique<LocalizationSetup::DoLocalizeOculusRift>();
        case TargetHeadset::GoogleDaydream: return std::make_unique<LocalizationSetup::DoLocalizeGoogleDaydream>();
        default: return std::make_unique<LocalizationSetup::DoLocalize>();
    }
}

Engine::Generator<int> SetupSceneTask::PreWarm() {
    while (Wait()) co_yield 0;
    if (!shaderVariantArray) co_return;
    for (Engine::ShaderVariantCollection* collection : shaderVariantArray->ShaderPackArray) {
        while (Wait()) co_yield 0;
        if (collection && !collection->IsWarmedUp()) collection->Warm();
    }
    while (Wait()) co_yield 0;
}

namespace {

// The components of the root and its descendants, inactive ones included, as handles.
template <class T>
void CollectInChildren(Engine::GameObject& root, std::vector<Engine::Handle<T>>& out) {
    std::vector<T*> found;
    root.GetComponentsInChildren<T>(found, true);
    out.assign(found.begin(), found.end());
}

}  // namespace

// What the routine keeps across its waits it keeps as handles in its own frame: a hook run by one
// slice (a text being enabled, a pool making its copies) may destroy what a later slice was to set
// up, and the end of that frame frees it.
Engine::Generator<int> SetupSceneTask::Update() {
    std::vector<Engine::Handle<Engine::GameObject>> roots;
    std::vector<Engine::Handle<Engine::Localize>> texts;
    std::vector<Engine::Handle<Pools::Pool>> pools;
    while (Wait()) co_yield 0;
    if (Engine::Scene* loaded = scene.Get()) roots.assign(loaded->RootObjects().begin(), loaded->RootObjects().end());
    while (Wait()) co_yield 0;
    for (const Engine::Handle<Engine::GameObject>& root : roots) {
        if (!root || root->IsDestroyPending()) continue;

        CollectInChildren(*root, texts);
        while (Wait()) co_yield 0;
        auto adjuster = GetDoLocalize();
        for (const Engine::Handle<Engine::Localize>& text : texts) {
            if (!text) continue;
            adjuster->Apply(*text);
            while (Wait()) co_yield 0;
            if (text) text->SetEnabled(true);
            while (Wait()) co_yield 0;
        }

        pools.clear();
        if (root) CollectInChildren(*root, pools);
        while (Wait()) co_yield 0;
        for (const Engine::Handle<Pools::Pool>& pool : pools) {
            if (pool) pool->Initialize();
            while (Wait()) co_yield 0;
        }
    }
    pools.clear();
    while (Wait()) co_yield 0;
    texts.clear();
    while (Wait()) co_yield 0;
    roots.clear();
}

}  // namespace QuorvexVR::Application::Scenes
