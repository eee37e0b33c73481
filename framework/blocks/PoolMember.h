#pragma once
// Marks a pooled copy and knows the pool that adopted it; a member's job ends with
// `member.Pool()->DeSpawn(member)`.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace QuorvexVR::Application::Pools {

class Pool;

class PoolMember : public Engine::Component {
public:
    PoolMember() = default;

    Pools::Pool* Pool() const { return pool.Get(); }
    void SetPool(Pools::Pool* value) { pool.Reset(value); }

private:
    Engine::RunState<Engine::Handle<Pools::Pool>> pool;
};

}  // namespace QuorvexVR::Application::Pools
