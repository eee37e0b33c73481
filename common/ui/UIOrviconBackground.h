#pragma once
// The console's scrolling background: every renderer below it (inactive ones included) whose
// material is a "VarnholdScreenBackground" one scrolls its main texture at ScrollSpeed texture units
// per second of engine time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace Common::UI {

class UIOrviconBackground : public Engine::Component {
public:
    static constexpr const char* MaterialPrefix = "VarnholdScreenBackground";

    UIOrviconBackground() { backgroundRenderers.reserve(6); }

    std::vector<Engine::Handle<Engine::Renderer>> backgroundRenderers;
    Engine::Vector2 ScrollSpeed{0.0f, -0.5f};

    void OnCreate() override;
    void Tick() override;
};

}  // namespace Common::UI
