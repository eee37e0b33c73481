/*
 * Switches the parts of the console's start sequence, each through a handle that is checked first,
 * so a part that is not set is skipped and the rest of the step still runs. Showing the start
 * screen also enables teleporting, and hiding the information layer disables it.
 */
#include "hub/UIStartOrvicon.h"

namespace Varnhold {

namespace {

void SetActive(const Engine::Handle<Engine::GameObject>& object, bool value) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(value);
}

}  // namespace

void UIStartOrvicon::ShowStartScreen() {
    SetActive(orviconStartScreen, true);
    SetActive(ARLayer, true);
    EnableTeleport();
}

void UIStartOrvicon::SetTeleport(bool value) {
    SetActive(teleportPlane, value);
    if (auto* arc = teleportScript.Get()) arc->SetEnabled(value);
    SetActive(teleportInstructions, value);
    // Speed 0 freezes the instruction animations where they stand, and 1 lets them go on.
    const float speed = value ? 1.0f : 0.0f;
    if (Engine::Animator* vive = teleportInstructionsVive.Get()) vive->speed = speed;
    if (Engine::Animator* oculus = teleportInstructionsOculus.Get()) oculus->speed = speed;
}

void UIStartOrvicon::TurnLightsOn() {
    if (Engine::Animation* animation = lights.Get()) animation->Play();
}

void UIStartOrvicon::HideAR() {
    SetActive(ARLayer, false);
    DisableTeleport();
}

void UIStartOrvicon::SetSideScreens(bool value) {
    if (sideScreens.empty()) return;
    // The shared parent is reached through the first screen only; the animators are then switched
    // one by one.
    if (Engine::Animator* first = sideScreens.front().Get())
        if (Engine::GameObject* parent = first->GetGameObject().Parent()) parent->SetActive(value);
    for (const auto& screen : sideScreens)
        if (Engine::Animator* animator = screen.Get()) animator->SetEnabled(value);
}

// The names must match the animation events' text exactly. Unknown names go to the base class,
// whose answer is returned.
bool UIStartOrvicon::CallNamed(std::string_view name) {
    if (name == "ShowStartScreen") ShowStartScreen();
    else if (name == "EnableTeleport") EnableTeleport();
    else if (name == "DisableTeleport") DisableTeleport();
    else if (name == "TurnLightsOn") TurnLightsOn();
    else if (name == "HideAR") HideAR();
    else if (name == "TurnOffSideScreens") TurnOffSideScreens();
    else if (name == "TurnOnSideScreens") TurnOnSideScreens();
    else return Engine::Component::CallNamed(name);
    return true;
}

}  // namespace Varnhold
