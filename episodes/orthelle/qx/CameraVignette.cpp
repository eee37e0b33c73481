/*
 * Turns dash and health events into two separate screen effects. Dash events switch a vignette
 * controller, found on another object in OnCreate, on and off through SetDashVignette. Health
 * events write a strength into the material of the mesh in front of the camera, which OnActivate
 * fetches. Either target may be absent, in which case its effect is skipped.
 */
#include "episodes/orthelle/qx/CameraVignette.h"

#include "common/HelperClass.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "episodes/orthelle/prototype/DashArc.h"
#include "episodes/orthelle/qx/PlayerHealth.h"

namespace Orthelle::QX {

void CameraVignette::OnCreate() {
    if (Engine::GameObject* controllers = DashPpController.Get()) {
        dashDepthOfField.Reset(controllers->GetComponent<Common::PostProcessDepthFieldController>());
        dashVignetteController.Reset(controllers->GetComponent<Common::PostProcessVignetteController>());
    }
}

void CameraVignette::OnActivate() {
    using Prototype::DashArc;
    using Handler = Engine::Delegate<>;
    dashStarted = DashArc::DashStarted.In(GetWorld()).Subscribe(Handler::Bind<&CameraVignette::BeginVignette>(this));
    straightDashEnded = DashArc::StraightDashEnded.In(GetWorld()).Subscribe(Handler::Bind<&CameraVignette::EndVignetteStraight>(this));
    arcDashEnded = DashArc::ArcDashEnded.In(GetWorld()).Subscribe(Handler::Bind<&CameraVignette::EndVignetteArc>(this));
    endDashEffects = DashArc::EndDashEffects.In(GetWorld()).Subscribe(Handler::Bind<&CameraVignette::QuickVignetteEnd>(this));
    healthUpdated = PlayerHealth::QXHealthUpdated.In(GetWorld()).Subscribe(
        Engine::Delegate<int>::Bind<&CameraVignette::BeginHealthVignette>(this));
    Engine::SkinnedMeshRenderer* renderer = MeshRend.Get();
    vignetteMat = renderer ? renderer->GetMaterial() : nullptr;
    if (vignetteMat) {
        // The material may still carry values from an earlier activation, so both effects start
        // from zero.
        vignetteMat->SetFloat(LowHealthProperty, 0.0f);
        vignetteMat->SetFloat(DashProperty, 0.0f);
    }
}

void CameraVignette::OnDeactivate() {
    dashStarted.Reset();
    straightDashEnded.Reset();
    arcDashEnded.Reset();
    endDashEffects.Reset();
    healthUpdated.Reset();
}

void CameraVignette::SetDashVignette(bool on) {
    Common::PostProcessVignetteController* controller = dashVignetteController.Get();
    if (!controller) return;
    // Created while the arena was loading, the controller looked for the main camera's effects when
    // the loading view's camera was the main one; this component sits on the camera it darkens.
    if (on && !controller->PBehavior) controller->PBehavior.Reset(GetComponent<Engine::PostProcessingBehaviour>());
    controller->SetEnabled(on);
}

void CameraVignette::BeginVignette() { SetDashVignette(true); }
// An air dash keeps its vignette through the fall that follows the straight phase.
void CameraVignette::EndVignetteStraight() {
    const Prototype::DashArc* dash = ThisDash.Get();
    // With a ground dash the straight phase is the whole move, so the vignette ends here.
    // Otherwise, or with no dash set, it stays until the arc-end or end-effects event.
    if (dash && dash->GroundDash()) SetDashVignette(false);
}
void CameraVignette::EndVignetteArc() { SetDashVignette(false); }
void CameraVignette::QuickVignetteEnd() { SetDashVignette(false); }

void CameraVignette::BeginHealthVignette(int health) {
    // The output range is reversed so that less health gives a stronger effect: 1000 health maps
    // to 0, 625 to 0.5 and 250 to 1.
    hpRemap = HelperClass::remapRangeClamped(250.0f, 1000.0f, 1.0f, 0.0f, static_cast<float>(health));
    if (vignetteMat) vignetteMat->SetFloat(LowHealthProperty, hpRemap);
}

void CameraVignette::EndHealthVignette() {
    // This clears the material alone; HpRemap() still reports the value from the last health
    // update.
    if (vignetteMat) vignetteMat->SetFloat(LowHealthProperty, 0.0f);
}

}  // namespace Orthelle::QX
