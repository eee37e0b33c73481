#pragma once
// An information marker on an object of the room. It shows while the viewer is near, grows as the
// viewer looks at it, fills its timer while it is the marker looked at most directly, and, when the
// timer is full, becomes the active marker: its content panel opens and a connector line grows to a
// point of the object. It runs every frame on the engine's frame time and needs no input but the head.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"

namespace Varnhold::AR {

class AR_Manager;

class AR_Marker : public Engine::Component {
public:
    AR_Marker() = default;
    AR_Marker(const AR_Marker&) = delete;

    // The viewer (its object); the main camera's when the scene sets none.
    Engine::Handle<Engine::GameObject> CameraTransform;
    Engine::Handle<AR_Manager> ARManager;
    Engine::Handle<Engine::GameObject> markerGroup;
    Engine::Handle<Engine::Image> markerImage;
    Engine::Handle<Engine::Image> timerImage;
    Engine::Handle<Engine::GameObject> attachToPosition;
    Engine::Handle<Engine::Animator> contentAnimator;
    std::string contentAnimatorActiveBoolName;
    Engine::Color normalColor{1, 1, 1, 1};
    Engine::Color focusColor{1, 1, 1, 1};
    bool active = false;
    float activateDistance = 5.0f;
    Engine::Vector2 activateDotProductMinMax{0.7f, 0.9f};
    float activateTimer = 1.0f;
    float timerDecay = 1.0f;
    Engine::Handle<Engine::LineRenderer> connector;
    Engine::Handle<Engine::GameObject> connectorEndpoint;
    float connectorSpeed = 1.0f;
    bool autoPlaceContent = false;
    float autoPlaceDistance = 1.0f;
    bool autoFaceContent = false;
    float connectorLerp = 0.0f;
    float cameraDistance = 0.0f;
    float dotProduct = 0.0f;
    Engine::Vector3 originalScale{1.0f};
    float currentTimer = 0.0f;
    bool faceCamera = true;
    bool keepScale = true;
    float connectionLineWidth = 0.01f;
    bool autoPlacePositionUpdated = false;
    bool autoFaceContentUpdated = false;
    Engine::BindableEvent<> activated;
    Engine::BindableEvent<> deactivated;

    int InstanceId() const { return instanceId; }
    void SetInstanceId(int value) { instanceId = value; }

    void Reset();
    void TimerUpdate(float mult);
    void CameraDistanceUpdate();
    void DotProductUpdate();
    void FaceCameraUpdate();
    void KeepScaleUpdate();
    void UseAutoPlaceContent();
    void UseAutoFaceContent();
    void ConnectorUpdate();

    void OnCreate() override;
    void Tick() override;

private:
    Engine::GameObject* Viewer() const { return CameraTransform.Get(); }
    bool IsFocused() const;
    bool IsActiveMarker() const;
    void SetColors(const Engine::Color& color);
    bool ContentAnimatorInitialized() const;
    void Activate();

    int instanceId = 0;
    // Numbers the markers of a run, from 1.
    static inline const Engine::WorldLocal<int> lastInstanceId{0};
};

}  // namespace Varnhold::AR
