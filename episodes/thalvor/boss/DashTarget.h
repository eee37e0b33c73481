#pragma once
// A place on the boss the player can dash at: the gaze reticle coming onto its collider, selecting it
// and leaving it are told to whoever listens (the swimmer), through lists shared by every dash target.
// It asks for no dwell, so the reticle selects it the moment it rests on it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Math.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "framework/input/ReticleSystem/ICustomAutoTrigger.h"
#include "framework/input/ReticleSystem/ICustomDwellTime.h"

namespace Engine {
class Transform;
}

namespace Thalvor::Boss {

class DashTarget : public Engine::Component,
                   public Engine::IPointerEnterHandler,
                   public Engine::IPointerExitHandler,
                   public Engine::IPointerClickHandler,
                   public Engine::ISelectHandler,
                   public QuorvexVR::Application::Input::ReticleSystem::ICustomDwellTime,
                   public QuorvexVR::Application::Input::ReticleSystem::ICustomAutoTrigger {
public:
    using OnDashTargeted = Engine::Event<DashTarget&>;
    static inline const Engine::WorldLocal<OnDashTargeted> OnTargeted, OnHit, OnExit;

    Engine::Vector3 farColliderSize{0.0f}, nearColliderSize{0.0f};
    bool isNear = false;
    float customDwellTime = 0.0f;
    Engine::Handle<Engine::GameObject> playerTransform;

    void OnCreate() override;
    void OnPointerEnter(Engine::PointerEventData&) override;
    void OnPointerExit(Engine::PointerEventData&) override;
    void OnPointerClick(Engine::PointerEventData&) override;
    void OnSelect(Engine::BaseEventData&) override {}
    float CustomDwellTime() const override { return customDwellTime; }
    float ResetDelay() const override { return customDwellTime; }
    void SetNear(bool near) {
        if (isNear != near) isNear = near;
    }
};

}  // namespace Thalvor::Boss
