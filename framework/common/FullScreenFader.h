#pragma once
// A camera overlay that fades the view to a colour and back. After a fade out the opaque overlay
// stays drawn until a fade in completes. Headless, drawing records the overlay's colour.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace QuorvexVR::Common {

class FullScreenFader : public Engine::Component {
public:
    Engine::Color fadeColor = Engine::Color::Black();
    float fadeDuration = 1.0f;
    Engine::MaterialPtr fadeMaterial;
    bool fadeInOnAwake = false;
    bool startFaded = false;

    bool Fading() const { return fading; }
    // Start a fade towards clear or towards `fadeColor`, stopping any fade under way (its callback is
    // dropped with it). `onComplete` runs once, when this fade ends.
    void FadeIn(std::function<void()> onComplete);
    void FadeOut(std::function<void()> onComplete);

    void OnCreate() override;
    void OnCameraRendered(Engine::Camera& camera) override;

    // What the last drawn overlay looked like, and how many were drawn.
    const Engine::Color& LastDrawnColor() const { return lastDrawnColor; }
    std::uint64_t DrawnOverlays() const { return drawnOverlays; }

private:
    void StartFade(bool fadeOut, std::function<void()> onComplete);
    Engine::Routine FadeRoutine(bool fadeOut);

    bool fading = false;
    std::function<void()> onFadeComplete;
    Engine::RoutineHandle fade;
    Engine::Color lastDrawnColor = Engine::Color::Clear();
    std::uint64_t drawnOverlays = 0;
};

}  // namespace QuorvexVR::Common
