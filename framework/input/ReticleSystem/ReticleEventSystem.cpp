/*
 * Forwards focus changes to the base event system, reporting focus as held whenever the editor is
 * running.
 */
#include "framework/input/ReticleSystem/ReticleEventSystem.h"

#include "engine/core/Application.h"

namespace QuorvexVR::Application::Input::ReticleSystem {

void ReticleEventSystem::OnAppFocus(bool hasFocus) { Engine::EventSystem::OnAppFocus(hasFocus || Engine::Application::IsEditor()); }

}  // namespace QuorvexVR::Application::Input::ReticleSystem
