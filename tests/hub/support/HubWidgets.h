#pragma once
// A world of 1/64 s frames (so times add up exactly) with the main camera at the origin looking
// along +z, and a console button built as the hub builds them: the button object with its parts
// below it (background, border, content), each a user-interface image.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "hub/ui/UIOrviconButton.h"

namespace HubTest {

inline Engine::WorldSettings Frames64() {
    Engine::WorldSettings s;
    s.frameDelta = 1.0 / 64.0;
    s.fixedDelta = 1.0 / 64.0;
    return s;
}

// The world and its helpers; a table row can make one of its own.
class WidgetWorld {
public:
    WidgetWorld() : world(Frames64()) {
        Engine::Log::Clear();
        eye = &world.CreateGameObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Engine::Camera>();
    }

    // A button at `position`, its parts created and the button created inactive, so the settings
    // `configure` makes are in place before its creation hook runs.
    template <class Configure>
    Varnhold::UI::UIOrviconButton& MakeButton(const std::string& name, const Engine::Vector3& position, Configure configure) {
        Engine::GameObject& object = world.CreateGameObject(name);
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        auto& button = object.AddComponent<Varnhold::UI::UIOrviconButton>();
        button.background.Reset(&object.CreateChild("Background").AddComponent<Engine::Image>());
        auto& border = object.CreateChild("Border").AddComponent<Engine::Image>();
        border.raycastTarget = false;
        border.color = Engine::Color{0.2f, 0.4f, 0.6f, 1.0f};
        button.border.Reset(&border);
        auto& content = object.CreateChild("Content").AddComponent<Engine::Image>();
        content.raycastTarget = false;
        content.color = Engine::Color{0.9f, 0.8f, 0.7f, 1.0f};
        button.content.Reset(&content);
        configure(button);
        object.SetActive(true);
        return button;
    }
    Varnhold::UI::UIOrviconButton& MakeButton(const std::string& name, const Engine::Vector3& position) {
        return MakeButton(name, position, [](Varnhold::UI::UIOrviconButton&) {});
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step();
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 64.0 + 0.5)); }

    Engine::World world;
    Engine::GameObject* eye = nullptr;
};

class HubWidgets : public ::testing::Test, public WidgetWorld {};

}  // namespace HubTest
