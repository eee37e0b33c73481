#pragma once
// What the autopilot can see to select: the user-interface buttons and other clickable objects that
// a reticle could hit now, found the way the player would, by looking at the scene. An object counts
// when it is active, carries an enabled pointer-click handler, and either draws a raycast-target
// graphic on an enabled canvas that a graphic raycaster serves (no canvas group above it letting rays
// through), or has a collider while a physics raycaster is about. Each comes with the point to aim
// at and the words the player reads on it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
class Graphic;
class World;
}  // namespace Engine

namespace Velmora::App::Autopilot {

struct Target {
    Engine::Handle<Engine::GameObject> object;
    // World point to aim at: the middle of the graphic's rectangle, or the collider's object.
    Engine::Vector3 point{0.0f};
    // Lower case: the object's name, then the texts and localisation terms on it and below it.
    std::string label;
    // The scene the object lives in.
    std::string scene;

    // Whether the label holds `word` (lower case).
    bool Reads(std::string_view word) const { return label.find(word) != std::string::npos; }
};

class SceneTargets {
public:
    // Every selectable object of the loaded scenes, in load order, depth first.
    static void Find(const Engine::World& world, std::vector<Target>& out);
    // Whether the object still counts, and where to aim at it now (it may have moved).
    static bool Selectable(const Engine::World& world, const Engine::GameObject& object, Engine::Vector3& point);
    static Engine::Vector3 Centre(const Engine::Graphic& graphic);
    static std::string Label(const Engine::GameObject& object);
};

}  // namespace Velmora::App::Autopilot
