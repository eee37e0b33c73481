#pragma once
// The boss's ink over the player's view: a canvas shown for InkSeconds of engine time from the last
// splash.
#include "engine/core/Component.h"
#include "engine/core/Camera.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace Thalvor::Boss {

class InkSplashScript : public Engine::Component {
public:
    static constexpr float InkSeconds = 3.0f;

    Engine::Ref<Engine::Canvas> canvasRef;

    void OnBegin() override;
    void runInk();
    void showInkNew();

    bool CallNamed(std::string_view name) override;
};

}  // namespace Thalvor::Boss
