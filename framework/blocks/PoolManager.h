#pragma once
#include "engine/core/Component.h"

namespace QuorvexVR::Application::Pools {

// A marker component scenes place beside their pools; it has no behaviour of its own.
class PoolManager : public Engine::Component {};

}  // namespace QuorvexVR::Application::Pools
