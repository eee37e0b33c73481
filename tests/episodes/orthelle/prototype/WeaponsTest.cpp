// The player's weapons through the arena scene: the hand each weapon shows for the layout and
// handedness.
#include <gtest/gtest.h>

#include "episodes/orthelle/prototype/DashArc.h"
#include "episodes/orthelle/prototype/QXRespawn.h"
#include "episodes/orthelle/prototype/ShieldRagdoll.h"
#include "episodes/orthelle/prototype/SwordRagdoll.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "tests/episodes/orthelle/support/PlayerArena.h"

namespace OrthelleTest {
namespace {

using WeaponsTest = PlayerArena;
using Orthelle::Prototype::SwordRagdoll;

Engine::GameObject& Part(Engine::Transform& rig, const char* path) { return rig.Find(path)->GetGameObject(); }

TEST_F(WeaponsTest, OneControllerShowsTheSwordInThePreferredHandAndTheShieldInTheOther) {
    struct Row {
        Engine::ControllerHandedness hand;
        bool rightSword, rightShield, leftSword, leftShield;
    };
    const Row rows[] = {{Engine::ControllerHandedness::Right, true, false, false, true},
                        {Engine::ControllerHandedness::Left, false, true, true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.hand));
        Connect(row.hand);
        ASSERT_TRUE(ReachArena());
        const char* base = "QXMobileHands/";
        auto shown = [&](const char* path) { return Part(Rig(), (std::string(base) + path).c_str()).ActiveSelf(); };
        EXPECT_EQ(shown("Right Hand Rig/Right Hand/Right Sword"), row.rightSword);
        EXPECT_EQ(shown("Right Hand Rig/Right Hand/Right Shield"), row.rightShield);
        EXPECT_EQ(shown("Left Hand Rig/Left Hand/Left Sword"), row.leftSword);
        EXPECT_EQ(shown("Left Hand Rig/Left Hand/Left Shield"), row.leftShield);
        app->LoadGame(0, 0);
        ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Contains("Level begun: Varnhold") && !Orthelle::QX::QXManager::Instance(); }, 2000));
        Engine::Log::Clear();
    }
}

}  // namespace
}  // namespace OrthelleTest
