#include "app/Autopilot/Selection.h"

#include <fmt/format.h>

#include "app/Autopilot/PlayerBody.h"
#include "engine/core/GameObject.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ReticleSystem/PointerReticle.h"
#include "framework/input/ReticleSystem/ReticleInputModule.h"
#include "framework/input/ReticleSystem/UIReticle.h"

namespace Velmora::App::Autopilot {

namespace Rs = QuorvexVR::Application::Input::ReticleSystem;

ReticleView ReticleView::See(const QuorvexVR::Application::ApplicationManager* application) {
    ReticleView view;
    const Rs::ReticleInputModule* module = application ? application->ReticleInputModule() : nullptr;
    if (!module) return view;
    for (Rs::Reticle* reticle : module->Reticles()) {
        const bool pointer = dynamic_cast<Rs::PointerReticle*>(reticle) != nullptr;
        const bool gaze = !pointer && dynamic_cast<Rs::UIReticle*>(reticle) != nullptr;
        if (!pointer && !(gaze && view.kind == Kind::None)) continue;
        view.kind = pointer ? Kind::Pointer : Kind::Gaze;
        view.target = reticle->Target();
        view.dwellAmount = reticle->DwellAmount();
        if (pointer) break;
    }
    return view;
}

Selection::Selection(Target target, Engine::RandomStream& random) : target(std::move(target)), random(random) {}

Selection::Status Selection::Fail(std::string_view why, std::string_view seen) {
    trouble = fmt::format("{0} \"{1}\" in {2}", why, target.label, target.scene);
    if (!seen.empty()) trouble += fmt::format(" ({0})", seen);
    return Status::Failed;
}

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
            if (--pressFrames <= 0) {
                body.SetPressed(false);
                phase = Phase::Dwell;
            }
            return Status::Running;
        case Phase::Dwell:
            if (!onTarget) {
                lostTime += deltaTime;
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
                clickedFrames = 2;
            } else if (phaseTime > DwellSeconds) {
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
