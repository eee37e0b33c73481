#pragma once
// The radial weapon selector on one hand of the two-controller layout: it grows in while the player
// holds its touchpad and shrinks away when let go, shows the chosen and the highlighted slot (0 Basic,
// 1 shield, 2 Sonic) by colour and size, turns its icons to the viewer, and draws a line from its
// centre to where the thumb rests.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"

namespace Halvek {

class UIHalvekWeaponSwitch : public Engine::Component {
public:
    // How far the scale moves towards shown or hidden in a frame, and how far an icon turns.
    static constexpr float ScaleStep = 0.3f;
    static constexpr float IconTurnDegrees = 15.0f;
    static constexpr float HighlightedIconScale = 2.5f;
    static constexpr float FadeRate = 10.0f;

    // Scene settings.
    Engine::Ref<Engine::GameObject> cameraObject;
    Engine::Ref<Engine::LineRenderer> line;
    Engine::Ref<Engine::GameObject> lineTarget;
    float lineTargetRange = 0.0f;
    // One entry per slot in each list.
    std::vector<Engine::Ref<Engine::Image>> icons, inside, border;
    Engine::Color normalColor, highlightColor, activeColor;
    Engine::Color normalIconColor, highlightIconColor, activeIconColor;
    // Written by the player.
    bool active = false;
    int activeWeapon = 0;
    int highlightedWeapon = 0;

    void Tick() override;
    // Puts the line's target where the thumb rests, (x, y) in -1..1.
    void updateLineTarget(const Engine::Vector2& coords);
    void selectWeapon(int) {}
    // Turns the widget to the pitch and heading from the camera to it, with no roll.
    void faceCamera();

private:
    void UpdateSlots();
};

}  // namespace Halvek
