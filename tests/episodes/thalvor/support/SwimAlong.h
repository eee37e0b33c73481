#pragma once
// Turns the swimmer's camera down the tunnel: towards the next point of the track's path ahead, level.
// For worlds without a head tracker (the standalone level); the game's own worlds take the head's
// pose from the input frame instead (HeadAlong).
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "episodes/thalvor/autopilot/TunnelCourse.h"
#include "episodes/thalvor/content/ThalvorScene.h"
#include "episodes/thalvor/environment/LevelBuilder.h"

namespace ThalvorTest {

// The head's rotation, in the rig's frame, looking from the camera at the way on.
inline Engine::Quaternion HeadAlong(Thalvor::Autopilot::TunnelCourse& course, const Thalvor::Content::ThalvorScene::Level& level) {
    if (!course.Found()) course.Follow(level.track.builder);
    const Engine::Vector3 eye = level.head->GetTransform().Position();
    const Engine::Vector3 ahead = course.Ahead(level.player->GetTransform().Position());
    return Engine::Quat::LookRotation(level.player->GetTransform().InverseTransformDirection(ahead - eye));
}

inline void AimCameraAlong(Thalvor::Autopilot::TunnelCourse& course, const Thalvor::Content::ThalvorScene::Level& level) {
    level.head->GetTransform().SetLocalRotation(HeadAlong(course, level));
}

}  // namespace ThalvorTest
