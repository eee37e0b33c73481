// The match state's periodic wall check in the arena: an enemy stranded beyond the wall ring is ended,
// one a second, while one inside the walls, or already dying, is left alone.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "tests/episodes/orthelle/support/ArenaWorld.h"

namespace {

using namespace OrthelleTest;
using Orthelle::Content::OrthelleScene;
using Orthelle::QX::EnemyHealth;

class ArenaWallCheck : public ArenaWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(ReachArena());
        ASSERT_TRUE(world.RunUntil([&] { return intro.back()->ActiveSelf(); }, 600));
        KillAll();
    }
    // An enemy with the real health component, which registers and leaves as the game's do.
    EnemyHealth& Enemy(const Engine::Vector3& at) {
        Engine::GameObject& enemy = levelScene->CreateGameObject("Enemy");
        enemy.SetActive(false);
        enemy.GetTransform().SetPosition(at);
        auto& health = enemy.AddComponent<EnemyHealth>();
        enemy.SetActive(true);
        return health;
    }
};

TEST_F(ArenaWallCheck, TheRayFromTheAxisAtHeightTwentyFindsEnemiesBeyondTheWalls) {
    const struct {
        Engine::Vector3 at;
        bool stranded;
    } cases[] = {
        {{0.0f, 0.0f, 10.0f}, false},  {{0.0f, 0.0f, 33.0f}, false}, {{0.0f, 0.0f, 40.0f}, true},
        {{-30.0f, 0.0f, 30.0f}, true}, {{20.0f, 5.0f, 20.0f}, false}, {{0.0f, 0.0f, -45.0f}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(QX().IsStranded(c.at), c.stranded) << c.at.x << " " << c.at.z;
}

TEST_F(ArenaWallCheck, StrandedEnemiesAreEndedOneASecondAndThoseInsideStay) {
    EnemyHealth& inside = Enemy({0.0f, 0.0f, 12.0f});
    EnemyHealth& first = Enemy({0.0f, 0.0f, 45.0f});
    EnemyHealth& second = Enemy({45.0f, 0.0f, 0.0f});
    ASSERT_TRUE(RunLevelSeconds(1.05));
    EXPECT_TRUE(first.Dying());
    EXPECT_FALSE(second.Dying());
    ASSERT_TRUE(RunLevelSeconds(1.0));
    EXPECT_TRUE(second.Dying());
    EXPECT_FALSE(inside.Dying());
    EXPECT_EQ(first.CurrentHealth, 0);
    // Dying enemies go after their death, as any other kill.
    ASSERT_TRUE(RunLevelSeconds(3.0));
    EXPECT_EQ(Living().size(), 1u);
    EXPECT_FALSE(inside.Dying());
}

}  // namespace
