/*
 * Schedules its own switch-off by name: OnActivate asks for a delayed "Disable", which CallNamed
 * must recognise, so the two strings have to stay identical.
 */
#include "framework/blocks/ObjectActivate.h"

#include "engine/core/GameObject.h"

namespace QuorvexVR::Application::Game {

void ObjectActivate::OnActivate() { Invoke("Disable", static_cast<float>(duration)); }

bool ObjectActivate::CallNamed(std::string_view name) {
    if (name == "Disable") {
        Disable();
        return true;
    }
    return Engine::Component::CallNamed(name);
}

void ObjectActivate::Disable() { GetGameObject().SetActive(false); }

}  // namespace QuorvexVR::Application::Game
