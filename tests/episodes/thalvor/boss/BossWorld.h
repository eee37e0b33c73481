#pragma once
// The underwater level with its boss, for the boss's tests: its parts by name, the player's touch on
// a weak point (the body swum into it, as a dash ends), and swimming until something holds.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/physics/Collider.h"
#include "episodes/thalvor/boss/BossAI.h"
#include "episodes/thalvor/boss/BossAnimationControl.h"
#include "episodes/thalvor/boss/BossHitSpotControl.h"
#include "episodes/thalvor/boss/BossHitWeak.h"
#include "episodes/thalvor/boss/BossMovement.h"
#include "episodes/thalvor/boss/WaypointFollow.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "tests/episodes/thalvor/support/ThalvorWorld.h"

namespace ThalvorTest {

class BossWorld : public ThalvorWorld {
protected:
    Thalvor::Boss::BossAI& AI() const { return *level.bossParts.ai; }
    Thalvor::Boss::BossMovement& Movement() const { return *level.bossParts.movement; }
    Thalvor::Boss::WaypointFollow& Follower() const { return *level.bossParts.follower; }
    Thalvor::Player::PlayerControl& Swim() const { return *level.player->GetComponent<Thalvor::Player::PlayerControl>(); }
    // The weak points of a phase (1 to 3).
    const std::vector<Engine::Handle<Thalvor::Boss::BossHitWeak>>& Points(int phase) const {
        return level.bossParts.weakPoints[static_cast<std::size_t>(phase - 1)];
    }
    static bool Lit(const Thalvor::Boss::BossHitWeak& point) { return point.GetComponent<Engine::Collider>()->Enabled(); }
    double BossTime() const { return level.boss->GetComponent<Engine::Timeline>()->Time(); }

    // The player's body put on the weak point, for two frames.
    void Touch(const Thalvor::Boss::BossHitWeak& point) {
        level.player->GetTransform().SetPosition(point.GetTransform().Position());
        world.Step();
        world.Step();
    }
    // Swims down the tunnel until `done` holds; false after `seconds`.
    bool SwimUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (done()) return true;
            SwimStep();
        }
        return done();
    }

    // Counts each state of the boss's animator entered by its trigger (the boss's own animator
    // contract, without the clips).
    struct Entered : Engine::StateMachineBehaviour {
        explicit Entered(std::map<std::string, int>& counts) : counts(counts) {}
        void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo& state) override { ++counts[state.name]; }
        std::map<std::string, int>& counts;
    };
    void CountTriggers(ThalvorScene::Level& built) {
        auto controller = std::make_shared<Engine::AnimatorController>("Counted Boss");
        controller->AddFloat("swim", 0.5f);
        controller->AddState("Swim");
        controller->SetDefaultState("Swim");
        const Thalvor::Boss::BossAnimationControl& names = *built.boss->GetComponent<Thalvor::Boss::BossAnimationControl>();
        for (const std::string* trigger :
             {&names.turnAwayFromPlayer, &names.mouthOpen, &names.mouthClose, &names.eyesOpen, &names.eyesClose, &names.bossStunned,
              &names.bossStunnedDone, &names.turnToPlayer, &names.playBreakthrough, &names.playBackwardsSwim,
              &names.turnBackToForwardSwim, &names.forwardHitReaction, &names.backwardHitReaction, &names.fireRocketFish,
              &names.gameOver}) {
            controller->AddTrigger(*trigger);
            controller->AddState(*trigger);
            controller->AddAnyStateTransition(*trigger).If(*trigger);
            controller->AddBehaviour(*trigger, std::make_shared<Entered>(triggers));
        }
        built.boss->GetComponent<Engine::Animator>()->controller = controller;
    }
    int Triggered(const std::string& trigger) { return triggers[trigger]; }

    std::map<std::string, int> triggers;
};

}  // namespace ThalvorTest
