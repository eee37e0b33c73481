/*
 * Keeps the references and state for two effects that do not depend on each other, with one
 * handler for each event they react to. The scene references are resolved in OnCreate and
 * OnActivate, and the subscriptions last from OnActivate to OnDeactivate.
 */
#pragma once
// The player's screen feedback: the low-health vignette drawn by the mesh in front of the camera,
// and the dash vignette of the dash's screen-effect object.
#include "common/PostProcessDepthFieldController.h"
#include "common/PostProcessVignetteController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Orthelle::Prototype {
class DashArc;
}

namespace Orthelle::QX {

class CameraVignette : public Engine::Component {
public:
    // Both names must match properties of the shader on the mesh's material.
    static constexpr const char* LowHealthProperty = "_LowHealthAmount";
    static constexpr const char* DashProperty = "_DashAmount";

    Engine::Handle<Prototype::DashArc> ThisDash;
    // Read once, in OnCreate, so an object assigned later has no effect.
    Engine::Handle<Engine::GameObject> DashPpController;
    Engine::Handle<Engine::SkinnedMeshRenderer> MeshRend;

    float HpRemap() const { return hpRemap; }
    // Null until activation, and afterwards too if the mesh has no renderer.
    const Engine::MaterialPtr& VignetteMaterial() const { return vignetteMat; }

    void BeginVignette();
    void EndVignetteStraight();
    void EndVignetteArc();
    void QuickVignetteEnd();
    // The int parameter has to match the health event's delegate type.
    void BeginHealthVignette(int health);
    void EndHealthVignette();

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void SetDashVignette(bool on);

    Engine::Handle<Common::PostProcessDepthFieldController> dashDepthOfField;
    Engine::Handle<Common::PostProcessVignetteController> dashVignetteController;
    Engine::MaterialPtr vignetteMat;
    float hpRemap = 0.0f;
    Engine::Subscription dashStarted, straightDashEnded, arcDashEnded, endDashEffects, healthUpdated;
};

}  // namespace Orthelle::QX
