#include "framework/scenes/SetupSceneTask.h"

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

Engine::Generator<int> SetupSceneTask::Update() {
    while (Wait()) co_yield 0;
    if (Engine::Scene* loaded = scene.Get()) RootObjects.assign(loaded->RootObjects().begin(), loaded->RootObjects().end());
    while (Wait()) co_yield 0;
    for (std::size_t i = 0; i < RootObjects.size(); ++i) {
        Engine::Handle<Engine::GameObject> root(RootObjects[i]);
        if (!root || root->IsDestroyPending()) continue;

        std::vector<Engine::Localize*> localizables;
        root->GetComponentsInChildren<Engine::Localize>(localizables, true);
        LocalizeObjects.assign(localizables.begin(), localizables.end());
        while (Wait()) co_yield 0;
        auto adjuster = GetDoLocalize();
        for (std::size_t k = 0; k < LocalizeObjects.size(); ++k) {
            Engine::Handle<Engine::Component> component(LocalizeObjects[k]);
            if (!component) continue;
            if (auto* localizable = dynamic_cast<Engine::Localize*>(component.Get()))
                adjuster->Apply(*localizable);
            while (Wait()) co_yield 0;
            if (component) component->SetEnabled(true);
            while (Wait()) co_yield 0;
        }

        PoolObjects.clear();
        if (root) {
            std::vector<Pools::Pool*> pools;
            root->GetComponentsInChildren<Pools::Pool>(pools, true);
            PoolObjects.assign(pools.begin(), pools.end());
        }
        while (Wait()) co_yield 0;
        for (std::size_t k = 0; k < PoolObjects.size(); ++k) {
            Engine::Handle<Engine::Component> component(PoolObjects[k]);
            if (auto* pool = dynamic_cast<Pools::Pool*>(component.Get())) pool->Initialize();
            while (Wait()) co_yield 0;
        }
    }
    PoolObjects.clear();
    while (Wait()) co_yield 0;
    LocalizeObjects.clear();
    while (Wait()) co_yield 0;
    RootObjects.clear();
}

}  // namespace QuorvexVR::Application::Scenes
