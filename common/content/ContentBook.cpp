/*
 * Checks a list of content entries as a whole and then registers it with a world. Register runs
 * Check before it touches the scene registry, adds the entries' scenes, fills the remaining
 * catalogue levels with bare ones and finally stores the entries in the world's subsystem. Players
 * and Looks later gather their lists from those stored entries.
 */
#include "common/content/ContentBook.h"

#include <map>

#include <fmt/format.h>

#include "common/content/ApplicationScene.h"
#include "common/content/BareLevels.h"
#include "common/game/HeroTable.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"

namespace Common::Content {

namespace {

// The catalogue's levels: the hub's, then each hero's.
std::vector<int> CatalogueGames() {
    std::vector<int> games{static_cast<int>(Game::VelmoraGame::Varnhold)};
    for (const Game::HeroRecord& hero : Game::HeroTable::All()) games.push_back(static_cast<int>(hero.game));
    return games;
}

}  // namespace

// Reads the registry without changing it and stops at the first conflict. Both maps point into the
// caller's entries, which have to stay in place during the call.
bool ContentBook::Check(const Engine::SceneRegistry& registry, std::span<const ContentEntry> entries, std::string& error) {
    std::map<std::string, const ContentEntry*> builtBy;
    std::map<const Game::HeroRecord*, const ContentEntry*> claimedBy;
    for (const ContentEntry& entry : entries) {
        for (const ContentEntry::Scene& scene : entry.scenes) {
            // emplace keeps the existing element when the name is taken, so the message can name
            // the earlier entry first. An entry that lists a scene twice is named twice.
            if (const auto [at, added] = builtBy.emplace(scene.name, &entry); !added) {
                error = fmt::format("the scene \"{0}\" is registered by both {1} and {2}.", scene.name, at->second->name, entry.name);
                return false;
            }
            if (registry.Contains(scene.name)) {
                error = fmt::format("the scene \"{0}\" of {1} is registered already.", scene.name, entry.name);
                return false;
            }
        }
        if (!entry.hero) continue;
        if (const auto [at, added] = claimedBy.emplace(entry.hero, &entry); !added) {
            error = fmt::format("the hero {0} is claimed by both {1} and {2}.", entry.hero->name, at->second->name, entry.name);
            return false;
        }
        // This entry's scenes are already in the map, while those of later entries are not. A
        // level built by another entry therefore fails either way: missing if that entry comes
        // later, or owned by a different address if it came earlier.
        const auto level = builtBy.find(entry.hero->sceneName);
        if (level == builtBy.end() || level->second != &entry) {
            error = fmt::format("{0} claims the hero {1} but does not build its level \"{2}\".", entry.name, entry.hero->name,
                                entry.hero->sceneName);
            return false;
        }
    }
    // A bare level stands in for a level no entry builds; its name must be free as well.
    for (const int game : CatalogueGames()) {
        const std::string level = ApplicationScene::LevelSceneName(game);
        if (!builtBy.count(level) && registry.Contains(level)) {
            error = fmt::format("the bare level \"{0}\" is registered already.", level);
            return false;
        }
    }
    return true;
}

bool ContentBook::Register(Engine::World& world, std::vector<ContentEntry> entries, std::string& error) {
    if (ContentBook::Of(world)) {
        error = "the game's content is registered already.";
        return false;
    }
    Engine::SceneRegistry& registry = world.GetRegistry();
    if (!Check(registry, entries, error)) return false;
    for (const ContentEntry& entry : entries)
        for (const ContentEntry::Scene& scene : entry.scenes) registry.Register(scene.name, scene.build);
    for (const int game : CatalogueGames()) {
        const std::string level = ApplicationScene::LevelSceneName(game);
        // Levels that an entry built are in the registry by now, so this test leaves them alone.
        if (!registry.Contains(level)) registry.Register(level, [game](Engine::Scene& scene) { BareLevels::Build(scene, game); });
    }
    // The move comes last because the loops above still read the list. Once the book exists in the
    // world, a second Register is refused.
    world.GetSubsystem<ContentBook>().entries = std::move(entries);
    return true;
}

const ContentBook* ContentBook::Of(const Engine::World& world) { return world.FindSubsystem<ContentBook>(); }

// Returns copies in entry order, and within an entry in its own order.
std::vector<ContentEntry::Player> ContentBook::Players() const {
    std::vector<ContentEntry::Player> players;
    for (const ContentEntry& entry : entries) players.insert(players.end(), entry.players.begin(), entry.players.end());
    return players;
}

std::vector<Autopilot::LookSense> ContentBook::Looks() const {
    std::vector<Autopilot::LookSense> looks;
    for (const ContentEntry& entry : entries) looks.insert(looks.end(), entry.looks.begin(), entry.looks.end());
    return looks;
}

}  // namespace Common::Content
