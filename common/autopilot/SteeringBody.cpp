/*
 * Turns an episode player's wishes into one input frame. Find looks up the rig, the head and the
 * pause button; Begin then stores pointers to the world and the frame, the methods that move the
 * head and the controller work through them, and End clears them, so those methods may be called
 * only in between. The head's yaw and the controller's last orientation carry over from frame to
 * frame, because the yaw turn and the gyro depend on what came before.
 */
#include "common/autopilot/SteeringBody.h"

#include <algorithm>

#include "common/autopilot/PlayerBody.h"
#include "common/ui/pausing/OpenPauseButton.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ControllerMotion.h"
#include "engine/input/InputFrame.h"

namespace Common::Autopilot {

using Engine::Vector3;

bool SteeringBody::Find(const Engine::World& world) {
    rig.Reset(world.FindWithTag("Player"));
    Engine::Camera* camera = world.MainCamera();
    head.Reset(camera ? &camera->GetGameObject() : nullptr);
    const auto* button = world.FindObjectOfType<UI::Pausing::OpenPauseButton>(true);
    pauseButton.Reset(button ? &button->GetGameObject() : nullptr);
    // Only the head is required: without a pause button NearPauseButton answers false, and Rig may
    // return null.
    return head.Get() != nullptr;
}

void SteeringBody::Begin(const Engine::World& w, double dt, Engine::InputFrame& f) {
    world = &w;
    frame = &f;
    deltaTime = dt;
}

void SteeringBody::End() {
    world = nullptr;
    frame = nullptr;
}

// At 90 degrees per second and a frame of 0.02 seconds the head may turn 1.8 degrees.
float SteeringBody::Step() const { return headSpeed * static_cast<float>(deltaTime); }

void SteeringBody::LookAt(const Vector3& point) { TurnHead(PlayerBody::HeadLookingAt(*world, point)); }

void SteeringBody::TurnHead(const Engine::Quaternion& goal) {
    frame->headRotation = Engine::Quat::RotateTowards(frame->headRotation, goal, Step());
}

void SteeringBody::TurnHeadYaw(float degrees) {
    const float most = Step();
    // Works from the body's own yaw, not from the rotation in the frame. With yaw 10, a goal of 40
    // and a step of 1.8 it moves to 11.8.
    yaw += std::clamp(degrees - yaw, -most, most);
    frame->headRotation = Engine::Quat::Euler(0.0f, yaw, 0.0f);
}

float SteeringBody::HeadOffBy(const Vector3& point) const {
    return Engine::Quat::Angle(frame->headRotation, PlayerBody::HeadLookingAt(*world, point));
}

const Engine::Quaternion& SteeringBody::HeadRotation() const { return frame->headRotation; }

void SteeringBody::PlaceHead(const Vector3& offset) { frame->headPosition = offset; }

void SteeringBody::Grip() { frame->controller.connectionState = Engine::ControllerConnectionState::Connected; }

void SteeringBody::PickUp() { previousOrientation = frame->controller.orientation; }

const Engine::Quaternion& SteeringBody::Orientation() const { return frame->controller.orientation; }

void SteeringBody::Orient(const Engine::Quaternion& orientation) {
    Engine::ControllerState& c = frame->controller;
    c.orientation = orientation;
    // The gyro is worked out from the last orientation before that is replaced; the other order
    // would report no turn.
    c.gyro = Engine::ControllerMotion::Gyro(previousOrientation, c.orientation, deltaTime);
    previousOrientation = c.orientation;
}

// The last orientation stays as it was, so the next Orient counts its turn from before the carry
// unless PickUp comes first.
void SteeringBody::Carry(const Engine::Quaternion& orientation) { frame->controller.orientation = orientation; }

void SteeringBody::Touch(const Engine::Vector2& at) {
    frame->controller.isTouching = true;
    frame->controller.touchPos = at;
}

void SteeringBody::Lift() { frame->controller.isTouching = false; }

void SteeringBody::Click(bool down) { frame->controller.clickButtonState = down; }

void SteeringBody::Press() {
    Touch(Engine::Vector2(0.5f, 0.5f));
    Click(true);
}

void SteeringBody::Release() {
    Lift();
    Click(false);
}

bool SteeringBody::NearPauseButton(const Vector3& from, const Vector3& point) const {
    const Engine::GameObject* button = pauseButton.Get();
    if (!button || !button->ActiveInHierarchy()) return false;
    return Engine::Vector::Angle(point - from, button->GetTransform().Position() - from) < PauseButtonCone;
}

Vector3 SteeringBody::OffPauseButton(const Vector3& from, const Vector3& look) const {
    // Past this test the button is known to exist, which the plain Get below relies on.
    if (!NearPauseButton(from, look)) return look;
    const Vector3 toLook = look - from;
    const Vector3 toButton = pauseButton.Get()->GetTransform().Position() - from;
    // Out along the great circle from the button through the look, or straight up from it.
    Vector3 axis = Engine::Vector::Cross(toButton, toLook);
    if (Engine::Vector::Magnitude(axis) < 1e-4f) axis = Engine::Vector::Cross(toButton, Engine::Vector::Up());
    // One degree beyond the cone, 13 instead of 12, so that NearPauseButton no longer holds for
    // the result.
    const Vector3 out = Engine::Quat::AngleAxis(PauseButtonCone + 1.0f, Engine::Vector::Normalize(axis)) * Engine::Vector::Normalize(toButton);
    return from + out * Engine::Vector::Magnitude(toLook);
}

}  // namespace Common::Autopilot
