#pragma once
// An event the scene binds to operations, carrying the contact record of a physical contact. The
// record is valid only during the call.
#include "engine/core/BindableEvent.h"
#include "engine/physics/Collision.h"

namespace QuorvexVR {

class CollisionEvent : public Engine::BindableEvent<const Engine::Collision&> {};

}  // namespace QuorvexVR
