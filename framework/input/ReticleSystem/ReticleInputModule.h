#pragma once
// The input module of the reticles: the active module of the user-interface event system, on an
// object below the application object, found by it once at start-up. On every tick of the event
// system it steps each registered reticle in registration order (each raycasts, sends its own enter
// and exit events and runs its own dwell) and makes the target of the reticle closest to its camera
// the selected object; of equally close ones the later registered wins. It refers to its reticles
// and owns none; they register while initialised.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/EventSystem.h"

namespace QuorvexVR::Application::Input::ReticleSystem {

class Reticle;
class ReticleEventData;

class ReticleInputModule : public Engine::BaseInputModule {
public:
    ReticleInputModule();
    ~ReticleInputModule() override;

    void InitializeReticle(Reticle& reticle);
    void UnInitializeReticle(Reticle& reticle);
    const std::vector<Reticle*>& Reticles() const { return reticleList; }

    void DoHandlePointerExitAndEnter(Engine::PointerEventData& currentPointerData, Engine::GameObject* newEnterTarget);
    void SetSelectedObject(Engine::GameObject* selected, Engine::BaseEventData& pointer);

    void Process() override;
    void OnBegin() override;

    Engine::EventSystem* CurrentEventSystem() const { return currentEventSystem.Get(); }
    void SetCurrentEventSystem(Engine::EventSystem* value) { currentEventSystem.Reset(value); }
    std::optional<float> ClosestReticleDistance() const { return closestReticleDistance; }

private:
    Engine::RunState<std::vector<Reticle*>> reticleList;
    Engine::RunState<std::shared_ptr<ReticleEventData>> defaultEventData;
    Engine::RunState<std::optional<float>> closestReticleDistance;
    Engine::RunState<Engine::Handle<Engine::EventSystem>> currentEventSystem;
    // The reticles of the running tick: a reticle that an event switches off leaves the list at once.
    Engine::RunState<std::vector<Engine::Handle<Reticle>>> stepping;
};

}  // namespace QuorvexVR::Application::Input::ReticleSystem
