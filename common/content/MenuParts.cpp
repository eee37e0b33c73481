/*
 * Small builders that each create a named child, add its components and return a reference to the
 * one the caller is likely to set up further. The children belong to the parent's object tree, so
 * callers keep no ownership. The two button builders share one layout: an image to be hit, a label
 * over it and a dwell time.
 */
#include "common/content/MenuParts.h"

#include <memory>

#include "common/temp/UIPauseButton.h"
#include "common/ui/loading/DwellTimeSetting.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/PlayerSpace.h"
#include "framework/ui/TransitionMenuWithInput.h"

namespace Common::Content {

namespace Rs = QuorvexVR::Application::Input::ReticleSystem;

Engine::Canvas& MenuParts::AddCanvas(Engine::GameObject& parent, const std::string& name, const Engine::Vector3& localPosition) {
    Engine::GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition(localPosition);
    auto& canvas = object.AddComponent<Engine::Canvas>();
    object.AddComponent<Engine::GraphicRaycaster>();
    return canvas;
}

// The size is left alone here; the button builders set it on the returned label.
Engine::Text& MenuParts::AddLabel(Engine::GameObject& parent, const std::string& name, const std::string& text) {
    auto& label = parent.CreateChild(name).AddComponent<Engine::Text>();
    label.text = text;
    label.raycastTarget = false;
    return label;
}

Engine::Button& MenuParts::AddButton(Engine::GameObject& parent, const std::string& name, const Engine::Vector2& localPosition,
                                     const Engine::Vector2& size, float dwellSeconds) {
    Engine::GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition(Engine::Vector3(localPosition, 0.0f));
    // The label ignores rays, so this image is what a reticle hits. Its size is therefore the
    // button's target area: 0.6 by 0.3 centred at y 0.2 reaches from y 0.05 to 0.35.
    object.AddComponent<Engine::Image>().rectSize = size;
    auto& button = object.AddComponent<Engine::Button>();
    // The dwell time goes on a component beside the button here, while a pause button carries it
    // in a field of its own.
    object.AddComponent<UI::Loading::DwellTimeSetting>().customDwellTime = dwellSeconds;
    // The name serves as both the object's name and the visible text, so renaming a button changes
    // what the player reads.
    AddLabel(object, "Label", name).rectSize = size;
    return button;
}

Temp::UIPauseButton& MenuParts::AddPauseButton(Engine::GameObject& parent, const std::string& name,
                                               const Engine::Vector2& localPosition, const Engine::Vector2& size,
                                               float dwellSeconds) {
    Engine::GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition(Engine::Vector3(localPosition, 0.0f));
    object.AddComponent<Engine::Image>().rectSize = size;
    auto& button = object.AddComponent<Temp::UIPauseButton>();
    button.customDwellTime = dwellSeconds;
    // The pause menu's canvas lies at positive z, so a negative offset moves the button towards
    // the player. The scale widens it by a fifth: 0.6 by 0.3 becomes 0.72 by 0.36, with the depth
    // unchanged.
    button.highlightOffset = Engine::Vector3(0.0f, 0.0f, -0.05f);
    button.highlightScaleMult = Engine::Vector3(1.2f, 1.2f, 1.0f);
    AddLabel(object, "Label", name).rectSize = size;
    return button;
}

Engine::AudioSource& MenuParts::AddSound(Engine::GameObject& parent, const std::string& name, float seconds) {
    auto& source = parent.CreateChild(name).AddComponent<Engine::AudioSource>();
    // The clip is made from a name and a length alone, and every call makes its own, so no two
    // sources share one.
    source.clip = std::make_shared<Engine::AudioClip>(Engine::AudioClip{name, seconds});
    return source;
}

void MenuParts::AttachMenuInput(QuorvexVR::Application::UI::TransitionMenuWithInput& menu, Engine::AudioListener& listener,
                                QuorvexVR::Application::UI::PlayerSpace& space, const ReticleTemplates& templates) {
    // The menu is pointed at a listener and a panel that the caller has already made; nothing is
    // created for it here.
    menu.audioListener.Reset(&listener);
    menu.playerSpace.Reset(&space);
    templates.HandTo(menu);
}

}  // namespace Common::Content
