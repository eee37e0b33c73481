/*
 * Follows the round from lists of loaded scene names alone. Each Observe first settles which
 * episode is current, then whether its scoring screen has just come up, then whether the round is
 * complete. NextToLaunch and LeaveByNext answer from that state, so they are as fresh as the last
 * Observe.
 */
#include "common/autopilot/Tour.h"

#include <algorithm>

namespace Common::Autopilot {

Tour::Tour(std::string hubScene, std::vector<Episode> list, Engine::RandomStream& random)
    : hubScene(std::move(hubScene)), episodes(std::move(list)) {
    // The last episode has no successor and takes no draw: three episodes use two.
    for (std::size_t i = 0; i < episodes.size(); ++i) episodes[i].nextAfter = i + 1 < episodes.size() && random.Range(0, 2) == 1;
}

bool Tour::Loaded(const std::vector<std::string>& scenes, const std::string& name) const {
    return std::find(scenes.begin(), scenes.end(), name) != scenes.end();
}

void Tour::Observe(const std::vector<std::string>& loadedScenes) {
    for (std::size_t i = 0; i < episodes.size(); ++i)
        if (Loaded(loadedScenes, episodes[i].scene)) current = static_cast<int>(i);
    // Played once its scoring screen comes up; the screen stays while the next level loads behind it.
    if (current >= 0) {
        Episode& episode = episodes[static_cast<std::size_t>(current)];
        const bool scoring = Loaded(loadedScenes, episode.scoringScene);
        // Only the screen's first appearance counts: were a scoring scene shared between episodes,
        // a next level loading behind it would not be marked played.
        if (scoring && !scoringShown) episode.played = true;
        scoringShown = scoring;
    }
    bool menuUp = false;
    for (const Episode& e : episodes) menuUp = menuUp || Loaded(loadedScenes, e.loadingScene) || Loaded(loadedScenes, e.scoringScene);
    complete = PlayedCount() == static_cast<int>(episodes.size()) && Loaded(loadedScenes, hubScene) && !menuUp;
}

const Episode* Tour::NextToLaunch() const {
    for (const Episode& e : episodes)
        if (!e.played) return &e;
    return nullptr;
}

bool Tour::LeaveByNext() const {
    // Testing current first keeps -1 from being cast to a huge index.
    if (current < 0 || static_cast<std::size_t>(current) + 1 >= episodes.size()) return false;
    return episodes[static_cast<std::size_t>(current)].nextAfter && !episodes[static_cast<std::size_t>(current) + 1].played;
}

int Tour::PlayedCount() const {
    return static_cast<int>(std::count_if(episodes.begin(), episodes.end(), [](const Episode& e) { return e.played; }));
}

}  // namespace Common::Autopilot
