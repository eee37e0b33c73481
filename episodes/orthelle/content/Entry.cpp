/*
 * Returns a record of data and callbacks and builds nothing itself: the scene, the autopilot's
 * player and the transcript come into being when the callbacks are run.
 */
#include "episodes/orthelle/content/Entry.h"

#include "common/game/HeroTable.h"
#include "engine/core/GameObject.h"
#include "episodes/orthelle/autopilot/ArenaPlayer.h"
#include "episodes/orthelle/content/OrthelleScene.h"
#include "episodes/orthelle/transcript/ArenaTranscript.h"

namespace Orthelle::Content {

Common::Content::ContentEntry Entry() {
    Common::Content::ContentEntry entry;
    entry.name = "the arena";
    entry.hero = &Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Orthelle);
    entry.scenes = {{OrthelleScene::SceneName, &OrthelleScene::Build}};
    // Makes a new player from the seed at each call and hands its ownership to the caller.
    entry.players = {{OrthelleScene::SceneName, 0,
                      [](std::uint64_t seed) { return std::make_unique<Autopilot::ArenaPlayer>(seed); }}};
    entry.addTranscript = [](Engine::GameObject& director) { director.AddComponent<Transcript::ArenaTranscript>(); };
    return entry;
}

}  // namespace Orthelle::Content
