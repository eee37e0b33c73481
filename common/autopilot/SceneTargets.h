#pragma once
// What the autopilot can see to act on, found the way the player would, by looking at the scene:
// - buttons: the user-interface buttons and other clickable objects that a reticle could hit now: an
//   object counts when it is active, carries an enabled pointer-click handler (an interactable one,
//   for a control that can be greyed out), and either draws a raycast-target graphic on an enabled
//   canvas that a graphic raycaster serves (no canvas group above it letting rays through or still
//   fading in), or has a collider while a physics raycaster is about;
// - things opened by looking at them while they show (the hub's information markers), as the look
//   senses that the game's entries bring tell them;
// - teleport floors, active, with their box.
// Each comes with the point to aim at and the words the player reads on it.
#include <span>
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

namespace Common::Autopilot {

// Whether an object is something a player opens by looking at it, and shows now: where to look, how
// long it wants to be looked at, and whether it has opened. A part of the game that has such things
// brings the sense for them with its entry.
struct LookSpot {
    Engine::Vector3 point{0.0f};
    float dwellSeconds = 0.0f;
    bool opened = false;
};
using LookSense = bool (*)(const Engine::GameObject& object, LookSpot& spot);

struct Target {
    enum class Kind { Button, Marker, Floor };
    Kind kind = Kind::Button;
    Engine::Handle<Engine::GameObject> object;
    // World point to aim at: the middle of the graphic's rectangle, or the collider's object.
    Engine::Vector3 point{0.0f};
    // Lower case: the object's name, then the texts and localisation terms on it and below it.
    std::string label;
    // The scene the object lives in.
    std::string scene;
    // A floor's half extents across (x) and along (z), in world units around `point`.
    Engine::Vector2 halfExtents{0.0f};
    // How long a marker wants to be looked at, whether it has opened, and the sense that sees it.
    float dwellSeconds = 0.0f;
    bool opened = false;
    LookSense look = nullptr;

    // Whether the label holds `word` (lower case).
    bool Reads(std::string_view word) const { return label.find(word) != std::string::npos; }
};

class SceneTargets {
public:
    // Every button, shown marker (by `looks`) and floor of the loaded scenes, in load order, depth first.
    static void Find(const Engine::World& world, std::vector<Target>& out, std::span<const LookSense> looks = {});
    // Whether the button still counts, and where to aim at it now (it may have moved).
    static bool Selectable(const Engine::World& world, const Engine::GameObject& object, Engine::Vector3& point);
    // Whether the object is a marker one of `looks` sees, and how it shows now; `seen` names the
    // sense that saw it.
    static bool MarkerShown(std::span<const LookSense> looks, const Engine::GameObject& object, LookSpot& spot,
                            LookSense* seen = nullptr);
    static Engine::Vector3 Centre(const Engine::Graphic& graphic);
    // The words a player reads on the object: its name, then its texts, each phrase once.
    static std::string Label(const Engine::GameObject& object);
};

}  // namespace Common::Autopilot
