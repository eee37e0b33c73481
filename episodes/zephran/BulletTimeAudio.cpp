/*
 * Both directions ask the world's mixer for a transition with the same transitionSpeed; only the
 * target snapshot differs.
 */
#include "episodes/zephran/BulletTimeAudio.h"

#include "engine/core/World.h"

namespace Zephran {

void BulletTimeAudio::BulletTimeDeactivated() {
    GetWorld().GetSubsystem<Engine::AudioMixer>().TransitionTo(bulletTimeOff, transitionSpeed);
}

void BulletTimeAudio::BulletTimeActivated() {
    GetWorld().GetSubsystem<Engine::AudioMixer>().TransitionTo(bulletTimeOn, transitionSpeed);
}

}  // namespace Zephran
