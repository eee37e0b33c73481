#pragma once
// The arena's early input layer for a two-controller desktop headset, beside the framework's input
// manager: polls the headset's trackpad and trigger axes every frame, turns them into press and
// release events per controller, and quits the application on Escape. Nothing in the arena reads it
// any more; it stays as the prototype's bench.
#include <array>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Math.h"
#include "episodes/orthelle/prototype/Controller.h"

namespace Orthelle::Prototype {

class InputManager : public Common::Singleton<InputManager> {
public:
    using VRInput = Engine::Event<Controller>;

    // Class-level, one per run.
    static inline const Engine::WorldLocal<VRInput> joystickBeginTouch;
    static inline const Engine::WorldLocal<VRInput> joystickEndtouch;
    static inline const Engine::WorldLocal<VRInput> joystickClick;
    static inline const Engine::WorldLocal<VRInput> joystickRelease;
    static inline const Engine::WorldLocal<VRInput> triggerClick;
    static inline const Engine::WorldLocal<VRInput> triggerRelease;
    static inline const Engine::WorldLocal<VRInput> gripClick;
    static inline const Engine::WorldLocal<VRInput> gripRelease;
    static inline const Engine::WorldLocal<VRInput> menuClick;
    static inline const Engine::WorldLocal<VRInput> menuRelease;
    static inline const Engine::WorldLocal<VRInput> XClick;
    static inline const Engine::WorldLocal<VRInput> XRelease;
    static inline const Engine::WorldLocal<VRInput> YClick;
    static inline const Engine::WorldLocal<VRInput> YRelease;
    static inline const Engine::WorldLocal<VRInput> AClick;
    static inline const Engine::WorldLocal<VRInput> ARelease;
    static inline const Engine::WorldLocal<VRInput> BClick;
    static inline const Engine::WorldLocal<VRInput> BRelease;

    // An axis counts as pressed strictly above this value.
    static constexpr float PressThreshold = 0.99f;

    // The polled axes, in polling order.
    struct PolledAxis {
        const char* name;
        const Engine::WorldLocal<VRInput>* pressed;
        const Engine::WorldLocal<VRInput>* released;
        Controller controller;
    };
    static const std::array<PolledAxis, 4>& PolledAxes();

    Engine::Vector2 MobileTouchpad() const { return mobileTouchpad; }
    Engine::Vector2 Touchpad() const { return mobileTouchpad; }
    Engine::Vector2 Joystick_R() const { return joystick_R; }
    Engine::Vector2 Joystick_L() const { return joystick_L; }

    std::vector<std::string> joysticks;

    void Tick() override;

private:
    Engine::Vector2 mobileTouchpad{0.0f, 0.0f};
    Engine::Vector2 joystick_R{0.0f, 0.0f};
    Engine::Vector2 joystick_L{0.0f, 0.0f};
    // Set while the axis of the same place in PolledAxes() was above the threshold at the last poll.
    std::array<bool, 4> gates{};
};

}  // namespace Orthelle::Prototype
