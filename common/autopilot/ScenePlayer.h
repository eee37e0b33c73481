#pragma once
// How the autopilot plays one scene, in either or both of two ways: by choosing what to select (given
// what it can select now, it names the next target, or nothing to wait; the autopilot makes the
// selection, aim, press and dwell, and asks again once it is over), and by steering the head and the
// controller itself (an episode's own play: see EpisodePlayer). One player per scene name, brought by
// the entry of the part of the game the scene belongs to; a level without one of its own is waited
// through.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "common/autopilot/SceneTargets.h"
#include "common/autopilot/Tour.h"

namespace Engine {
struct InputFrame;
class World;
}  // namespace Engine

namespace Common::Autopilot {

struct PlayView {
    // The buttons, markers and floors of the player's own scene and of the first scene (the pause
    // menu's), without those acted on or failed a moment ago.
    std::vector<const Target*> targets;
    const Tour* tour = nullptr;
    // Seconds since this player became the one playing.
    double seconds = 0.0;
};

class ScenePlayer {
public:
    // The priority of a menu scene's player: menus play over the level loaded behind them.
    static constexpr int MenuPriority = 1;

    virtual ~ScenePlayer() = default;
    // What to select now; none to wait (or while steering).
    virtual const Target* Choose(const PlayView& /*view*/) { return nullptr; }
    static constexpr double DefaultPatienceSeconds = 90.0;
    // How long the scene may go on with nothing to select before the autopilot gives up.
    virtual double PatienceSeconds() const { return DefaultPatienceSeconds; }
    // A scene played with the head and the controller themselves rather than by selections: writes
    // this frame's head and controller into `frame` and returns true, and the autopilot leaves the
    // frame alone; false leaves the frame to the autopilot and its selections.
    virtual bool Steer(const Engine::World& /*world*/, double /*time*/, double /*deltaTime*/, Engine::InputFrame& /*frame*/) {
        return false;
    }

    // The first button reading the first of `words` that any button reads.
    static const Target* FirstReading(const PlayView& view, std::initializer_list<std::string_view> words);
    static const Target* Reading(const PlayView& view, std::string_view word);
    static const Target* First(const PlayView& view, Target::Kind kind);
};

}  // namespace Common::Autopilot
