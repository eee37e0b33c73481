/*
 * Packs the flying episode into one ContentEntry: the hero is looked up at once, while the scene,
 * the autopilot's player and the transcript go in as functions to be called later.
 */
#include "episodes/kestamir/content/Entry.h"

#include <memory>

#include "common/game/HeroTable.h"
#include "episodes/kestamir/autopilot/FlightPlayer.h"
#include "engine/core/GameObject.h"
#include "episodes/kestamir/content/KestamirScene.h"
#include "episodes/kestamir/transcript/FlightTranscript.h"

namespace Kestamir::Content {

Common::Content::ContentEntry Entry() {
    Common::Content::ContentEntry entry;
    entry.name = "the flying episode";
    entry.hero = &Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Kestamir);
    // Build takes no tuning, so a level started through this entry runs on the KestamirTuning
    // defaults.
    entry.scenes = {{KestamirScene::SceneName, &KestamirScene::Build}};
    entry.players = {{KestamirScene::SceneName, 0,
                      [](std::uint64_t seed) { return std::make_unique<Autopilot::FlightPlayer>(seed); }}};
    entry.addTranscript = [](Engine::GameObject& director) { director.AddComponent<Transcript::FlightTranscript>(); };
    return entry;
}

}  // namespace Kestamir::Content
