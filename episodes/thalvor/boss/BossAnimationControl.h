#pragma once
// The boss's animator as the behaviour sees it: the fifteen trigger names its controller answers to,
// and what the boss's face and posture are (mouth, eyes, swimming backwards), so that opening an open
// mouth or closing closed eyes sends no second trigger.
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Thalvor::Boss {

class BossAnimationControl : public Engine::Component {
public:
    Engine::Handle<Engine::Animator> _animator;
    std::string turnAwayFromPlayer = "turnAwayFromPlayer";
    std::string mouthOpen = "mouthOpen";
    std::string mouthClose = "mouthClose";
    std::string eyesOpen = "eyesOpen";
    std::string eyesClose = "eyesClose";
    std::string bossStunned = "bossStunned";
    std::string bossStunnedDone = "bossStunnedDone";
    std::string turnToPlayer = "PlayEndingAnimation";
    std::string playBreakthrough = "PlayBreakThrough";
    std::string playBackwardsSwim = "swimBackwards";
    std::string turnBackToForwardSwim = "swimForwards";
    std::string forwardHitReaction = "forwardHitReaction";
    std::string backwardHitReaction = "backwardsHitReaction";
    std::string fireRocketFish = "fireRocketFish";
    std::string gameOver = "cavernEnding";
    // Bound in the scene: what the demo's end shows.
    Engine::BindableEvent<> bossEndEvent;
    bool mouthIsClosed = true;
    bool eyesAreOpen = true;
    bool bossIsStunned = false;
    // False: the boss faces away from the player.
    bool isBackwards = false;

    void OnCreate() override;
    bool CallNamed(std::string_view name) override;

    void SetTriggerParam(std::string_view name);
    void SetBoolParam(std::string_view name, bool value);
    void TurnAwayFromPlayer();
    void BeginSwimBackwards();
    void ResumeSwimForwards();
    void OpenMouth();
    void CloseMouth();
    void OpenEyes();
    void CloseEyes();
    void HitReaction();
    void BossStunned() { SetTriggerParam(bossStunned); }
    void BossStunnedDone() { SetTriggerParam(bossStunnedDone); }
    void FireRocketFish() { SetTriggerParam(fireRocketFish); }
    void PlayEndgame() { SetTriggerParam(gameOver); }
    void PlayDemoEnd();
    void BreakThrough() { SetTriggerParam(playBreakthrough); }
};

}  // namespace Thalvor::Boss
