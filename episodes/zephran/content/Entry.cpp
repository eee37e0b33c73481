/*
 * Bundles what the shared game code needs to host this episode: the hero's table, the scene with
 * its builder, a player factory and a transcript hook.
 */
#include "episodes/zephran/content/Entry.h"

#include "common/game/HeroTable.h"
#include "engine/core/GameObject.h"
#include "episodes/zephran/autopilot/RunnerPlayer.h"
#include "episodes/zephran/content/ZephranScene.h"
#include "episodes/zephran/transcript/RunTranscript.h"

namespace Zephran::Content {

Common::Content::ContentEntry Entry() {
    Common::Content::ContentEntry entry;
    entry.name = "the running level";
    entry.hero = &Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Zephran);
    entry.scenes = {{ZephranScene::SceneName, &ZephranScene::Build}};
    // Uses the same scene name as the builder above; each call makes a new player from its seed
    // and hands over ownership.
    entry.players = {{ZephranScene::SceneName, 0, [](std::uint64_t seed) {
                          return std::unique_ptr<Common::Autopilot::ScenePlayer>(new Autopilot::RunnerPlayer(seed));
                      }}};
    entry.addTranscript = [](Engine::GameObject& director) { director.AddComponent<Transcript::RunTranscript>(); };
    return entry;
}

}  // namespace Zephran::Content
