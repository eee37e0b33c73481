#pragma once
// Dissolves a weapon when the goddess form begins and brings it back when the form ends, by scrolling
// the dissolve material's emission map across the weapon.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Orthelle::QX {
class QXManager;
}

namespace Orthelle::Prototype {

class WeaponTransformation : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> weapon;
    Engine::Handle<Engine::MeshRenderer> rend;
    Engine::MaterialPtr origMaterial;
    Engine::MaterialPtr FXMaterial;
    Engine::Handle<Engine::Timeline> timeline;
    float minOffsetX = -1.0f;
    float maxOffsetX = 1.0f;

    void BeginDissolve();
    void BeginMaterialize();
    Engine::Routine DissolveWeapons();
    Engine::Routine MaterializeWeapons();
    float Progress() const { return initializationTime; }

    void OnActivate() override;
    void OnDeactivate() override;

private:
    Engine::Routine Scroll(float from, float to);

    float initializationTime = 0.0f;
    float offsetU = 0.0f;
    bool wasShown = true;
    Engine::Handle<QX::QXManager> qxManagerRef;
    Engine::Subscription beginTransformation, goddessEnded;
};

}  // namespace Orthelle::Prototype
