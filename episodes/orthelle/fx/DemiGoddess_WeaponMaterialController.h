#pragma once
// The glow of a goddess weapon: while the weapon is out, the emission map of its mesh's own material
// slides along x from minOffsetX to maxOffsetX over 1 / speed seconds of its timeline, and stays at
// the far end; every time the weapon comes out again the slide starts over. Without a timeline in
// its parents it says "Missing timeline" and the glow stays where it is.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Orthelle::FX {

class DemiGoddess_WeaponMaterialController : public Engine::Component {
public:
    static constexpr const char* EmissionMapProperty = "_EmissionMap";

    DemiGoddess_WeaponMaterialController() = default;
    // A copy takes the settings; it finds its renderer and clock when it comes out.
    DemiGoddess_WeaponMaterialController(const DemiGoddess_WeaponMaterialController& other)
        : Engine::Component(other), minOffsetX(other.minOffsetX), maxOffsetX(other.maxOffsetX), speed(other.speed) {}

    float minOffsetX = -1.0f;
    float maxOffsetX = 1.0f;
    float speed = 1.0f;

    // Timeline seconds since the weapon came out.
    float InitializationTime() const { return initializationTime; }

    void OnActivate() override;
    // On the physics step, as the weapons move.
    void PhysicsTick() override;
    void OnDeactivate() override;

private:
    Engine::Handle<Engine::MeshRenderer> rend;
    Engine::Handle<Engine::Timeline> timeline;
    float initializationTime = 0.0f;
};

}  // namespace Orthelle::FX
