#pragma once
// An input source that plays the game as a player would, by looking at the scene: it boots with the
// controller in hand, logs in at the hub, launches every episode of the catalogue in turn from the
// console, plays each briefing and its start button, lets the episode play, leaves the scoring screen
// by Next game or Home, and ends back in the hub. It finds what to select through the engine's scene
// look-ups (SceneTargets), points the live pointer at it through the arm model (or turns the head for
// a gaze reticle), presses the trigger, holds for the dwell and lets go (Selection); it looks at
// information markers (MarkerLook) and teleports with the touchpad arc (TeleportTrip).
//
// What to select in which scene is up to one ScenePlayer per scene name, each brought by the entry of
// the part of the game the scene belongs to (the hub's, the briefing's, the scoring screen's, an
// episode's own play), found in the world's content book; a level without one is waited through
// until it ends on its own. SetPlayer replaces a scene's player. Things opened by looking at them
// are seen by the entries' look senses.
//
// Deterministic for a seed: its draws (turning speed, press lengths, pauses, Next or Home) come from
// a stream of its own, so the game's random sequence is the same as in a replay of the run. It writes
// nothing to the log, so a replay of its recording prints the same transcript.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/autopilot/PlayerBody.h"
#include "common/autopilot/ScenePlayer.h"
#include "common/autopilot/SceneTargets.h"
#include "common/autopilot/WaitingPlayer.h"
#include "app/Autopilot/Task.h"
#include "common/autopilot/Tour.h"
#include "engine/core/Handle.h"
#include "engine/input/InputSource.h"
#include "engine/math/RandomStream.h"

namespace Engine {
class World;
}

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace Velmora::App::Autopilot {

using Common::Autopilot::Episode;
using Common::Autopilot::PlayView;
using Common::Autopilot::ScenePlayer;
using Common::Autopilot::Tour;
using Common::Autopilot::WaitingPlayer;

class Autopilot final : public Engine::InputSource {
public:
    // Seconds back in the hub after the round before it says it is done.
    static constexpr double SettleSeconds = 1.0;
    // Seconds an object that could not be selected is left alone; one that was selected is left
    // alone while it stays in sight (its menu may take a while to go), up to SelectedSeconds.
    static constexpr double FailedSeconds = 3.0;
    static constexpr double SelectedSeconds = 10.0;

    Autopilot(Engine::World& world, std::uint64_t seed);
    ~Autopilot() override;

    void Sample(double time, double deltaTime, Engine::InputFrame& frame) override;
    // The round is over, or it gave up.
    bool Finished() const override { return finished; }
    bool RoundComplete() const { return finished && trouble.empty(); }
    // Why it gave up; empty otherwise.
    const std::string& Trouble() const { return trouble; }

    // Plays `scene` with `player` from now on.
    void SetPlayer(const std::string& scene, std::unique_ptr<ScenePlayer> player, int priority = 0);

    const Tour& GetTour() const { return tour; }
    // What it did, a line a task ("12.35 select \"play\" in LoadGame", "look at", "teleport onto"),
    // for reports and tests.
    const std::vector<std::string>& Journal() const { return journal; }

private:
    struct PlayerEntry {
        std::string scene;
        int priority = 0;
        std::unique_ptr<ScenePlayer> player;
    };
    struct Shunned {
        Engine::Handle<Engine::GameObject> object;
        double until = 0.0;
        bool whileInSight = false;
    };

    bool SetUp();
    PlayerEntry* ActivePlayer(const std::vector<std::string>& loaded);
    void Choose(double time, const PlayerEntry& entry);
    void Note(double time, const std::string& what);
    void Shun(Engine::GameObject* object, double until, bool whileInSight);
    bool IsShunned(const Engine::GameObject* object, double time) const;
    void GiveUp(std::string why);

    Engine::World& world;
    Engine::RandomStream random;
    PlayerBody body;
    Engine::Handle<QuorvexVR::Application::ApplicationManager> application;
    std::string firstScene;
    Tour tour;
    std::vector<PlayerEntry> players;
    std::vector<LookSense> looks;
    SceneTargets sceneTargets;
    std::vector<Target> targets;
    std::vector<Shunned> shunned;
    std::unique_ptr<Task> task;
    const PlayerEntry* playing = nullptr;
    double playingSince = 0.0;
    double restUntil = 0.0;
    double lastProgress = 0.0;
    double completeSince = -1.0;
    // The scenes loaded this frame (kept, so a frame reuses its room) and last time they changed.
    std::vector<std::string> loaded;
    std::vector<std::string> lastLoaded;
    std::vector<std::string> journal;
    std::string trouble;
    bool setUp = false;
    bool finished = false;
    // The scene's player wrote the last frame itself.
    bool steering = false;
};

}  // namespace Velmora::App::Autopilot
