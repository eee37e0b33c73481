#pragma once
// An event the scene binds to operations, carrying a float and a ray-cast hit.
#include "engine/core/BindableEvent.h"
#include "engine/physics/RaycastHit.h"

namespace QuorvexVR {

class HeatVisionUpdate : public Engine::BindableEvent<float, const Engine::RaycastHit&> {};

}  // namespace QuorvexVR
