#pragma once
// Pieces the game's menus are built from: world-space canvases the reticles can hit, dwell buttons
// with their labels, and the reticle templates a menu makes its reticles from.
#include <string>

#include "engine/math/Math.h"
#include "framework/ui/content/ReticleTemplates.h"

namespace Engine {
class AudioListener;
class AudioSource;
class Button;
class Canvas;
class GameObject;
class Text;
}  // namespace Engine

namespace Temp {
class UIPauseButton;
}

namespace QuorvexVR::Application::UI {
class PlayerSpace;
class TransitionMenuWithInput;
}  // namespace QuorvexVR::Application::UI

namespace Common::Content {

using QuorvexVR::Application::UI::Content::ReticleTemplates;

class MenuParts {
public:
    // A world-space canvas at `localPosition` below `parent`, hit through a graphic raycaster.
    static Engine::Canvas& AddCanvas(Engine::GameObject& parent, const std::string& name, const Engine::Vector3& localPosition);
    // A text below `parent` that never takes a ray: a reticle resting on it reaches what lies under it.
    static Engine::Text& AddLabel(Engine::GameObject& parent, const std::string& name, const std::string& text);
    // A button of `size` units centred at `localPosition` (+y up), labelled with its name, that a
    // reticle clicks after `dwellSeconds`.
    static Engine::Button& AddButton(Engine::GameObject& parent, const std::string& name, const Engine::Vector2& localPosition,
                                     const Engine::Vector2& size, float dwellSeconds);
    // A pause-menu button: like AddButton, but it grows towards the reticle while it dwells and
    // tells its clicks through onClickAction.
    static Temp::UIPauseButton& AddPauseButton(Engine::GameObject& parent, const std::string& name,
                                               const Engine::Vector2& localPosition, const Engine::Vector2& size,
                                               float dwellSeconds);
    // A sound source below `parent` holding a clip of `seconds` named like the object.
    static Engine::AudioSource& AddSound(Engine::GameObject& parent, const std::string& name, float seconds);
    // What every transition menu of the game is handed alike: its listener, its panel and the
    // reticle templates (one pointer template serves both hands).
    static void AttachMenuInput(QuorvexVR::Application::UI::TransitionMenuWithInput& menu, Engine::AudioListener& listener,
                                QuorvexVR::Application::UI::PlayerSpace& space, const ReticleTemplates& templates);
};

}  // namespace Common::Content
