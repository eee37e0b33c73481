#pragma once
// Whether a query reports trigger colliders: the world's queriesHitTriggers setting, or either way.
namespace Engine {

enum class QueryTriggers { UseGlobal, Ignore, Collide };

}  // namespace Engine
