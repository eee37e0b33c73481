#pragma once
// An event the scene binds to operations, carrying a reticle's new state.
#include "engine/core/BindableEvent.h"
#include "framework/input/ReticleSystem/State.h"

namespace QuorvexVR {

class ReticleStateEvent : public Engine::BindableEvent<Application::Input::ReticleSystem::State> {};

}  // namespace QuorvexVR
