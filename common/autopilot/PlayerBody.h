#pragma once
// The autopilot's hand and head: where the player wants the controller to point and the head to
// look, turned there at a human speed, and the touchpad held or let go. Each frame it writes the
// controller and head into the input frame, with the gyro of the turn.
#include <functional>

#include "engine/input/InputFrame.h"
#include "engine/math/Math.h"

namespace Engine {
class World;
}

namespace Common::Autopilot {

class PlayerBody {
public:
    // The controller orientation that puts the hand's pointer on a world point.
    using PointerAim = std::function<Engine::Quaternion(const Engine::Vector3& worldPoint)>;
    // The head rotation (of the tracking sensor) that looks at a world point.
    using HeadAim = std::function<Engine::Quaternion(const Engine::Vector3& worldPoint)>;

    // Turning speed in degrees per second, for the hand and the head alike.
    explicit PlayerBody(float turnDegreesPerSecond) : turnSpeed(turnDegreesPerSecond) {}

    void SetPointerAim(PointerAim value) { pointerAim = std::move(value); }
    void SetHeadAim(HeadAim value) { headAim = std::move(value); }

    // Wishes, kept until changed; the aims are solved again every frame, so a moving target is followed.
    void PointAt(const Engine::Vector3& worldPoint);
    void LookAt(const Engine::Vector3& worldPoint);
    // The hand hangs pointing down ahead of the player, the head looks straight ahead.
    void Rest();
    void SetPressed(bool value) { pressed = value; }
    bool Pressed() const { return pressed; }

    // Turns towards the wishes by at most the turning speed and writes the frame. The first frame
    // picks the controller up: connected, right-handed.
    void Apply(double deltaTime, Engine::InputFrame& frame);
    // Whether both the hand and the head have reached their wishes.
    bool Settled() const { return settled; }

    // The head rotation that turns the world's main camera towards a world point, in the rig's axes.
    static Engine::Quaternion HeadLookingAt(const Engine::World& world, const Engine::Vector3& worldPoint);

    // Where the resting hand points, from the rig origin.
    static inline const Engine::Vector3 RestDirection{0.0f, -0.8f, 1.0f};

private:
    enum class Wish { Rest, Point, Look };

    float turnSpeed;
    PointerAim pointerAim;
    HeadAim headAim;
    Wish hand = Wish::Rest;
    Wish head = Wish::Rest;
    Engine::Vector3 handPoint{0.0f}, headPoint{0.0f};
    bool pressed = false;
    bool started = false;
    bool settled = false;
    Engine::Quaternion previousOrientation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Common::Autopilot
