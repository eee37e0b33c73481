#pragma once
// The single-controller goddess fists punch with the controller's hand, whichever hand holds it. The
// scene is laid out for a right-handed player (fists under the right hand, the head-following left hand
// hidden during the form); for a left-handed one this puts the fists under the left hand and has the
// form hide the mirror image, so the fists never ride on the hand that follows the head.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Orthelle {
class OrthelleManager;
namespace QX {
class DemiGoddess;
}
}  // namespace Orthelle

namespace Orthelle::Content {

class PreferredHandFists final : public Engine::Component {
public:
    Engine::Handle<OrthelleManager> GameManagerRef;
    Engine::Handle<QX::DemiGoddess> Form;
    Engine::Handle<Engine::GameObject> Fists;
    Engine::Handle<Engine::GameObject> LeftHand;
    // The hand objects the form hides for a left-handed player.
    std::vector<Engine::Handle<Engine::GameObject>> LeftHandedMobileHands;

    void OnActivate() override;
};

}  // namespace Orthelle::Content
