#pragma once
// The player's left hand in the arena: follows its controller and shows the sword or the shield
// the layout gives it.
#include "common/input/HandController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Orthelle {
class OrthelleManager;
}

namespace Orthelle::Prototype {

class QXControllerLeftHand : public Common::Input::HandController {
public:
    Engine::Handle<OrthelleManager> OrthelleManagerRef;
    Engine::Handle<Engine::GameObject> LeftShield;
    Engine::Handle<Engine::GameObject> LeftSword;

    // A hand without a controller keeps its behaviours running: the shield it then shows still blocks.
    bool EnableUnSupportedHand() const override { return enableUnSupportedHand; }
    void SetEnableUnSupportedHand(bool value) override { enableUnSupportedHand = value; }
    void OnCreate() override;
    void OnActivate() override;

private:
    bool enableUnSupportedHand = false;
};

}  // namespace Orthelle::Prototype
