#pragma once
// The small parts of the level script. Most are switches: the script switches their object on, they
// do their one thing and switch the object off again, so the script can fire them again later.
// The others act when their object goes off, or hold a setting while it is on.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace Engine {
class GlobalClock;
class TrailRenderer;
}  // namespace Engine

namespace QuorvexVR::Application::Game {
class GameManager;
}
namespace QuorvexVR::Application::Pools {
class PoolMember;
}

namespace Halvek {

using ObjectList = std::vector<Engine::Ref<Engine::GameObject>>;
using ComponentList = std::vector<Engine::Ref<Engine::Component>>;

// Puts a material on every object's mesh and skinned mesh renderer, then switches itself off.
class ChangeMaterial : public Engine::Component {
public:
    ObjectList objects;
    Engine::MaterialPtr newMaterial;

    void OnActivate() override;
};

// When its object goes off: hides, shows, disables and enables what it is given, in that order.
class enableOnDisable : public Engine::Component {
public:
    ObjectList objectsHide;
    ComponentList behavioursHide;
    ObjectList objectsShow;
    ComponentList behavioursShow;

    void OnDeactivate() override;
};

// Holds the level clock at `levelTime` while its object is on.
class temp_TimeSlower : public Engine::Component {
public:
    Engine::Ref<QuorvexVR::Application::Game::GameManager> gameManager;
    Engine::Ref<Engine::GlobalClock> clock;
    float levelTime = 1.0f;

    void OnActivate() override;
    void Tick() override;
};

// Lets an animation or a scene event send its object back to its pool ("SelfDeSpawn").
class PoolEvents : public Engine::Component {
public:
    Engine::Ref<QuorvexVR::Application::Pools::PoolMember> poolMember;

    // An active object goes back to its pool; a copy that no pool made is destroyed instead.
    void SelfDeSpawn();
    bool CallNamed(std::string_view name) override;
};

// Each activation switches on the next of its objects, wrapping to the first after the last.
class sequenceEvents : public Engine::Component {
public:
    ObjectList events;
    int sequenceEvent = 0;

    void OnActivate() override;
};

// Enables and disables the components it is given, then switches itself off.
class enableComponent : public Engine::Component {
public:
    ComponentList enableComponents;
    ComponentList disableComponents;

    void OnActivate() override;
};

// Switches on one of its objects at random; with `disableAfter` it then switches itself off.
class EnableRandomObject : public Engine::Component {
public:
    ObjectList objects;
    bool disableAfter = false;

    void OnActivate() override;
};

// Clears a trail when its object goes off, so a pooled object does not draw a streak from its
// last place when it comes back.
class ClearTrailRenderer : public Engine::Component {
public:
    Engine::Ref<Engine::TrailRenderer> trailRenderer;

    void OnDeactivate() override;
};

}  // namespace Halvek
