#pragma once
// The underwater level with the boss's attacks on its boss (built here when the level's own boss
// content does not carry them yet), and the ink before the player's eyes.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "episodes/thalvor/boss/BossAttack.h"
#include "episodes/thalvor/boss/BossMovement.h"
#include "episodes/thalvor/boss/HomingFishSpawner.h"
#include "episodes/thalvor/boss/InkSplashScript.h"
#include "episodes/thalvor/content/BossAttackContent.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "episodes/thalvor/prototype/Trident.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/thalvor/support/ThalvorWorld.h"

namespace ThalvorTest {

using Thalvor::Content::BossAttackContent;

class AttackWorld : public ThalvorWorld {
protected:
    AttackWorld() {
        adjust = [this](ThalvorScene::Level& built) {
            Engine::GameObject& boss = *built.boss;
            if (!boss.GetComponent<Thalvor::Boss::BossAttack>()) {
                BossAttackContent::Links links;
                links.movement = boss.GetComponent<Thalvor::Boss::BossMovement>();
                links.player = built.player->GetComponent<Thalvor::Player::PlayerControl>();
                links.controller = built.controller.Get();
                BossAttackContent::Build(*levelScene, boss, links);
            }
            if (!built.head->GetComponentInChildren<Thalvor::Boss::InkSplashScript>(true)) BossAttackContent::BuildInk(*built.head);
            if (also) also(built);
        };
    }

    Thalvor::Boss::BossAttack& Hub() const { return *level.boss->GetComponent<Thalvor::Boss::BossAttack>(); }
    Thalvor::Boss::HomingFishSpawner& Spawner() const { return *Hub().fishSpawner; }
    QuorvexVR::Application::Pools::Pool& FishPool() const { return *Spawner().homingFishPool; }
    Thalvor::Player::PlayerControl& Swim() const { return *level.player->GetComponent<Thalvor::Player::PlayerControl>(); }
    Engine::Collider& TridentVolume() const {
        return *level.player->GetComponentInChildren<Thalvor::Prototype::Trident>(true)->hitCollider;
    }
    // Every difficulty sends `size` fish that idle `idle` seconds more each and aim for `aim`.
    void SwarmValues(float size, float idle, float aim) {
        for (auto& v : Spawner().spawningValues) {
            v.spawnAmountMinMax = {size, size};
            v.idleTimeRange = {idle, idle};
            v.aimDurationRange = {aim, aim};
        }
    }

    // More of the level's content for one test, after the attacks are in.
    std::function<void(ThalvorScene::Level&)> also;
};

}  // namespace ThalvorTest
