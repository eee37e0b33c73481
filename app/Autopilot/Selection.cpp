/*
 * Carries one selection through aiming, pressing, dwelling and the click, one phase step per call.
 * Every call first checks that the target is still selectable and aims the body at its current
 * point, then compares the reticle's target with the object. Losing the target or a dwell that
 * does not fill leads back to aiming, within limits.
 */
#include "app/Autopilot/Selection.h"

#include <fmt/format.h>

#include "common/autopilot/PlayerBody.h"
#include "engine/core/GameObject.h"

namespace Velmora::App::Autopilot {

Selection::Status Selection::Step(const Engine::World& world, const ReticleView& reticle, PlayerBody& body, double deltaTime) {
    Engine::GameObject* object = target.object.Get();
    // Gone or switched off after the click counts as the click's doing; before it, as a lost target.
    if (!object || !SceneTargets::Selectable(world, *object, target.point)) {
        body.SetPressed(false);
        body.Rest();
        if (phase == Phase::Clicked) return Status::Done;
        return Fail("lost sight of");
    }
    if (reticle.kind == ReticleView::Kind::Gaze) body.LookAt(target.point);
    else body.PointAt(target.point);
    phaseTime += deltaTime;
    const bool onTarget = reticle.kind != ReticleView::Kind::None && reticle.target == object;

    switch (phase) {
        case Phase::Aim:
            if (onTarget) {
                // From here phaseTime runs on through the press into the dwell, so DwellSeconds is
                // counted from reaching the target, not from letting go.
                phaseTime = 0.0;
                lostTime = 0.0;
                if (reticle.kind == ReticleView::Kind::Pointer) {
                    phase = Phase::Press;
                    pressFrames = random.Range(3, 8);
                    ++presses;
                    body.SetPressed(true);
                } else {
                    phase = Phase::Dwell;
                }
            } else if (phaseTime > AimSeconds) {
                const std::string seen = reticle.kind == ReticleView::Kind::None ? "no reticle shows"
                                         : reticle.target                      ? "the reticle rests on " + reticle.target->Name()
                                                                               : "the reticle rests on nothing";
                return Fail("could not point at", seen);
            }
            return Status::Running;
        case Phase::Press:
            // With pressFrames at 3, the trigger is released on the third step after the one that
            // pressed it.
            if (--pressFrames <= 0) {
                body.SetPressed(false);
                phase = Phase::Dwell;
            }
            return Status::Running;
        case Phase::Dwell:
            if (!onTarget) {
                lostTime += deltaTime;
                // Shorter slips are forgiven, since lostTime returns to zero once the reticle is
                // back. After a longer one a pointer presses again, which counts towards Presses.
                if (lostTime > LostSeconds) {
                    phase = Phase::Aim;
                    phaseTime = 0.0;
                }
                return Status::Running;
            }
            lostTime = 0.0;
            if (reticle.dwellAmount >= 1.0f) {
                // The reticle clicks on its step after the amount is full.
                phase = Phase::Clicked;
                // Two steps leave the reticle one more frame on the target before the body rests.
                clickedFrames = 2;
            } else if (phaseTime > DwellSeconds) {
                // A gaze reticle has no press to repeat, so its first timeout fails; a pointer
                // aims and presses again until Presses are used up.
                if (reticle.kind != ReticleView::Kind::Pointer || presses >= Presses) return Fail("no dwell filled on");
                phase = Phase::Aim;
                phaseTime = 0.0;
            }
            return Status::Running;
        case Phase::Clicked:
            if (--clickedFrames > 0) return Status::Running;
            body.Rest();
            return Status::Done;
    }
    return Status::Running;
}

}  // namespace Velmora::App::Autopilot
