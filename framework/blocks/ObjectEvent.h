#pragma once
// An event the scene binds to operations, carrying a scene object (a health's own object, the object
// a shot destroyed).
#include "engine/core/BindableEvent.h"
#include "engine/core/GameObject.h"

namespace QuorvexVR {

class ObjectEvent : public Engine::BindableEvent<Engine::GameObject&> {};

}  // namespace QuorvexVR
