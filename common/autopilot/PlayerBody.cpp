/*
 * Turns stored wishes into controller and head input. PointAt, LookAt and Rest only record what is
 * wanted; Apply solves the goals, turns both parts by one limited step, and derives touch and gyro
 * from the change. The orientations and button state already in the frame serve as the previous
 * state, so the caller must carry them from one call to the next.
 */
#include "common/autopilot/PlayerBody.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ControllerMotion.h"

namespace Common::Autopilot {

namespace {

constexpr float SettledDegrees = 0.25f;

}  // namespace

Engine::Quaternion PlayerBody::HeadLookingAt(const Engine::World& world, const Engine::Vector3& worldPoint) {
    Engine::Camera* camera = world.MainCamera();
    if (!camera) return Engine::Quat::LookRotation(worldPoint);
    Engine::Vector3 direction = worldPoint - camera->GetGameObject().GetTransform().Position();
    // Head rotation is relative to the rig, so the direction is brought into the rig's axes; a
    // camera without a parent keeps world axes.
    if (const Engine::GameObject* rig = camera->GetGameObject().Parent())
        direction = rig->GetTransform().InverseTransformDirection(direction);
    return Engine::Quat::LookRotation(direction);
}

void PlayerBody::PointAt(const Engine::Vector3& worldPoint) {
    hand = Wish::Point;
    handPoint = worldPoint;
    head = Wish::Rest;
}

void PlayerBody::LookAt(const Engine::Vector3& worldPoint) {
    head = Wish::Look;
    headPoint = worldPoint;
    hand = Wish::Rest;
}

void PlayerBody::Rest() {
    hand = Wish::Rest;
    head = Wish::Rest;
}

void PlayerBody::Apply(double deltaTime, Engine::InputFrame& frame) {
    Engine::ControllerState& c = frame.controller;
    if (!started) {
        started = true;
        c.connectionState = Engine::ControllerConnectionState::Connected;
        c.handedness = Engine::ControllerHandedness::Right;
        // Without this the first gyro would measure a jump from the default orientation.
        previousOrientation = c.orientation;
    }
    // Without an aim function the hand goes to its resting goal even when asked to point.
    const Engine::Quaternion handGoal = hand == Wish::Point && pointerAim ? pointerAim(handPoint)
                                                                        : Engine::Quat::LookRotation(RestDirection);
    const Engine::Quaternion headGoal = head == Wish::Look && headAim ? headAim(headPoint) : Engine::Quat::Identity();
    // At 90 degrees per second, a frame of 0.02 seconds allows 1.8 degrees.
    const float step = turnSpeed * static_cast<float>(deltaTime);
    c.orientation = Engine::Quat::RotateTowards(c.orientation, handGoal, step);
    frame.headRotation = Engine::Quat::RotateTowards(frame.headRotation, headGoal, step);
    settled = Engine::Quat::Angle(c.orientation, handGoal) <= SettledDegrees &&
              Engine::Quat::Angle(frame.headRotation, headGoal) <= SettledDegrees;

    const bool wasPressed = c.clickButtonState;
    c.clickButtonState = pressed;
    if (pressed) {
        // The touch is centred only as the press begins, so a position changed while holding is
        // kept.
        if (!wasPressed) c.touchPos = Engine::Vector2(0.5f, 0.5f);
        c.isTouching = true;
    } else if (wasPressed) {
        c.isTouching = false;
    }
    c.gyro = Engine::ControllerMotion::Gyro(previousOrientation, c.orientation, deltaTime);
    previousOrientation = c.orientation;
}

}  // namespace Common::Autopilot
