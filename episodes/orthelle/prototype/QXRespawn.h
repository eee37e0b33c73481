#pragma once
// Puts the player back inside the arena: ten times a second it tests whether the rig has left the
// walled arena or dropped below the floor, and if so cancels any dash and respawns the rig behind a
// fade. After a respawn it rests for a second so the fade is not started again.
#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineSlot.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"

namespace Orthelle::Prototype {

class QXRespawn : public Common::Singleton<QXRespawn> {
public:
    using RespawnEvent = Engine::Event<>;
    static inline const Engine::WorldLocal<RespawnEvent> PlayerRespawning;

    static constexpr float FloorLimit = -5.75f;

    bool EnableHorizontalChecking = true;
    bool EnableVerticalChecking = true;
    Engine::Vector3 checkOrigin{0.0f, 15.0f, 0.0f};

    bool Disabled() const { return disable; }
    Engine::Routine Reset();

    void OnBegin() override;
    void Tick() override;

private:
    void Respawn();

    bool disable = false;
    float t = 0.0f;
    Engine::RoutineSlot respawnRoutine;
    Engine::Handle<Engine::Timeline> timeline;
};

}  // namespace Orthelle::Prototype
