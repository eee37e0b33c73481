#pragma once
// Scenes that offer the autopilot what the game's hub and scoring screen offer a player, registered
// over the game's content (whose briefing stays): a hub with a log-in button that opens a console of
// six launch buttons labelled with the episodes' names, and a scoring screen with Home, Next game and
// Retry. Each has the pointer reticles of its owner (the hub's game manager, the menu), so only a
// pointed, pressed and dwelt selection reaches a button. The episodes are the bare levels that end on
// their own.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class World;
}

namespace AutopilotTest {

class ClickAction : public Engine::Component, public Engine::IPointerClickHandler {
public:
    std::function<void()> action;
    void OnPointerClick(Engine::PointerEventData&) override {
        if (action) action();
    }
};

// Shows its objects only while the condition holds, as menus show their buttons once they take them.
class ShowWhen : public Engine::Component {
public:
    std::function<bool()> condition;
    std::vector<Engine::Handle<Engine::GameObject>> objects;
    void Tick() override {
        const bool show = condition && condition();
        for (auto& o : objects)
            if (Engine::GameObject* object = o.Get(); object && object->ActiveSelf() != show) object->SetActive(show);
    }
};

class RoundScenes {
public:
    static void Register(Engine::World& world);
};

}  // namespace AutopilotTest
