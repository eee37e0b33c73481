#pragma once
// An event the scene binds to operations, carrying the other collider of a trigger volume.
#include "engine/core/BindableEvent.h"
#include "engine/physics/Collider.h"

namespace QuorvexVR {

class ColliderEvent : public Engine::BindableEvent<Engine::Collider&> {};

}  // namespace QuorvexVR
