#pragma once
// Small steps the underwater level's content is built from.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/thalvor/fx/PooledParticleFX.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Thalvor::Content {

inline Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name, const Engine::Vector3& at) {
    Engine::GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition(at);
    return object;
}

// A timeline on `object` running on the global clock `clock`.
inline Engine::Timeline& AddTimeline(Engine::GameObject& object, const char* clock) {
    auto& timeline = object.AddComponent<Engine::Timeline>();
    timeline.SetGlobalClockKey(clock);
    return timeline;
}

// A pool of `count` one-shot particle effects of `seconds` below `holder`, made up front. Effects that
// `returnThemselves` go back to the pool when their particles stop; the others are the spawner's to
// return.
inline QuorvexVR::Application::Pools::Pool& EffectPool(Engine::GameObject& holder, const std::string& effect, int count,
                                                       float seconds, bool returnThemselves) {
    auto& pool = holder.AddComponent<QuorvexVR::Application::Pools::Pool>();
    pool.maxCount = count;
    pool.shouldInstantiate = false;
    for (int i = 0; i < count; ++i) {
        Engine::GameObject& copy = holder.CreateChild(effect);
        copy.SetActive(false);
        auto& particles = copy.AddComponent<Engine::ParticleSystem>();
        particles.loop = false;
        particles.duration = seconds;
        particles.startLifetime = seconds;
        copy.AddComponent<QuorvexVR::Application::Pools::PoolMember>();
        if (returnThemselves) copy.AddComponent<FX::PooledParticleFX>();
    }
    return pool;
}

}  // namespace Thalvor::Content
