/*
 * Runs the hand-over to the finale as one timed routine, started by a volume entry. The
 * end-of-play flag and the fade come first, the moves follow once the image is black, then the
 * prompt and the shockwave volumes. The waits of 1.5, 1 and 2 seconds share one timeline, so the
 * prompt appears 2.5 seconds in and the volumes at 4.5.
 */
#include "episodes/thalvor/OutroTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/player/PlayerControl.h"

namespace Thalvor {

namespace {

void Activate(const Engine::Ref<Engine::GameObject>& object, bool value) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(value);
}

// Without a point the object stays where it is.
void PlaceAt(Engine::GameObject& object, const Engine::Ref<Engine::GameObject>& point) {
    if (const Engine::GameObject* p = point.Get())
        object.GetTransform().SetPositionAndRotation(p->GetTransform().Position(), p->GetTransform().Rotation());
}

}  // namespace

void OutroTransition::OnVolumeEnter(Engine::Collider& other) {
    Engine::GameObject& entering = other.GetGameObject();
    StartRoutine(Outro(Engine::Handle<Engine::GameObject>(&entering)));
}

Engine::Routine OutroTransition::Outro(Engine::Handle<Engine::GameObject> entering) {
    Engine::GameObject* player = entering.Get();
    playerController.Reset(player ? player->GetComponent<Player::PlayerControl>() : nullptr);
    if (!playerController) co_return;

    Activate(blackScreen, true);
    // Set before the first wait, so a pause and resume during the outro finds it true and leaves
    // the boss's movement off.
    ThalvorGameManager::isDemoComplete.In(GetWorld()) = true;
    Engine::Image* black = blackScreen ? blackScreen->GetComponent<Engine::Image>() : nullptr;
    if (black) {
        black->SetRendererAlpha(0.0f);
        black->CrossFadeAlpha(1.0f, FadeToBlackSeconds, true);
    }
    co_await Engine::WaitForSeconds{1.5, timeline.Get()};

    if (Engine::GameObject* boss = bossFish.Get()) PlaceAt(*boss, finalBossPoint);
    // Looked up again through the handle, since the object may have gone during the wait.
    if (Engine::GameObject* rig = entering.Get()) PlaceAt(*rig, finalOutroPoint);
    Activate(playerGameplayHand, false);
    Activate(playerOutroHand, true);
    transitionEvent.Invoke();
    if (black) black->CrossFadeAlpha(0.0f, FadeBackSeconds, true);
    co_await Engine::WaitForSeconds{1.0, timeline.Get()};

    Activate(tridentShockwaveUI, true);
    co_await Engine::WaitForSeconds{2.0, timeline.Get()};

    Activate(tridentShockwaveTopTrigger, true);
    Activate(tridentShockwaveTopCollider, true);
}

}  // namespace Thalvor
