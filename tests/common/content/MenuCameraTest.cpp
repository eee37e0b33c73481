// The end-of-level menu's own camera against the scenes that load beside it: whatever the player
// chooses, the scene that comes next finds its own camera as the main one from its start-up on, while
// the menu is still loaded.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/common/support/EndGameWorld.h"

namespace CommonTest {
namespace {

class MenuCameraTest : public EndGameWorld {
protected:
    std::string MainCameraScene() {
        const Engine::Camera* camera = world.MainCamera();
        return camera ? camera->GetGameObject().GetScene().Name() : "<none>";
    }
    bool Loaded(const std::string& name) {
        const Engine::Scene* scene = world.GetSceneManager().GetSceneByName(name);
        return scene && scene->IsLoaded();
    }
};

TEST_F(MenuCameraTest, TheSceneLoadedBesideTheMenuSeesItsOwnCameraAsTheMainOne) {
    struct Case {
        const char* button;
        VelmoraGame next;
    };
    for (const Case& c : {Case{"Home", VelmoraGame::Varnhold}, Case{"Replay", VelmoraGame::Halvek}, Case{"Next", VelmoraGame::Corvane}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(PlayToEndGame(VelmoraGame::Halvek, Score(true, 3000, 0, 100, 0)));
        const std::string level = Common::Content::ApplicationScene::LevelSceneName(static_cast<int>(VelmoraGame::Halvek));
        ASSERT_TRUE(world.RunUntil([&] { return !Loaded(level); }, 600));
        EXPECT_EQ(MainCameraScene(), Common::Content::EndGameScene::SceneName);

        const std::string next = Common::Content::ApplicationScene::LevelSceneName(static_cast<int>(c.next));
        const std::size_t begun = Engine::Log::Count("Level begun: " + next);
        ASSERT_TRUE(ChooseOnEndOfLevelMenu(c.button));
        ASSERT_TRUE(world.RunUntil([&] { return Loaded(next); }, 2000));
        // The menu goes only once the next scene is in, so both are there now.
        ASSERT_TRUE(Loaded(Common::Content::EndGameScene::SceneName));
        EXPECT_EQ(MainCameraScene(), next);
        if (c.next == VelmoraGame::Varnhold) {
            ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Count("Level begun: " + next) > begun; }, 2000));
        } else {
            ASSERT_TRUE(ReachAgain(c.next, begun));
        }
        EXPECT_FALSE(Loaded(Common::Content::EndGameScene::SceneName));
        EXPECT_EQ(MainCameraScene(), next);
        for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
        if (c.next != VelmoraGame::Varnhold) {
            app->LoadGame(0, 0);
            ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Count("Level begun: Varnhold") > 1 && Loaded("Varnhold"); }, 2000));
        }
    }
}

}  // namespace
}  // namespace CommonTest
