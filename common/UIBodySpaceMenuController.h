#pragma once
// A menu anchored at the head that turns after the gaze: it stays at the camera's position and turns
// towards the camera's heading and pitch (never its roll) by a number of degrees each frame that
// grows smoothly with how far the gaze has strayed, from slowSpeed to fastSpeed at maxDelta. While
// the menu is open, small strays are ignored (menuMaxDeltaOffset); pinned, it does not turn. Its
// background scrolls down steadily.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

class UIBodySpaceMenuController : public Engine::Component {
public:
    UIBodySpaceMenuController() = default;

    float maxDelta = 1.0f;
    // Degrees per frame.
    float slowSpeed = 0.0f;
    float fastSpeed = 1.5f;
    float menuMaxDeltaOffset = 0.0f;
    bool pinned = false;
    bool menuMode = false;
    Engine::Ref<Engine::GameObject> menuBackground;
    Engine::Ref<Engine::GameObject> menu;
    Engine::Ref<Engine::GameObject> pauseButton;

    void OnBegin() override;
    void Tick() override;

    void openMenu();
    void resumeGame();
    void pin() { pinned = true; }
    void unpin() { pinned = false; }

    // The degrees this frame's turn may take for a turning need; with a maxDelta that is not
    // positive every stray counts as the largest.
    float StepDegrees(float need) const;

    bool CallNamed(std::string_view name) override;

private:
    Engine::RunState<Engine::MaterialPtr> menuBackgroundMaterial;
};
