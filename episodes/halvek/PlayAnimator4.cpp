/*
 * Sets the trigger at the top of each tick and then decides whether to close. Unless `spam` is on,
 * closing waits until a timed routine reports through playNext that the threshold has passed.
 */
#include "episodes/halvek/PlayAnimator4.h"

#include "engine/animation/Animator.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/HalvekGameplayManager.h"

namespace Halvek {

void PlayAnimator4::OnBegin() {
    halvekGameplaymanagerRef.Reset(HalvekGameplayManager::Instance());
    // Without a gameplay manager, the timeline set in the scene stays in use.
    if (HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get()) timeline.Reset(gameplay->GetTimeline());
}

Engine::Routine PlayAnimator4::WaitThreshold() {
    co_await Engine::WaitForSeconds{threshold, timeline.Get()};
    playNext = true;
}

void PlayAnimator4::Tick() {
    for (const auto& object : animObject)
        if (Engine::GameObject* live = object.Get())
            if (auto* animator = live->GetComponent<Engine::Animator>()) animator->SetTrigger(triggera);
    if (!spam) {
        StartRoutine(WaitThreshold());
        if (!playNext) return;
        // This same tick has just set the trigger again, so the reset withdraws a request that no
        // transition has used yet.
        for (const auto& object : animObject)
            if (Engine::GameObject* live = object.Get())
                if (auto* animator = live->GetComponent<Engine::Animator>()) animator->ResetTrigger(triggera);
        playNext = false;
    }
    if (closeObjectOnFinish) GetGameObject().SetActive(false);
    if (killComponentOnFinish)
        if (Engine::Component* behaviour = thisBehavior.Get()) behaviour->SetEnabled(false);
}

}  // namespace Halvek
