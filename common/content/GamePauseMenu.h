#pragma once
// The game's pause menu in the first scene: the animated pause menu on a head-following panel with
// three faces. The floating pause button opens the menu; as a loading menu's start button it shows
// Start; open in play it shows Resume, which plays the resume countdown.
#include <memory>

#include "engine/animation/AnimatorController.h"

namespace Engine {
class GameObject;
}

namespace Common::UI {
class UIPauseMenu;
}

namespace Common::Content {

class GamePauseMenu {
public:
    // The resume countdown at animator speed 1; its end closes the menu.
    static constexpr float CountDownSeconds = 3.0f;
    static constexpr float PauseDwellSeconds = 1.0f;
    static constexpr float StartDwellSeconds = 1.0f;
    static constexpr float ResumeDwellSeconds = 1.0f;
    static constexpr const char* ObjectName = "Pause Menu";

    static UI::UIPauseMenu& Build(Engine::GameObject& object);
    static std::shared_ptr<const Engine::AnimatorController> Controller();
};

}  // namespace Common::Content
