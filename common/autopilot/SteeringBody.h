#pragma once
// The head and hand an episode's player plays its level with, frame by frame. The player says what
// it wants (look at this point, hold the controller so, touch the pad there, press); the body turns
// the head there no faster than its turning speed, reports the controller's turn in the gyro, and
// keeps what it found of the player (the rig, the head, the pause button) until the player looks
// for its level again. Between Begin and End it writes one input frame; nothing of a frame is kept
// past End.
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
class World;
struct InputFrame;
}  // namespace Engine

namespace Common::Autopilot {

class SteeringBody {
public:
    // Degrees round the pause button's direction that a gaze or a pointer keeps clear of: resting on
    // the button would pause the game.
    static constexpr float PauseButtonCone = 12.0f;

    explicit SteeringBody(float headDegreesPerSecond) : headSpeed(headDegreesPerSecond) {}
    void SetHeadSpeed(float degreesPerSecond) { headSpeed = degreesPerSecond; }

    // Looks the player up again: the rig (the object tagged "Player"), the head (the main camera's
    // object) and the pause button. Whether there is a head.
    bool Find(const Engine::World& world);
    Engine::GameObject* Rig() const { return rig.Get(); }
    Engine::GameObject* Head() const { return head.Get(); }

    // The frame being written, from Begin to End.
    void Begin(const Engine::World& world, double deltaTime, Engine::InputFrame& frame);
    void End();

    // The head turns towards looking at a world point, or towards a rotation in the rig's axes, by
    // at most the turning speed; TurnHeadYaw turns it about the vertical only, keeping the other
    // axes level.
    void LookAt(const Engine::Vector3& point);
    void TurnHead(const Engine::Quaternion& goal);
    void TurnHeadYaw(float degrees);
    float HeadYaw() const { return yaw; }
    const Engine::Quaternion& HeadRotation() const;
    // Degrees the head still has to turn to look at a world point.
    float HeadOffBy(const Engine::Vector3& point) const;
    // The head's place relative to the rig (a lean, a crouch).
    void PlaceHead(const Engine::Vector3& offset);

    // The controller is held (connected).
    void Grip();
    // The controller's turn is counted from where it is held now (when the player picks it up).
    void PickUp();
    const Engine::Quaternion& Orientation() const;
    // Holds the controller so, the gyro reporting the turn since the last frame.
    void Orient(const Engine::Quaternion& orientation);
    // Holds the controller so without turning the wrist: the gyro keeps what it read.
    void Carry(const Engine::Quaternion& orientation);

    // The touchpad: a finger on it at a pad point (0..1, y down) or off it; the click under it.
    void Touch(const Engine::Vector2& at);
    void Lift();
    void Click(bool down);
    // Touch in the middle and click; let go of both.
    void Press();
    void Release();

    // Whether `point`, seen from `from`, lies within the pause button's cone while the button shows.
    bool NearPauseButton(const Engine::Vector3& from, const Engine::Vector3& point) const;
    // `look`, or the nearest point at its distance from `from` that keeps out of the button's cone.
    Engine::Vector3 OffPauseButton(const Engine::Vector3& from, const Engine::Vector3& look) const;

private:
    float Step() const;

    float headSpeed;
    Engine::Handle<Engine::GameObject> rig, head, pauseButton;
    const Engine::World* world = nullptr;
    Engine::InputFrame* frame = nullptr;
    double deltaTime = 0.0;
    float yaw = 0.0f;
    Engine::Quaternion previousOrientation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Common::Autopilot
