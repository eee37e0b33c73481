/*
 * Puts the menu on the camera at the start, then follows it every frame, turning by a step that
 * depends on how far the two forward directions differ. Opening and resuming, which can arrive by
 * name, only switch objects and the flags that Tick reads. The position follows even while pinned,
 * and the background scrolls with or without a camera.
 */
#include "common/UIBodySpaceMenuController.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace {

// The camera's pitch and heading without its roll.
Engine::Quaternion Level(const Engine::Transform& camera) {
    const Engine::Vector3 angles = camera.EulerAngles();
    return Engine::Quat::Euler(angles.x, angles.y, 0.0f);
}

}  // namespace

void UIBodySpaceMenuController::OnBegin() {
    if (Engine::Camera* main = Engine::Camera::Main()) {
        GetTransform().SetPosition(main->GetTransform().Position());
        // Starting already aligned spares the first frames a catching-up turn.
        GetTransform().SetRotation(Level(main->GetTransform()));
    }
    if (auto* m = menu.Get()) m->SetActive(false);
    if (auto* background = menuBackground.Get())
        if (auto* renderer = background->GetComponent<Engine::Renderer>()) menuBackgroundMaterial = renderer->GetMaterial();
}

float UIBodySpaceMenuController::StepDegrees(float need) const {
    // With maxDelta 1 and speeds 0 to 1.5, a need of 0.5 gives 0.75 degrees.
    const float ratio = maxDelta > 0.0f ? Engine::Mathf::Clamp01(need / maxDelta) : 1.0f;
    return Engine::Mathf::SmoothStep(slowSpeed, fastSpeed, ratio);
}

void UIBodySpaceMenuController::Tick() {
    Engine::Camera* main = Engine::Camera::Main();
    if (main) {
        const Engine::Transform& camera = main->GetTransform();
        const float d = Engine::Vector::Dot(camera.Forward(), GetTransform().Forward());
        // The stray is 0 when both face the same way, 1 at a right angle and 2 when opposite. In
        // menu mode with an offset of 0.1, d = 0.95 gives -0.05, which max raises to 0.
        const float need = menuMode ? std::max(0.0f, 1.0f - d - menuMaxDeltaOffset) : 1.0f - d;
        GetTransform().SetPosition(camera.Position());
        if (!pinned) GetTransform().SetRotation(Engine::Quat::RotateTowards(GetTransform().Rotation(), Level(camera), StepDegrees(need)));
    }
    if (menuBackgroundMaterial) {
        const Engine::Vector2 offset = menuBackgroundMaterial->GetTextureOffset("_MainTex");
        menuBackgroundMaterial->SetTextureOffset("_MainTex", {0.0f, offset.y - 0.5f * Engine::Time::DeltaTime()});
    }
}

void UIBodySpaceMenuController::openMenu() {
    if (auto* button = pauseButton.Get()) button->SetActive(false);
    if (auto* m = menu.Get()) m->SetActive(true);
    // Opening lifts a pin, so the menu turns after the gaze again.
    pinned = false;
    menuMode = true;
}

void UIBodySpaceMenuController::resumeGame() {
    if (auto* button = pauseButton.Get()) button->SetActive(true);
    if (auto* m = menu.Get()) m->SetActive(false);
    menuMode = false;
}

bool UIBodySpaceMenuController::CallNamed(std::string_view name) {
    if (name == "openMenu") openMenu();
    else if (name == "resumeGame") resumeGame();
    else if (name == "pin") pin();
    else if (name == "unpin") unpin();
    else return Component::CallNamed(name);
    return true;
}
