#include "episodes/orthelle/qx/CameraVignette.h"

#include "common/HelperClass.h"
#include "episodes/orthelle/qx/PlayerHealth.h"

namespace Orthelle::QX {

void CameraVignette::OnCreate() {
    if (Engine::GameObject* controllers = DashPpController.Get()) {
        dashDepthOfField.Reset(controllers->GetComponent<PostProcessDepthFieldController>());
        dashVignetteController.Reset(controllers->GetComponent<PostProcessVignetteController>());
    }
}

void CameraVignette::OnActivate() {
    healthUpdated = PlayerHealth::QXHealthUpdated.Subscribe(
        Engine::Delegate<int>::Bind<&CameraVignette::BeginHealthVignette>(this));
    Engine::SkinnedMeshRenderer* renderer = MeshRend.Get();
    vignetteMat = renderer ? renderer->GetMaterial() : nullptr;
    if (vignetteMat) {
        vignetteMat->SetFloat(LowHealthProperty, 0.0f);
        vignetteMat->SetFloat(DashProperty, 0.0f);
    }
}

void CameraVignette::OnDeactivate() { healthUpdated.Reset(); }

void CameraVignette::SetDashVignette(bool on) {
    if (auto* controller = dashVignetteController.Get()) controller->SetEnabled(on);
}

void CameraVignette::BeginVignette() { SetDashVignette(true); }
void CameraVignette::EndVignetteArc() { SetDashVignette(false); }
void CameraVignette::QuickVignetteEnd() { SetDashVignette(false); }

void CameraVignette::BeginHealthVignette(int health) {
    hpRemap = HelperClass::remapRangeClamped(250.0f, 1000.0f, 1.0f, 0.0f, static_cast<float>(health));
    if (vignetteMat) vignetteMat->SetFloat(LowHealthProperty, hpRemap);
}

void CameraVignette::EndHealthVignette() {
    if (vignetteMat) vignetteMat->SetFloat(LowHealthProperty, 0.0f);
}

}  // namespace Orthelle::QX
