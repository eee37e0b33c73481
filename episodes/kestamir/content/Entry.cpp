#include "episodes/kestamir/content/Entry.h"

#include "common/game/HeroTable.h"
#include "episodes/kestamir/content/KestamirScene.h"

namespace Kestamir::Content {

Common::Content::ContentEntry Entry() {
    Common::Content::ContentEntry entry;
    entry.name = "the flying episode";
    entry.hero = &Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Kestamir);
    entry.scenes = {{KestamirScene::SceneName, &KestamirScene::Build}};
    return entry;
}

}  // namespace Kestamir::Content
