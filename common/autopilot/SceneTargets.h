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
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
class Graphic;
class Scene;
class World;
}  // namespace Engine

namespace Common::Autopilot {

// Whether an object is something a player opens by looking at it, and shows now: where to look, how
// long it wants to be looked at, and whether it has opened. A part of the game that has such things
// brings the sense for them with its entry: what such a thing carries, so that the objects to watch
// are known without looking at every object every frame, and how it shows.
struct LookSpot {
    Engine::Vector3 point{0.0f};
    float dwellSeconds = 0.0f;
    bool opened = false;
};
struct LookSense {
    // Whether the object is one such thing, from what it carries (its components) alone: asked again
    // only when something in its scene changes.
    bool (*carries)(const Engine::GameObject& object) = nullptr;
    // Whether it shows now, and how.
    bool (*shows)(const Engine::GameObject& object, LookSpot& spot) = nullptr;

    bool operator()(const Engine::GameObject& object, LookSpot& spot) const { return shows && shows(object, spot); }
    explicit operator bool() const { return shows != nullptr; }
};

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
    LookSense look;

    // Whether the label holds `word` (lower case).
    bool Reads(std::string_view word) const { return label.find(word) != std::string::npos; }
};

class SceneTargets {
public:
    // Every button, shown marker (by `looks`) and floor of the loaded scenes, in load order, depth
    // first; of the scenes named in `scenes` only, when any are named. Which objects of a scene may be
    // one (what they carry) is kept until something in the scene changes; whether each counts now,
    // where it is and what it reads is seen at every call.
    void Find(Engine::World& world, std::vector<Target>& out, std::span<const LookSense> looks = {},
              std::span<const std::string_view> scenes = {});
    // Whether the button still counts, and where to aim at it now (it may have moved).
    static bool Selectable(const Engine::World& world, const Engine::GameObject& object, Engine::Vector3& point);
    // Whether the object is a marker one of `looks` sees, and how it shows now; `seen` names the
    // sense that saw it.
    static bool MarkerShown(std::span<const LookSense> looks, const Engine::GameObject& object, LookSpot& spot,
                            LookSense* seen = nullptr);
    static Engine::Vector3 Centre(const Engine::Graphic& graphic);
    // The words a player reads on the object: its name, then its texts, each phrase once.
    static std::string Label(const Engine::GameObject& object);

private:
    // The objects of one scene that may be a button, a marker or a floor, in depth-first order, as
    // the scene's structure was when they were found.
    struct Kept {
        Engine::Handle<Engine::Scene> scene;
        std::uint64_t version = 0;
        std::vector<Engine::Handle<Engine::GameObject>> objects;
        bool seen = false;  // met by this call
    };
    const Kept& KeptFor(Engine::Scene& scene, std::span<const LookSense> looks);

    std::vector<Kept> kept;
    // The senses the kept objects were chosen for.
    std::vector<bool (*)(const Engine::GameObject&)> keptFor;
    std::vector<Engine::GameObject*> walk;
};

}  // namespace Common::Autopilot
