#pragma once
// How AddForce and AddTorque read their vector.
namespace Engine {

enum class ForceMode {
    Force,           // newtons, applied over the step: change = v / mass * step
    Acceleration,    // like Force, mass ignored: change = v * step
    Impulse,         // newton-seconds, at once: change = v / mass
    VelocityChange,  // at once, mass ignored: change = v
};

}  // namespace Engine
