/*
 * Describes the episode to the shared content code as data and factories: the level, the autopilot
 * player and the transcript are each made only when their function is called.
 */
#include "episodes/halvek/content/Entry.h"

#include "common/game/HeroTable.h"
#include "engine/core/GameObject.h"
#include "episodes/halvek/autopilot/TurretPlayer.h"
#include "episodes/halvek/content/HalvekScene.h"
#include "episodes/halvek/transcript/TurretTranscript.h"

namespace Halvek::Content {

Common::Content::ContentEntry Entry() {
    Common::Content::ContentEntry entry;
    entry.name = "the turret episode";
    // Points into the hero table instead of copying the hero.
    entry.hero = &Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Halvek);
    entry.scenes = {{HalvekScene::SceneName, &HalvekScene::Build}};
    entry.players = {{HalvekScene::SceneName, 0,
                      [](std::uint64_t seed) { return std::make_unique<Autopilot::TurretPlayer>(seed); }}};
    entry.addTranscript = [](Engine::GameObject& director) { director.AddComponent<Transcript::TurretTranscript>(); };
    return entry;
}

}  // namespace Halvek::Content
