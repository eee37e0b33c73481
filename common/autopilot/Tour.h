#pragma once
// The autopilot's round of the game: every episode of the catalogue once, in catalogue order, each
// launched from the hub and left at its scoring screen by Home, or by Next game when the seed says so
// and the next episode has not been played. It follows where the player is by the scenes that are
// loaded, the way the player knows it by what surrounds them.
#include <string>
#include <vector>

#include "engine/math/RandomStream.h"

namespace Common::Autopilot {

struct Episode {
    int game = 0;
    std::string scene;         // the level's scene
    std::string loadingScene;  // its briefing
    std::string scoringScene;  // its scoring screen
    std::string name;          // the scene name in lower case, as the console reads it
    bool played = false;
    bool nextAfter = false;    // leave its scoring screen by Next game
};

class Tour {
public:
    Tour() = default;
    // `hubScene` is where the round starts and ends; the choices of Next are drawn from `random`.
    Tour(std::string hubScene, std::vector<Episode> episodes, Engine::RandomStream& random);

    // Takes in the scenes loaded now.
    void Observe(const std::vector<std::string>& loadedScenes);

    const std::string& HubScene() const { return hubScene; }
    const std::vector<Episode>& Episodes() const { return episodes; }
    // The first episode not yet played; none when all are.
    const Episode* NextToLaunch() const;
    // The episode whose level was loaded last; none before the first.
    const Episode* Current() const { return current < 0 ? nullptr : &episodes[static_cast<std::size_t>(current)]; }
    // At the current episode's scoring screen: whether to take Next game.
    bool LeaveByNext() const;
    int PlayedCount() const;
    // Every episode played and the player back in the hub with no menu up.
    bool Complete() const { return complete; }

private:
    bool Loaded(const std::vector<std::string>& scenes, const std::string& name) const;

    std::string hubScene;
    std::vector<Episode> episodes;
    int current = -1;
    bool scoringShown = false;
    bool complete = false;
};

}  // namespace Common::Autopilot
