/*
 * Adds up frame time while the copy is active and, once past `lifetime`, hands it back through the
 * pool that its PoolMember names.
 */
#include "framework/blocks/TimedDespawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/timecontrol/Timeline.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace QuorvexVR::Application::Game {

void TimedDespawn::OnCreate() {
    poolMember.Reset(GetComponent<Pools::PoolMember>());
    timeline.Reset(GetComponent<Engine::Timeline>());
}

// Pooled copies are reused, so time left from the previous use would end the next one early.
void TimedDespawn::OnActivate() { timeAlive = 0.0f; }

float TimedDespawn::DeltaTime() const {
    if (const Engine::Timeline* t = timeline.Get()) return static_cast<float>(t->DeltaTime());
    return Engine::Time::DeltaTime();
}

void TimedDespawn::Tick() {
    timeAlive += DeltaTime();
    // Reaching the lifetime exactly is not enough: with lifetime 1 and steps of 0.5, the copy
    // returns on the third tick, at 1.5.
    if (timeAlive <= lifetime) return;
    Pools::PoolMember* member = poolMember.Get();
    Pools::Pool* pool = member ? member->Pool() : nullptr;
    if (!pool) {
        // Nothing to return to: say so once rather than every frame.
        if (!reportedMissing) Engine::Log::ErrorFormat("Missing PoolMember or Pool on {0}", Name());
        reportedMissing = true;
        return;
    }
    pool->DeSpawn(*member);
}

}  // namespace QuorvexVR::Application::Game
