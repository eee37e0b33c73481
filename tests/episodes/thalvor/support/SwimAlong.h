#pragma once
// Turns the swimmer's head down the tunnel: towards the next point of the track's path ahead, level,
// as a rotation for the input frame's head pose.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "episodes/thalvor/autopilot/TunnelCourse.h"
#include "episodes/thalvor/content/ThalvorScene.h"
#include "episodes/thalvor/environment/LevelBuilder.h"

namespace ThalvorTest {

// The head's rotation, in the rig's frame, looking from the camera at the way on.
inline Engine::Quaternion HeadAlong(Thalvor::Autopilot::TunnelCourse& course, const Thalvor::Content::ThalvorScene::Level& level) {
    if (!course.Found()) course.Follow(level.track.builder.Get());
    const Engine::Vector3 eye = level.head->GetTransform().Position();
    const Engine::Vector3 ahead = course.Ahead(level.player->GetTransform().Position());
    return Engine::Quat::LookRotation(level.player->GetTransform().InverseTransformDirection(ahead - eye));
}

}  // namespace ThalvorTest
