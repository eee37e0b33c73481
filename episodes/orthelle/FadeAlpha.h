/*
 * Holds the settings and running time of a tint fade.
 */
#pragma once
// Fades its mesh's tint in (or out) over 1 / fadeSpeed seconds of its timeline.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Orthelle {

class FadeAlpha : public Engine::Component {
public:
    static constexpr const char* TintProperty = "_TintColor";

    // Fraction of the fade covered per second: 0.5 takes two seconds.
    float fadeSpeed = 1.0f;
    Engine::Color tintColor = Engine::Color::White();
    bool fadeIn = true;
    // Takes effect only with fadeIn turned off, since fadeIn is applied after it.
    bool fadeOut = false;

    float InitializationTime() const { return initializationTime; }

    void OnBegin() override;
    void Tick() override;

private:
    Engine::Handle<Engine::MeshRenderer> rend;
    Engine::Handle<Engine::Timeline> timeline;
    // Seconds since OnBegin; it keeps growing after the fade is complete.
    float initializationTime = 0.0f;
};

}  // namespace Orthelle
