// Every scene of the game names its layers the same way: a layer keeps the slot the first scene that
// named it gave it, and a scene loaded when every user layer is taken says so in the same words for
// each layer it could not name, renames none and still loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/Content.h"
#include "common/game/VelmoraGame.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using Common::Game::VelmoraGame;

// Below it, the engine's own layers.
constexpr int FirstUserLayer = 8;

// The game as `velmora play --game N` runs it, up to the moment the level it asks for has loaded.
class GameLayers : public ::testing::Test {
protected:
    GameLayers() {
        Engine::Log::Clear();
        Velmora::App::RegisterContent(world);
    }

    bool Reach(VelmoraGame game) {
        Velmora::App::PlayOptions options;
        options.game = static_cast<int>(game);
        if (!Velmora::App::BeginPlay(world, options)) return false;
        const std::string loaded = fmt::format("Level loaded: game {0} level 0.", static_cast<int>(game));
        return world.RunUntil([&] { return Engine::Log::Contains(loaded); }, 3000);
    }
    int Layer(const char* name) { return world.GetLayers().NameToLayer(name); }

    Engine::World world;
};

TEST_F(GameLayers, TheHubNamesItsLayersFirstAndAnEpisodeKeepsThemAndAddsItsOwn) {
    ASSERT_TRUE(Reach(VelmoraGame::Halvek));
    EXPECT_EQ(Layer("Environment"), 8);
    EXPECT_EQ(Layer("Teleport"), 9);
    EXPECT_EQ(Layer("HalvekProjectile"), 10);
    EXPECT_EQ(Layer("HalvekDrone"), 11);
    EXPECT_EQ(Layer("HalvekEnemy"), 12);
}

struct FullCase {
    VelmoraGame game;
    std::vector<const char*> layers;  // every layer its scene names
};

class FullLayerTable : public GameLayers, public ::testing::WithParamInterface<FullCase> {};

TEST_P(FullLayerTable, EachSceneSaysWhichLayersItCouldNotNameRenamesNoneAndLoads) {
    for (int layer = FirstUserLayer; layer < Engine::Layers::Count; ++layer)
        world.GetLayers().SetLayerName(layer, fmt::format("Taken {0}", layer));
    ASSERT_TRUE(Reach(GetParam().game));
    for (const char* layer : GetParam().layers) {
        EXPECT_TRUE(Engine::Log::Contains(fmt::format("No free layer for {0}; its objects stay on the default layer.", layer)))
            << layer;
        EXPECT_EQ(Layer(layer), -1) << layer;
    }
    for (int layer = FirstUserLayer; layer < Engine::Layers::Count; ++layer)
        EXPECT_EQ(world.GetLayers().LayerToName(layer), fmt::format("Taken {0}", layer));
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, FullLayerTable,
    ::testing::Values(FullCase{VelmoraGame::Varnhold, {"Environment", "Teleport"}},
                      FullCase{VelmoraGame::Orthelle, {"PlayerWall"}},
                      FullCase{VelmoraGame::Halvek, {"HalvekProjectile", "HalvekDrone", "HalvekEnemy"}},
                      FullCase{VelmoraGame::Corvane, {"Gaze", "SVEnvironment", "QX_Terrain", "Player Shells"}},
                      FullCase{VelmoraGame::Thalvor, {"Gaze", "Obstacle", "Player", "Boss", "Damage", "Hands"}},
                      FullCase{VelmoraGame::Zephran, {"Player", "Hands", "Floor"}},
                      FullCase{VelmoraGame::Kestamir, {"Hands", "Player", "Skarnid", "SkarnidReach"}}),
    [](const ::testing::TestParamInfo<FullCase>& info) { return std::string(Common::Game::GameName(info.param.game)); });

}  // namespace
