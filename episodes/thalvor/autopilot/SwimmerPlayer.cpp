#include "episodes/thalvor/autopilot/SwimmerPlayer.h"

#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/boss/DashTarget.h"
#include "episodes/thalvor/environment/BreakableRock.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "episodes/thalvor/prototype/OutroShockwave.h"

namespace Thalvor::Autopilot {

namespace {

using Engine::Vector3;

// A tap: touch, click a frame later, let go well inside a quarter second. A swipe up: a touch drawn
// from low on the pad to high (pad y runs downwards) in a sixth of a second.
constexpr int TapFrames = 6;
constexpr int SwipeFrames = 12;

}  // namespace

SwimmerPlayer::SwimmerPlayer(std::uint64_t seed) : EpisodePlayer(seed ^ 0x7468616c766f72ull, 600.0, 240.0f) {}

bool SwimmerPlayer::FindSwimmer(const Engine::World& world) {
    if (swimmer) return true;
    const bool head = body.Find(world);
    Engine::GameObject* rig = body.Rig();
    auto* control = rig ? rig->GetComponent<Player::PlayerControl>() : nullptr;
    if (!control || !head) return false;
    swimmer.Reset(control);
    finale.Reset(world.FindObjectOfType<Prototype::OutroShockwave>(true));
    course = TunnelCourse();
    hand = Hand::Idle;
    swiped = false;
    return true;
}

Vector3 SwimmerPlayer::WayOn(const Engine::World& world, const Vector3& from, const Vector3& ahead) {
    // A rock this near and this close to the way on is steered round by this much.
    constexpr float RockLookAhead = 120.0f;
    constexpr float RockClearance = 14.0f;
    // The nearest rock in front that lies close to the line towards the way on is passed on its far side.
    rocks.clear();
    world.FindObjectsOfType(rocks);
    const Vector3 line = Engine::Vector::Normalize(ahead - from);
    const Engine::GameObject* nearest = nullptr;
    float nearestAlong = RockLookAhead;
    Vector3 side{0.0f};
    for (const Environment::BreakableRock* rock : rocks) {
        const Vector3 offset = rock->GetTransform().Position() - from;
        const float along = Engine::Vector::Dot(offset, line);
        if (along <= 0.0f || along >= nearestAlong) continue;
        const Vector3 across = offset - line * along;
        if (Engine::Vector::Magnitude(across) >= RockClearance) continue;
        nearest = &rock->GetGameObject();
        nearestAlong = along;
        side = across;
    }
    if (!nearest) {
        avoiding.Reset();
        return ahead;
    }
    if (avoiding.Get() != nearest) {
        avoiding.Reset(const_cast<Engine::GameObject*>(nearest));
        ++tally.rocksAvoided;
    }
    Vector3 away = Engine::Vector::Magnitude(side) > 0.01f ? -Engine::Vector::Normalize(side)
                                                           : Engine::Vector::Normalize(Engine::Vector::Cross(line, Engine::Vector::Up()));
    return from + line * nearestAlong + away * (RockClearance * 1.5f);
}

bool SwimmerPlayer::AnyLitTarget(const Engine::World& world) {
    targets.clear();
    world.FindObjectsOfType(targets);
    for (const Boss::DashTarget* target : targets)
        if (const Engine::Collider* collider = target->GetComponent<Engine::Collider>(); collider && collider->Enabled()) return true;
    return false;
}

Engine::GameObject* SwimmerPlayer::DashTargetInReach(const Engine::World& world) {
    // A dash target this near (and in front) is gone for.
    constexpr float TargetReach = 190.0f;
    targets.clear();
    world.FindObjectsOfType(targets);
    const Player::PlayerControl* control = swimmer.Get();
    const Vector3 from = control->GetTransform().Position();
    Engine::GameObject* best = nullptr;
    float bestDistance = TargetReach;
    for (Boss::DashTarget* target : targets) {
        const Engine::Collider* collider = target->GetComponent<Engine::Collider>();
        if (!collider || !collider->Enabled()) continue;
        const Vector3 to = target->GetTransform().Position() - from;
        const float distance = Engine::Vector::Magnitude(to);
        if (to.z <= 0.0f || distance >= bestDistance) continue;
        best = &target->GetGameObject();
        bestDistance = distance;
    }
    return best;
}

void SwimmerPlayer::Decide(const Engine::World& world, double time, const Vector3& lookingAt) {
    if (hand != Hand::Idle) return;
    const Player::PlayerControl* control = swimmer.Get();
    const Prototype::OutroShockwave* end = finale.Get();
    if (!swiped && end && end->tridentUI && end->tridentUI->ActiveInHierarchy()) {
        hand = Hand::Swipe;
        handFrame = 0;
        swiped = true;
        ++tally.swipes;
        return;
    }
    if (!control->CanDash() || control->KnockedBack() || ThalvorGameManager::isDemoComplete.In(control->GetWorld())) return;
    if (lockingOn) {
        if (!control->dashTargetLocked) return;
        ++tally.lockOns;
    } else {
        // On a straight only: a dash keeps its line for three seconds.
        const Engine::Camera* camera = world.MainCamera();
        const Vector3 gaze = camera->GetGameObject().GetTransform().Forward();
        if (time < nextDashAt || Engine::Vector::Angle(gaze, lookingAt - control->GetTransform().Position()) > 6.0f || avoiding)
            return;
        // Closing in pays only while the boss shows a weak point; otherwise it is let go, since it
        // waits for room before it turns to fight again.
        if (!AnyLitTarget(world)) return;
    }
    hand = Hand::Tap;
    handFrame = 0;
    ++tally.dashes;
    nextDashAt = time + random.Range(2.5f, 6.0f);
}

void SwimmerPlayer::StepHand() {
    switch (hand) {
        case Hand::Idle:
            body.Release();
            return;
        case Hand::Tap:
            body.Touch({0.5f, 0.5f});
            if (handFrame >= TapFrames - 1) body.Lift();
            body.Click(handFrame >= 1 && handFrame < TapFrames - 2);
            break;
        case Hand::Swipe: {
            const float k = static_cast<float>(handFrame) / static_cast<float>(SwipeFrames - 2);
            body.Touch({0.5f, Engine::Mathf::Lerp(0.8f, 0.2f, k)});
            if (handFrame >= SwipeFrames - 1) body.Lift();
            body.Click(false);
            break;
        }
    }
    if (++handFrame >= (hand == Hand::Tap ? TapFrames : SwipeFrames)) hand = Hand::Idle;
}

bool SwimmerPlayer::Play(const Engine::World& world, double time, double) {
    if (!FindSwimmer(world)) return false;
    const Player::PlayerControl* control = swimmer.Get();
    if (!course.Found() && !course.Find(world)) return false;
    const Vector3 from = control->GetTransform().Position();
    Vector3 look = WayOn(world, from, course.Ahead(from));
    Engine::GameObject* target = control->gameBegun ? DashTargetInReach(world) : nullptr;
    lockingOn.Reset(target);
    if (target) look = target->GetTransform().Position();
    if (const Engine::Camera* camera = world.MainCamera()) look = body.OffPauseButton(camera->GetGameObject().GetTransform().Position(), look);
    if (control->gameBegun) Decide(world, time, look);
    // Only the head turns, level: the rig stays where the swim takes it.
    body.PlaceHead(Vector3(0.0f));
    body.LookAt(look);
    // The hand points with the head but well above it (degrees): the pause button hangs below the
    // gaze, and a pointer left where it was would meet it whenever the head looks up.
    constexpr float HandAboveGaze = 30.0f;
    body.Carry(body.HeadRotation() * Engine::Quat::AngleAxis(-HandAboveGaze, Engine::Vector::Right()));
    StepHand();
    return true;
}

}  // namespace Thalvor::Autopilot
