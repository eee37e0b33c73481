/*
 * Fills in the record through which the game reaches the underwater level: its hero, one scene
 * paired with the function that builds it, an autopilot and a transcript hook.
 */
#include "episodes/thalvor/content/Entry.h"

#include "common/game/HeroTable.h"
#include "engine/core/GameObject.h"
#include "episodes/thalvor/autopilot/SwimmerPlayer.h"
#include "episodes/thalvor/content/ThalvorScene.h"
#include "episodes/thalvor/transcript/ThalvorTranscript.h"

namespace Thalvor::Content {

Common::Content::ContentEntry Entry() {
    Common::Content::ContentEntry entry;
    entry.name = "the underwater level";
    entry.hero = &Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Thalvor);
    entry.scenes = {{ThalvorScene::SceneName, &ThalvorScene::Build}};
    // Each call makes a fresh autopilot from the seed it is given.
    entry.players = {{ThalvorScene::SceneName, 0,
                      [](std::uint64_t seed) { return std::make_unique<Autopilot::SwimmerPlayer>(seed); }}};
    entry.addTranscript = [](Engine::GameObject& director) { director.AddComponent<Transcript::ThalvorTranscript>(); };
    return entry;
}

}  // namespace Thalvor::Content
