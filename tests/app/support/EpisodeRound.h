#pragma once
// One autopilot round as `velmora play --autopilot` plays it, from the hub's console through one
// episode's briefing and level up to its end-of-level menu, with the other episodes the bare levels
// that end by themselves. The tests of an episode's autopilot player play a seed with that player and
// the same seed with one that does nothing in the level, whose score is the baseline.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Content.h"
#include "common/autopilot/ScenePlayer.h"

namespace Engine {
class World;
}

namespace AutopilotTest {

struct EpisodeRoundResult {
    // Every log line as "[frame] text".
    std::vector<std::string> transcript;
    // The autopilot's trouble, if any, then its journal.
    std::vector<std::string> journal;
    // The end-of-level menu's score (or what `atEnd` makes of a level still going).
    int score = 0;
    bool ended = false;
    bool won = false;
    // How the level said it ended ("Kestamir: play is over; the player wins: ..."), and how many
    // final-score lines it gave after that (one told before it is not counted); empty and 0 before
    // its end.
    std::string over;
    int finalScoreLines = 0;
    // The frames run once the round had begun, and the world's frame count at the end.
    int frames = 0;
    long long endFrame = 0;
};

struct EpisodeRound {
    EpisodeRound(int game, std::string episode, std::string scene, std::uint64_t seed)
        : game(game), episode(std::move(episode)), scene(std::move(scene)), seed(seed) {}

    int game;  // 1 to 6: the episode that keeps its own level
    std::string episode;  // its name, as its end-of-level menu gives it
    std::string scene;  // the level's scene, where `player` plays
    std::uint64_t seed;
    // None: a player that does nothing in the level.
    std::unique_ptr<Common::Autopilot::ScenePlayer> player;
    int frameCap = Velmora::App::PlayOptions::AutopilotFrameCap;
    // Each optional. Every log line's text; once the round's scenes are registered (to replace one);
    // before every frame; once the round stops, while its world still stands.
    std::function<void(const std::string&)> onLine;
    std::function<void(Engine::World&)> setUp;
    std::function<void(EpisodeRoundResult&)> eachFrame;
    std::function<void(Engine::World&, EpisodeRoundResult&)> atEnd;
};

EpisodeRoundResult PlayEpisodeRound(EpisodeRound round);

template <class Player>
struct PlayedEpisode : EpisodeRoundResult {
    // What the level's player did; empty when it was the one that does nothing.
    typename Player::Tally tally;
};

// The round with the level's own Player (made from the seed) when `ownPlayer`, else with one that
// does nothing there. Into `played`, so that a test's own fields beside it can be filled by `onLine`.
template <class Player>
void PlayEpisode(EpisodeRound round, bool ownPlayer, PlayedEpisode<Player>& played) {
    if (ownPlayer) {
        auto player = std::make_unique<Player>(round.seed);
        const Player* playing = player.get();
        round.player = std::move(player);
        round.atEnd = [&played, playing, atEnd = std::move(round.atEnd)](Engine::World& world, EpisodeRoundResult& result) {
            if (atEnd) atEnd(world, result);
            played.tally = playing->GetTally();
        };
    }
    static_cast<EpisodeRoundResult&>(played) = PlayEpisodeRound(std::move(round));
}

template <class Player>
PlayedEpisode<Player> PlayEpisode(EpisodeRound round, bool ownPlayer) {
    PlayedEpisode<Player> played;
    PlayEpisode(std::move(round), ownPlayer, played);
    return played;
}

}  // namespace AutopilotTest
